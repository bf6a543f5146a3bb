#pragma once

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace korva {

// The files of one job (a report's PDF, its workbook, its page pictures, a
// folder of statements), written whole or not at all, as a set.
//
// Each file is first written under a short temporary name beside its target
// (stageFile() reserves it); commit() moves every one into place only once
// all are complete. Until then, and whenever the job fails, is abandoned or
// the process is stopped by SIGINT, SIGTERM or SIGHUP (see
// removeStagedOnTermination()), the targets stay byte for byte as they were
// and nothing of the job is left behind: no temporary file, no folder it
// created.
//
// One rule for every target: a symbolic link is written through to the file
// it names; a file the user may not write is refused; a name the file system
// cannot hold is refused; a new file gets the permissions the umask gives, a
// replaced file keeps its own.
//
// A target that is not a regular file (a character device such as
// /dev/null, a FIFO, a socket) is never replaced: its bytes are staged in
// the temporary folder and written through to it by commit(), after every
// regular file is in place. "-" is standard output, written the same way.
// Such a target is not all or nothing: a write that fails half-way has sent
// part of the file (the regular files are then put back).
//
// commit() never removes or replaces a target it cannot restore: an earlier
// file is swapped with the new one (renameat2 RENAME_EXCHANGE), or where the
// file system cannot swap, linked aside first; when neither is possible the
// commit is refused before that file is touched. Staged files reach the disk
// (fdatasync) before the first move, the folders after the last.
class OutputSet
{
    Q_DECLARE_TR_FUNCTIONS(korva::OutputSet)

public:
    OutputSet();
    ~OutputSet(); // discards what was not committed
    OutputSet(const OutputSet &) = delete;
    OutputSet &operator=(const OutputSet &) = delete;

    // Reserves the temporary file for `target` and returns its path, which
    // the writer opens and overwrites. Empty, with errorText(), when the
    // target cannot be written (its folder is missing or closed to the
    // user, it is a folder, it is read-only, its name is too long, or the
    // set already holds it).
    QString stageFile(const QString &target);

    // A folder whose earlier outputs (the files whose names match
    // `earlierOutputs`) this set replaces: on commit, those that were not
    // staged again are removed, so the folder holds exactly the new
    // outputs beside files of other kinds, which stay. A missing folder is
    // created (and removed again if the set is discarded). False, with
    // errorText(), when it cannot be.
    bool stageFolder(const QString &folder, const QRegularExpression &earlierOutputs);
    // A folder whose earlier outputs are exactly the files an earlier set
    // wrote there: the set keeps their names in a hidden record in the
    // folder (recordName) and, on commit, removes those it did not write
    // again and records the new ones. A file the record does not name stays.
    bool stageRecordedFolder(const QString &folder);
    static constexpr const char *recordName = ".korva.written";

    // The set removes `target` when it commits (an output this job has
    // nothing for, which must not be left looking written by it); restored
    // like any other target if the commit fails. True, doing nothing, when
    // there is no such file.
    bool stageRemoval(const QString &target);

    // Moves every staged file into place. When one cannot be moved, those
    // already moved are put back and false is returned, with errorText().
    // Commits into the same folders, of this or another process, take turns;
    // a commit waits at most lockTimeout() for a folder another one holds, and
    // one that cannot lock a folder at all (a file system without locks, a
    // folder it may not read) is refused with the reason.
    bool commit();
    void setLockTimeout(int milliseconds) { m_lockTimeout = milliseconds; }
    int lockTimeout() const { return m_lockTimeout; }
    // Removes every temporary file and every folder the set created.
    void discard();

    const QString &errorText() const { return m_error; }
    // The targets staged so far (links followed), in order.
    QStringList targets() const;
    // What the last successful commit wrote (links followed; "-" for
    // standard output) and what it removed, in order.
    const QStringList &written() const { return m_written; }
    const QStringList &removed() const { return m_removed; }

    // Where a write to `path` lands: the absolute path with symbolic links
    // followed (also a link to a file that does not exist yet). Two outputs
    // that resolve to the same path are the same file.
    static QString resolve(const QString &path);

    // Makes SIGINT, SIGTERM and SIGHUP remove every staged file and created
    // folder of every set before the process ends (with the signal's own
    // status). A signal the process inherited as ignored stays ignored. Call
    // it once, first thing in main(), before any thread starts: the signals
    // are then taken by a thread of their own. A signal that comes during a
    // commit waits until the commit ends; once a set has been committed the
    // signal no longer ends the process, which goes on to say what it wrote
    // (its exit status then tells what is on disk).
    static void removeStagedOnTermination();

private:
    struct File
    {
        enum Kind { Replace, WriteThrough, Remove };
        QString target; // resolved; as given for a write-through target
        QString staged; // the temporary file (for Remove: where it is set aside)
        QString given;  // as the caller named it, for messages
        Kind kind = Replace;
    };
    struct Folder
    {
        QString path; // resolved
        QRegularExpression earlierOutputs;
        bool recorded = false; // the record names the earlier outputs
        QStringList earlierRecorded;
        QString record; // the record's staged file
    };
    struct Move;
    class Commit;

    bool fail(const QString &given, int error);
    bool createFolder(const QString &path, const QString &given);
    bool checkFolder(const QString &folder, const QString &given);
    QString stageTemporary(const QString &folder, const QString &given);
    QStringList commitFolders() const;
    bool writeRecords();
    void pruneEarlierOutputs() const;
    void forgetStaged(bool removeFiles);

    QList<File> m_files;
    QList<Folder> m_folders;
    QStringList m_createdFolders; // outermost first
    QStringList m_written;
    QStringList m_removed;
    QString m_error;
    int m_lockTimeout = 30000;
};

} // namespace korva
