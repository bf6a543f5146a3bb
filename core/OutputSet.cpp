#include "core/OutputSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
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
// terminating signal can remove them. Held while a set commits, so the
// signal thread never sees a half-moved set.
struct StagedRegistry
{
    std::mutex mutex;
    std::vector<std::string> files;
    std::vector<std::string> folders; // outermost first

    static StagedRegistry &instance()
    {
        static StagedRegistry registry;
        return registry;
    }
    void addFile(const QString &path)
    {
        const std::lock_guard lock(mutex);
        files.push_back(native(path).toStdString());
    }
    void addFolder(const QString &path)
    {
        const std::lock_guard lock(mutex);
        folders.push_back(native(path).toStdString());
    }
    static void drop(std::vector<std::string> &list, const QString &path)
    {
        const auto it = std::find(list.begin(), list.end(), native(path).toStdString());
        if (it != list.end())
            list.erase(it);
    }
    void removeAll()
    {
        const std::lock_guard lock(mutex);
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

// The target folders of a commit, locked against the commits of other
// processes (flock on the folders themselves, so no lock file is left): two
// runs writing the same outputs at once then each move their whole set in
// turn, never one run's PDF beside the other's workbook. Taken in path order,
// so that two commits cannot each hold a folder the other waits for. A
// folder that cannot be opened for reading is moved into unlocked.
class FolderLocks
{
public:
    explicit FolderLocks(QStringList folders)
    {
        folders.sort();
        folders.removeDuplicates();
        for (const QString &folder : std::as_const(folders)) {
            const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                continue;
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            m_fds.push_back(fd);
        }
    }
    ~FolderLocks()
    {
        for (const int fd : m_fds)
            ::close(fd); // releases the lock
    }
    FolderLocks(const FolderLocks &) = delete;
    FolderLocks &operator=(const FolderLocks &) = delete;

private:
    std::vector<int> m_fds;
};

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

QString OutputSet::stageFile(const QString &given)
{
    const QString target = resolve(given);
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    for (const File &file : std::as_const(m_files)) {
        if (file.target == target) {
            m_error = tr("O arquivo \"%1\" foi pedido duas vezes.").arg(given);
            return {};
        }
    }
    struct stat existing
    {
    };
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

    // 0666 less the umask, as for any new file; a replaced file keeps its mode.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString staged = temporaryName(folder, ".tmp");
        const int fd =
            ::open(native(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(given, errno);
            return {};
        }
        StagedRegistry::instance().addFile(staged);
        m_files.append(File{target, staged, given});
        if (replaces)
            (void)::fchmod(fd, existing.st_mode & 07777);
        ::close(fd);
        return staged;
    }
    fail(given, EEXIST);
    return {};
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
    for (const QString &level : std::as_const(missing)) {
        if (::mkdir(native(level).constData(), 0777) != 0)
            return fail(given, errno);
        StagedRegistry::instance().addFolder(level);
        m_createdFolders.append(level);
    }
    return true;
}

bool OutputSet::stageFolder(const QString &given, const QRegularExpression &earlierOutputs)
{
    const QString folder = resolve(given);
    struct stat existing
    {
    };
    if (exists(folder, &existing)) {
        if (!S_ISDIR(existing.st_mode)) {
            m_error = tr("\"%1\" não é uma pasta.").arg(given);
            return false;
        }
        if (::access(native(folder).constData(), W_OK | X_OK) != 0)
            return fail(given, errno);
    } else if (!createFolder(folder, given)) {
        return false;
    }
    m_folders.append(Folder{resolve(folder), earlierOutputs});
    return true;
}

bool OutputSet::commit()
{
    QStringList folders;
    for (const File &file : std::as_const(m_files))
        folders << QFileInfo(file.target).absolutePath();
    for (const Folder &folder : std::as_const(m_folders))
        folders << folder.path;
    // Before the registry: a signal never waits on another process.
    const FolderLocks folderLocks(folders);

    StagedRegistry &registry = StagedRegistry::instance();
    const std::lock_guard lock(registry.mutex);

    struct Moved
    {
        const File *file;
        QString backup; // the earlier file, linked aside until all are moved
    };
    std::vector<Moved> moved;
    const auto dropBackups = [&moved] {
        for (const Moved &m : moved) {
            if (!m.backup.isEmpty())
                ::unlink(native(m.backup).constData());
        }
    };
    for (const File &file : std::as_const(m_files)) {
        Moved m{&file, {}};
        if (QFileInfo::exists(file.target)) {
            const QString backup = temporaryName(QFileInfo(file.target).absolutePath(), ".old");
            if (::link(native(file.target).constData(), native(backup).constData()) == 0)
                m.backup = backup;
        }
        if (::rename(native(file.staged).constData(), native(file.target).constData()) != 0) {
            const int error = errno;
            if (!m.backup.isEmpty())
                ::unlink(native(m.backup).constData());
            // Put back what was already moved: the earlier file where there
            // was one, nothing where there was none.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                if (!it->backup.isEmpty())
                    ::rename(native(it->backup).constData(), native(it->file->target).constData());
                else
                    ::unlink(native(it->file->target).constData());
            }
            for (const File &rest : std::as_const(m_files))
                ::unlink(native(rest.staged).constData());
            for (const File &rest : std::as_const(m_files))
                StagedRegistry::drop(registry.files, rest.staged);
            // `file` lives in m_files: keep its name before the list goes.
            const QString given = file.given;
            m_files.clear();
            fail(given, error);
            // The set's folders go with its files.
            const QStringList created = m_createdFolders;
            m_createdFolders.clear();
            for (auto it = created.crbegin(); it != created.crend(); ++it) {
                ::rmdir(native(*it).constData());
                StagedRegistry::drop(registry.folders, *it);
            }
            return false;
        }
        moved.push_back(m);
    }
    dropBackups();

    // Earlier outputs of the replaced folders that this set did not write again.
    for (const Folder &folder : std::as_const(m_folders)) {
        const QDir dir(folder.path);
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : entries) {
            const QString path = dir.filePath(name);
            const bool written = std::any_of(m_files.cbegin(), m_files.cend(),
                                             [&path](const File &f) { return f.target == path; });
            if (!written && folder.earlierOutputs.match(name).hasMatch())
                ::unlink(native(path).constData());
        }
    }

    for (const File &file : std::as_const(m_files))
        StagedRegistry::drop(registry.files, file.staged);
    for (const QString &folder : std::as_const(m_createdFolders))
        StagedRegistry::drop(registry.folders, folder);
    m_files.clear();
    m_folders.clear();
    m_createdFolders.clear();
    return true;
}

void OutputSet::discard()
{
    StagedRegistry &registry = StagedRegistry::instance();
    const std::lock_guard lock(registry.mutex);
    for (const File &file : std::as_const(m_files)) {
        ::unlink(native(file.staged).constData());
        StagedRegistry::drop(registry.files, file.staged);
    }
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it) {
        ::rmdir(native(*it).constData());
        StagedRegistry::drop(registry.folders, *it);
    }
    m_files.clear();
    m_folders.clear();
    m_createdFolders.clear();
}

QStringList OutputSet::targets() const
{
    QStringList out;
    for (const File &file : m_files)
        out << file.target;
    return out;
}

void OutputSet::removeStagedOnTermination()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGHUP);
        // Every thread started after this inherits the mask, so only the
        // thread below ever takes these stopSignals.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        std::thread([stopSignals] {
            int received = 0;
            while (sigwait(&stopSignals, &received) != 0) {
            }
            StagedRegistry::instance().removeAll();
            // End with the signal's own status, as if it had never been caught.
            std::signal(received, SIG_DFL);
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, received);
            pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
            ::raise(received);
            ::_exit(128 + received);
        }).detach();
    });
}

} // namespace korva
