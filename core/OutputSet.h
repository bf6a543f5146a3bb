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

    // Moves every staged file into place. When one cannot be moved, those
    // already moved are put back and false is returned, with errorText().
    // Commits into the same folders, of this or another process, take turns.
    bool commit();
    // Removes every temporary file and every folder the set created.
    void discard();

    const QString &errorText() const { return m_error; }
    // The targets staged so far (links followed), in order.
    QStringList targets() const;

    // Where a write to `path` lands: the absolute path with symbolic links
    // followed (also a link to a file that does not exist yet). Two outputs
    // that resolve to the same path are the same file.
    static QString resolve(const QString &path);

    // Makes SIGINT, SIGTERM and SIGHUP remove every staged file of every set
    // before the process ends (with the signal's own status). Call it once,
    // first thing in main(), before any thread starts: the signals are then
    // taken by a thread of their own, never in the middle of a commit.
    static void removeStagedOnTermination();

private:
    struct File
    {
        QString target; // resolved
        QString staged; // the temporary file
        QString given;  // as the caller named it, for messages
    };
    struct Folder
    {
        QString path; // resolved
        QRegularExpression earlierOutputs;
    };

    bool fail(const QString &given, int error);
    bool createFolder(const QString &path, const QString &given);

    QList<File> m_files;
    QList<Folder> m_folders;
    QStringList m_createdFolders; // outermost first
    QString m_error;
};

} // namespace korva
