#include "core/OutputSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Every temporary file and created folder of every live set, so that a
// terminating signal can remove them. A name is added before its file is
// created. Held while a set commits, so the signal thread never sees a
// half-moved set, and by the signal thread from cleanup until the process
// ends, so nothing new is created meanwhile. Never freed: the signal thread
// may use it while static objects are destroyed.
struct StagedRegistry
{
    std::mutex mutex;
    std::vector<std::string> files;
    std::vector<std::string> folders; // outermost first
    bool committed = false;           // a set is in place: a signal no longer ends the run

    static StagedRegistry &instance()
    {
        static auto *registry = new StagedRegistry;
        return *registry;
    }
    void add(std::vector<std::string> &list, const QString &path)
    {
        const std::lock_guard lock(mutex);
        list.push_back(native(path).toStdString());
    }
    void forget(std::vector<std::string> &list, const QString &path)
    {
        const std::lock_guard lock(mutex);
        drop(list, path);
    }
    static void drop(std::vector<std::string> &list, const QString &path)
    {
        const auto it = std::find(list.begin(), list.end(), native(path).toStdString());
        if (it != list.end())
            list.erase(it);
    }
    // With the mutex held.
    void removeAll()
    {
        for (const std::string &file : files)
            ::unlink(file.c_str());
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            ::rmdir(it->c_str());
        files.clear();
        folders.clear();
    }
};

// A short hidden name that fits in any folder whatever the target's length.
QString temporaryName(const QString &folder, const char *suffix)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral(".korva-");
    for (int i = 0; i < 10; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return folder + QLatin1Char('/') + name + QLatin1String(suffix);
}

bool exists(const QString &path, struct stat *info)
{
    return ::stat(native(path).constData(), info) == 0;
}

// A file system that cannot swap two names (vfat, exFAT, CIFS, older NFS).
bool cannotSwap(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTTY;
}

// The target folders of a commit, locked against the commits of other
// processes (flock on the folders themselves, so no lock file is left): two
// runs writing the same outputs at once then each move their whole set in
// turn, never one run's PDF beside the other's workbook. Taken in path order,
// so that two commits cannot each hold a folder the other waits for. The wait
// is bounded; a folder that cannot be locked at all is refused, never moved
// into unlocked.
class FolderLocks
{
    Q_DECLARE_TR_FUNCTIONS(korva::OutputSet) // its messages are the output set's

public:
    FolderLocks() = default;
    ~FolderLocks()
    {
        for (const int fd : m_fds)
            ::close(fd); // releases the lock
    }
    FolderLocks(const FolderLocks &) = delete;
    FolderLocks &operator=(const FolderLocks &) = delete;

    bool take(QStringList folders, int timeoutMs, QString *error)
    {
        folders.sort();
        folders.removeDuplicates();
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (const QString &folder : std::as_const(folders)) {
            const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return refuse(folder, errno, error);
            m_fds.push_back(fd);
            while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EWOULDBLOCK)
                    return refuse(folder, errno, error);
                if (std::chrono::steady_clock::now() >= deadline) {
                    *error = tr("A pasta \"%1\" está sendo gravada por outro processo; a "
                                "gravação desistiu após esperar %2 s.")
                                 .arg(folder)
                                 .arg(timeoutMs / 1000.0);
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return true;
    }

private:
    static bool refuse(const QString &folder, int reason, QString *error)
    {
        *error = tr("A pasta \"%1\" não pôde ser travada para a gravação: %2")
                     .arg(folder, systemReason(reason));
        return false;
    }

    std::vector<int> m_fds;
};

// SIGPIPE held back while bytes go to a pipe whose reader may be gone: the
// write then fails with EPIPE, which is reported, instead of ending the
// process with its files staged.
class PipeSignalHeld
{
public:
    PipeSignalHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&m_previous, SIGPIPE) == 0) {
            const timespec now{0, 0};
            (void)sigtimedwait(&m_pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld &) = delete;
    PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
};

// Copies the staged bytes to an open device, FIFO or standard output.
int copyTo(const QString &staged, int out)
{
    const int in = ::open(native(staged).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const PipeSignalHeld held;
    char buffer[64 * 1024];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno != EINTR)
                error = errno;
            else if (put > 0)
                done += put;
        }
        if (error != 0)
            break;
    }
    ::close(in);
    return error;
}

// The folder and the name a record may hold: a plain file name of its own.
bool recordableName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1String(".korva"));
}

} // namespace

OutputSet::OutputSet() = default;

OutputSet::~OutputSet()
{
    discard();
}

QString OutputSet::resolve(const QString &path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A link may name another link; the kernel gives up after 40.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = QDir::cleanPath(info.symLinkTarget());
    }
    // The folder part with its own links followed, so that two spellings of
    // one folder compare equal.
    const QFileInfo info(current);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? current : QDir(folder).filePath(info.fileName());
}

bool OutputSet::fail(const QString &given, int error)
{
    m_error = tr("Não foi possível gravar o arquivo \"%1\": %2").arg(given, systemReason(error));
    return false;
}

namespace {

// Creates a new temporary file in `folder`, named in the registry first so
// that a signal can never leave it behind. Its descriptor, or -1 with errno.
int createTemporary(const QString &folder, QString *path)
{
    StagedRegistry &registry = StagedRegistry::instance();
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path = temporaryName(folder, ".tmp");
        registry.add(registry.files, *path);
        // 0666 less the umask, as for any new file.
        const int fd =
            ::open(native(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        registry.forget(registry.files, *path);
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString OutputSet::stageFile(const QString &given)
{
    struct stat existing
    {
    };
    // A device, FIFO or socket (links followed) is written through, never
    // replaced; so is standard output.
    const bool standardOutput = given == QLatin1String("-");
    const bool through =
        standardOutput ||
        (exists(given, &existing) && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode));
    const QString target = standardOutput ? given
                           : through      ? QDir::cleanPath(QFileInfo(given).absoluteFilePath())
                                          : resolve(given);
    for (const File &file : std::as_const(m_files)) {
        if (file.target == target) {
            m_error = tr("O arquivo \"%1\" foi pedido duas vezes.").arg(given);
            return {};
        }
    }
    if (through) {
        if (!standardOutput && ::access(native(target).constData(), W_OK) != 0) {
            fail(given, errno);
            return {};
        }
        QString staged;
        const int fd = createTemporary(QDir::tempPath(), &staged);
        if (fd < 0) {
            fail(given, errno);
            return {};
        }
        ::close(fd);
        m_files.append(File{target, staged, given, File::WriteThrough});
        return staged;
    }

    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const bool replaces = exists(target, &existing);
    if (replaces && S_ISDIR(existing.st_mode)) {
        m_error = tr("\"%1\" é uma pasta, não um arquivo.").arg(given);
        return {};
    }
    if (replaces && ::access(native(target).constData(), W_OK) != 0) {
        fail(given, errno);
        return {};
    }
    const long nameMax = ::pathconf(native(folder).constData(), _PC_NAME_MAX);
    if (nameMax > 0 && native(info.fileName()).size() > nameMax) {
        fail(given, ENAMETOOLONG);
        return {};
    }
    QString staged;
    const int fd = createTemporary(folder, &staged);
    if (fd < 0) {
        fail(given, errno);
        return {};
    }
    if (replaces)
        (void)::fchmod(fd, existing.st_mode & 07777); // a replaced file keeps its mode
    ::close(fd);
    m_files.append(File{target, staged, given, File::Replace});
    return staged;
}

bool OutputSet::stageRemoval(const QString &given)
{
    if (given == QLatin1String("-"))
        return true;
    const QString target = resolve(given);
    struct stat existing
    {
    };
    // Nothing to remove; and a device or FIFO is never removed.
    if (!exists(target, &existing) || !S_ISREG(existing.st_mode))
        return true;
    for (const File &file : std::as_const(m_files)) {
        if (file.target == target) {
            m_error = tr("O arquivo \"%1\" foi pedido duas vezes.").arg(given);
            return false;
        }
    }
    if (::access(native(QFileInfo(target).absolutePath()).constData(), W_OK | X_OK) != 0)
        return fail(given, errno);
    m_files.append(File{target, {}, given, File::Remove});
    return true;
}

bool OutputSet::createFolder(const QString &path, const QString &given)
{
    // Each missing level, outermost first, so that discard() can take back
    // exactly what this set made.
    QStringList missing;
    for (QString level = path; !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).absolutePath();
        if (parent == level)
            break;
        level = parent;
    }
    StagedRegistry &registry = StagedRegistry::instance();
    for (const QString &level : std::as_const(missing)) {
        registry.add(registry.folders, level); // before it exists: see createTemporary()
        if (::mkdir(native(level).constData(), 0777) != 0) {
            const int error = errno;
            registry.forget(registry.folders, level);
            return fail(given, error);
        }
        m_createdFolders.append(level);
    }
    return true;
}

// An existing folder is one the user may write; a missing one is created.
bool OutputSet::checkFolder(const QString &folder, const QString &given)
{
    struct stat existing
    {
    };
    if (!exists(folder, &existing))
        return createFolder(folder, given);
    if (!S_ISDIR(existing.st_mode)) {
        m_error = tr("\"%1\" não é uma pasta.").arg(given);
        return false;
    }
    if (::access(native(folder).constData(), W_OK | X_OK) != 0)
        return fail(given, errno);
    return true;
}

bool OutputSet::stageFolder(const QString &given, const QRegularExpression &earlierOutputs)
{
    const QString folder = resolve(given);
    if (!checkFolder(folder, given))
        return false;
    m_folders.append(Folder{resolve(folder), earlierOutputs, false, {}, {}});
    return true;
}

bool OutputSet::stageRecordedFolder(const QString &given)
{
    const QString folder = resolve(given);
    if (!checkFolder(folder, given))
        return false;
    Folder staged{resolve(folder), {}, true, {}, {}};
    const QString recordPath = QDir(staged.path).filePath(QString::fromLatin1(recordName));
    // The record is the set's own: never a link that would send it, or the
    // removals it drives, somewhere else.
    struct stat existing
    {
    };
    if (::lstat(native(recordPath).constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        m_error = tr("\"%1\" não é um arquivo comum.").arg(recordPath);
        return false;
    }
    QFile record(recordPath);
    if (record.exists()) {
        if (!record.open(QIODevice::ReadOnly))
            return fail(recordPath, record.error() == QFileDevice::PermissionsError ? EACCES : EIO);
        // One percent-encoded name a line: any name, newlines included.
        while (!record.atEnd()) {
            const QString name =
                QString::fromUtf8(QByteArray::fromPercentEncoding(record.readLine().trimmed()));
            if (recordableName(name))
                staged.earlierRecorded << name;
        }
    }
    staged.record = stageFile(recordPath);
    if (staged.record.isEmpty())
        return false;
    m_folders.append(staged);
    return true;
}

// The record of each recorded folder: the files this set writes there.
bool OutputSet::writeRecords()
{
    for (const Folder &folder : std::as_const(m_folders)) {
        if (!folder.recorded)
            continue;
        QByteArray names;
        const QString recordTarget = QDir(folder.path).filePath(QString::fromLatin1(recordName));
        for (const File &file : std::as_const(m_files)) {
            const QFileInfo target(file.target);
            if (file.kind == File::Replace && target.absolutePath() == folder.path &&
                file.target != recordTarget)
                names += target.fileName().toUtf8().toPercentEncoding() + '\n';
        }
        QFile record(folder.record);
        if (!record.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            record.write(names) != names.size() || !record.flush()) {
            m_error = tr("Não foi possível gravar o arquivo \"%1\": %2")
                          .arg(recordTarget, record.errorString());
            return false;
        }
    }
    return true;
}

QStringList OutputSet::commitFolders() const
{
    QStringList folders;
    for (const File &file : std::as_const(m_files)) {
        if (file.kind != File::WriteThrough)
            folders << QFileInfo(file.target).absolutePath();
    }
    for (const Folder &folder : std::as_const(m_folders))
        folders << folder.path;
    // A folder the set created is a new entry of its parent.
    for (const QString &created : std::as_const(m_createdFolders))
        folders << QFileInfo(created).absolutePath();
    folders.removeDuplicates();
    return folders;
}

// One target moved into place, and how to put back what was there.
struct OutputSet::Move
{
    const File *file;
    QString aside; // the earlier file under a temporary name, until the commit ends
};

// The steps of one commit, each undone by rollBack() until finish().
class OutputSet::Commit
{
public:
    explicit Commit(OutputSet &set) : m_set(set) {}
    ~Commit()
    {
        for (const auto &[file, fd] : m_through)
            ::close(fd);
    }
    Commit(const Commit &) = delete;
    Commit &operator=(const Commit &) = delete;

    // Staged bytes on the disk before any name changes: a power cut then
    // leaves either the earlier files or complete new ones.
    bool syncStaged()
    {
        for (const File &file : std::as_const(m_set.m_files)) {
            if (file.kind != File::Replace)
                continue;
            const int fd = ::open(native(file.staged).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fdatasync(fd) != 0) {
                const int error = errno;
                if (fd >= 0)
                    ::close(fd);
                return m_set.fail(file.given, error);
            }
            ::close(fd);
        }
        return true;
    }

    // Devices and FIFOs opened before the set is locked: a FIFO waits here
    // for its reader, and a signal meanwhile still cleans up.
    bool openWriteThrough()
    {
        for (const File &file : std::as_const(m_set.m_files)) {
            if (file.kind != File::WriteThrough)
                continue;
            const int fd =
                file.target == QLatin1String("-")
                    ? ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)
                    : ::open(native(file.target).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0)
                return m_set.fail(file.given, errno);
            m_through.emplace_back(&file, fd);
        }
        return true;
    }

    bool lockFolders()
    {
        return m_locks.take(m_set.commitFolders(), m_set.m_lockTimeout, &m_set.m_error);
    }

    // Every regular target: those that exist first, so that a target that
    // cannot be kept is refused before any other is touched.
    bool moveIn()
    {
        std::vector<const File *> order;
        for (const File &file : std::as_const(m_set.m_files)) {
            if (file.kind != File::WriteThrough)
                order.push_back(&file);
        }
        std::stable_partition(order.begin(), order.end(), [](const File *file) {
            return file->kind == File::Remove || QFileInfo::exists(file->target);
        });
        for (const File *file : order) {
            if (!(file->kind == File::Remove ? setAside(*file) : replace(*file)))
                return false;
        }
        return true;
    }

    bool writeThrough()
    {
        for (const auto &[file, fd] : m_through) {
            const int error = copyTo(file->staged, fd);
            if (error != 0)
                return m_set.fail(file->given, error);
        }
        return true;
    }

    // Each target as it was: the earlier file where there was one, nothing
    // where there was none.
    void rollBack()
    {
        for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
            const QByteArray target = native(it->file->target);
            if (!it->aside.isEmpty())
                ::rename(native(it->aside).constData(), target.constData());
            else
                ::unlink(target.constData());
        }
        m_moved.clear();
    }

    // The earlier files are no longer needed.
    void finish()
    {
        for (const Move &move : m_moved) {
            if (!move.aside.isEmpty())
                ::unlink(native(move.aside).constData());
        }
    }

private:
    bool replace(const File &file)
    {
        const QByteArray staged = native(file.staged);
        const QByteArray target = native(file.target);
        // A new file never takes the place of one that appeared meanwhile.
        if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(),
                        RENAME_NOREPLACE) == 0) {
            m_moved.push_back(Move{&file, {}});
            return true;
        }
        if (errno != EEXIST && !cannotSwap(errno))
            return m_set.fail(file.given, errno);
        if (errno != EEXIST && !QFileInfo::exists(file.target)) {
            if (::rename(staged.constData(), target.constData()) != 0)
                return m_set.fail(file.given, errno);
            m_moved.push_back(Move{&file, {}});
            return true;
        }
        // Only a file takes a file's place: a folder or a FIFO that appeared
        // since the file was staged is refused, never swapped out.
        struct stat earlier
        {
        };
        if (::lstat(target.constData(), &earlier) == 0 && !S_ISREG(earlier.st_mode) &&
            !S_ISLNK(earlier.st_mode))
            return S_ISDIR(earlier.st_mode) ? m_set.fail(file.given, EISDIR)
                                            : m_set.fail(file.given, EEXIST);
        // The earlier file swapped out to the staged name, where it stays
        // until the commit ends.
        if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(),
                        RENAME_EXCHANGE) == 0) {
            m_moved.push_back(Move{&file, file.staged});
            return true;
        }
        if (!cannotSwap(errno))
            return m_set.fail(file.given, errno);
        // No swap here: the earlier file linked aside, or the file refused.
        const QString aside = temporaryName(QFileInfo(file.target).absolutePath(), ".old");
        if (::link(target.constData(), native(aside).constData()) != 0) {
            m_set.m_error = tr("O arquivo \"%1\" não foi substituído: o arquivo anterior não "
                               "pode ser guardado até o fim da gravação (%2).")
                                .arg(file.given, systemReason(errno));
            return false;
        }
        if (::rename(staged.constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(native(aside).constData());
            return m_set.fail(file.given, error);
        }
        m_moved.push_back(Move{&file, aside});
        return true;
    }

    bool setAside(const File &file)
    {
        const QString aside = temporaryName(QFileInfo(file.target).absolutePath(), ".old");
        if (::rename(native(file.target).constData(), native(aside).constData()) != 0) {
            if (errno == ENOENT)
                return true; // gone already
            return m_set.fail(file.given, errno);
        }
        m_moved.push_back(Move{&file, aside});
        return true;
    }

    OutputSet &m_set;
    std::vector<Move> m_moved;
    std::vector<std::pair<const File *, int>> m_through;
    FolderLocks m_locks;
};

bool OutputSet::commit()
{
    m_written.clear();
    m_removed.clear();
    Commit commit(*this);
    // What may fail or wait before any target is touched.
    bool done =
        writeRecords() && commit.syncStaged() && commit.openWriteThrough() && commit.lockFolders();

    // From here a signal waits until the commit ends.
    StagedRegistry &registry = StagedRegistry::instance();
    const std::lock_guard lock(registry.mutex);
    if (done) {
        done = commit.moveIn() && commit.writeThrough();
        if (!done)
            commit.rollBack();
    }
    if (!done) {
        forgetStaged(true);
        return false;
    }
    commit.finish();
    pruneEarlierOutputs();
    // The new names on the disk too. Nothing is left to undo, so a folder
    // that cannot be synced changes nothing in what is reported.
    for (const QString &folder : commitFolders()) {
        const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)::fsync(fd);
            ::close(fd);
        }
    }
    for (const File &file : std::as_const(m_files))
        (file.kind == File::Remove ? m_removed : m_written) << file.target;
    forgetStaged(false);
    registry.committed = true;
    return true;
}

// Earlier outputs of the replaced folders that this set did not write again.
void OutputSet::pruneEarlierOutputs() const
{
    const auto written = [this](const QString &path) {
        return std::any_of(m_files.cbegin(), m_files.cend(),
                           [&path](const File &f) { return f.target == path; });
    };
    for (const Folder &folder : std::as_const(m_folders)) {
        const QDir dir(folder.path);
        const QStringList names = folder.recorded
                                      ? folder.earlierRecorded
                                      : dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            const QString path = dir.filePath(name);
            if (written(path))
                continue;
            if (folder.recorded) {
                struct stat info
                {
                };
                if (::lstat(native(path).constData(), &info) == 0 && S_ISREG(info.st_mode))
                    ::unlink(native(path).constData());
            } else if (folder.earlierOutputs.match(name).hasMatch()) {
                ::unlink(native(path).constData());
            }
        }
    }
}

// Takes the set's names out of the registry (with the registry locked),
// removing the staged files and created folders when the set is abandoned.
void OutputSet::forgetStaged(bool removeFiles)
{
    StagedRegistry &registry = StagedRegistry::instance();
    for (const File &file : std::as_const(m_files)) {
        if (file.staged.isEmpty() || file.kind == File::Remove)
            continue;
        if (removeFiles || file.kind == File::WriteThrough)
            ::unlink(native(file.staged).constData());
        StagedRegistry::drop(registry.files, file.staged);
    }
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it) {
        if (removeFiles)
            ::rmdir(native(*it).constData());
        StagedRegistry::drop(registry.folders, *it);
    }
    m_files.clear();
    m_folders.clear();
    m_createdFolders.clear();
}

void OutputSet::discard()
{
    const std::lock_guard lock(StagedRegistry::instance().mutex);
    forgetStaged(true);
}

QStringList OutputSet::targets() const
{
    QStringList out;
    for (const File &file : m_files) {
        if (file.kind != File::Remove)
            out << file.target;
    }
    return out;
}

void OutputSet::removeStagedOnTermination()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            // nohup, or a background job of a shell without job control:
            // the signal stays ignored.
            struct sigaction inherited
            {
            };
            if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
                continue;
            sigaddset(&stopSignals, signal);
        }
        // Every thread started after this inherits the mask, so only the
        // thread below ever takes these signals.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        std::thread([stopSignals] {
            StagedRegistry &registry = StagedRegistry::instance();
            for (;;) {
                int received = 0;
                if (sigwait(&stopSignals, &received) != 0)
                    continue;
                // Waits for a commit under way; then held until the process
                // ends, so the main thread creates nothing more.
                registry.mutex.lock();
                if (registry.committed) {
                    // The set is in place: the run goes on to say so.
                    registry.mutex.unlock();
                    continue;
                }
                registry.removeAll();
                // End with the signal's own status, as if it had never been caught.
                std::signal(received, SIG_DFL);
                sigset_t one;
                sigemptyset(&one);
                sigaddset(&one, received);
                pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
                ::raise(received);
                ::_exit(128 + received);
            }
        }).detach();
    });
}

} // namespace korva
