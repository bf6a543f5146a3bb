// A job's files as one set: all moved into place, or none touched.

#include "core/OutputSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using korva::OutputSet;

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestOutputSet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        put(path("a.pdf"), "earlier a");
    }
    void committedTogether();
    void discardedLeavesEverything();
    void failedMovePutsBackWhatWasMoved();
    void commitsIntoOneFolderTakeTurns();
    void targetRules();
    void folderOfEarlierOutputs();
    void devicesAndFifosWrittenThrough();
    void nothingSentThroughWhenTheSetFails();
    void removalBelongsToTheSet();
    void recordedFolderRemovesOnlyItsOwn();
    void lockWaitIsBounded();

private:
    QString path(const char *name) const { return m_dir->filePath(QString::fromUtf8(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOutputSet::committedTogether()
{
    ::umask(022);
    OutputSet set;
    const QString a = set.stageFile(path("a.pdf"));
    const QString b = set.stageFile(path("b.xlsx"));
    QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(set.errorText()));
    put(a, "new a");
    put(b, "new b");
    // Until the commit the targets are as they were.
    QCOMPARE(contents(path("a.pdf")), QByteArray("earlier a"));
    QVERIFY(!QFileInfo::exists(path("b.xlsx")));
    QVERIFY(set.commit());
    QCOMPARE(contents(path("a.pdf")), QByteArray("new a"));
    QCOMPARE(contents(path("b.xlsx")), QByteArray("new b"));
    QCOMPARE(entries(m_dir->path()), (QStringList{"a.pdf", "b.xlsx"}));
    QCOMPARE(QFileInfo(path("b.xlsx")).permissions() & 0x7777,
             QFileInfo(path("a.pdf")).permissions() & 0x7777); // the umask's 0644 for both
}

void TestOutputSet::discardedLeavesEverything()
{
    {
        OutputSet set;
        put(set.stageFile(path("a.pdf")), "half");
        QVERIFY(set.stageFolder(path("new/pages"), QRegularExpression(QStringLiteral(".*"))));
        put(set.stageFile(path("new/pages/p-001.png")), "page");
    } // abandoned
    QCOMPARE(entries(m_dir->path()), QStringList{"a.pdf"});
    QCOMPARE(contents(path("a.pdf")), QByteArray("earlier a"));
}

void TestOutputSet::failedMovePutsBackWhatWasMoved()
{
    put(path("c.xlsx"), "earlier c");
    OutputSet set;
    put(set.stageFile(path("a.pdf")), "new a");
    put(set.stageFile(path("b.pdf")), "new b");
    put(set.stageFile(path("c.xlsx")), "new c");
    // The third target turns into a folder before the commit: its move fails.
    QVERIFY(QFile::remove(path("c.xlsx")));
    QVERIFY(QDir().mkdir(path("c.xlsx")));
    QVERIFY(!set.commit());
    QVERIFY2(set.errorText().contains(QStringLiteral("c.xlsx")), qPrintable(set.errorText()));
    QCOMPARE(contents(path("a.pdf")), QByteArray("earlier a"));
    QVERIFY(!QFileInfo::exists(path("b.pdf")));
    QCOMPARE(entries(m_dir->path()), (QStringList{"a.pdf", "c.xlsx"}));
}

void TestOutputSet::commitsIntoOneFolderTakeTurns()
{
    OutputSet set;
    put(set.stageFile(path("a.pdf")), "new a");
    put(set.stageFile(path("b.xlsx")), "new b");
    // Another run is moving its outputs into the folder: it holds the lock.
    const int other = ::open(QFile::encodeName(m_dir->path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    bool committed = false;
    std::thread commit([&] { committed = set.commit(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QStringList whileHeld = entries(m_dir->path());
    const QByteArray aWhileHeld = contents(path("a.pdf"));
    ::close(other);
    commit.join();
    // Nothing moved while the other run held the folder, all of it after.
    QCOMPARE(aWhileHeld, QByteArray("earlier a"));
    QVERIFY(!whileHeld.contains(QStringLiteral("b.xlsx")));
    QVERIFY(committed);
    QCOMPARE(contents(path("a.pdf")), QByteArray("new a"));
    QCOMPARE(contents(path("b.xlsx")), QByteArray("new b"));
}

void TestOutputSet::targetRules()
{
    QVERIFY(QFile::setPermissions(path("a.pdf"), QFile::ReadOwner | QFile::WriteOwner));
    OutputSet set;
    // Through a link to the file it names; the link stays a link.
    QVERIFY(QFile::link(QStringLiteral("a.pdf"), path("link.pdf")));
    put(set.stageFile(path("link.pdf")), "through");
    // The same file under another spelling is refused.
    QVERIFY(set.stageFile(path("sub/../a.pdf")).isEmpty());
    QVERIFY(set.errorText().contains(QStringLiteral("duas vezes")));
    // A name of 255 bytes fits; one more does not, with the system's reason.
    const QString longest = QString(251, QLatin1Char('n')) + QStringLiteral(".pdf");
    QVERIFY2(!set.stageFile(m_dir->filePath(longest)).isEmpty(), qPrintable(set.errorText()));
    QVERIFY(set.stageFile(m_dir->filePath(QLatin1Char('n') + longest)).isEmpty());
    QVERIFY2(set.errorText().contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))),
             qPrintable(set.errorText()));
    // A folder is not a file; a missing folder is the system's "No such file".
    QVERIFY(set.stageFile(m_dir->path()).isEmpty());
    QVERIFY(set.stageFile(path("nowhere/x.pdf")).isEmpty());
    QVERIFY(set.errorText().contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
    QVERIFY(set.commit());
    QVERIFY(QFileInfo(path("link.pdf")).isSymLink());
    QCOMPARE(contents(path("a.pdf")), QByteArray("through"));
    // The replaced file kept its mode.
    QCOMPARE(QFileInfo(path("a.pdf")).permissions() & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestOutputSet::folderOfEarlierOutputs()
{
    const QString pages = path("pages");
    QVERIFY(QDir().mkdir(pages));
    for (const char *name : {"p-001.png", "p-002.png", "p-013.png", "notes.txt"})
        put(QDir(pages).filePath(QString::fromLatin1(name)), "earlier");
    const QRegularExpression earlier(QStringLiteral("^p-[0-9]{3}\\.png$"));
    {
        OutputSet failed;
        QVERIFY(failed.stageFolder(pages, earlier));
        put(failed.stageFile(QDir(pages).filePath(QStringLiteral("p-001.png"))), "new");
    }
    QCOMPARE(entries(pages), (QStringList{"notes.txt", "p-001.png", "p-002.png", "p-013.png"}));

    OutputSet set;
    QVERIFY(set.stageFolder(pages, earlier));
    put(set.stageFile(QDir(pages).filePath(QStringLiteral("p-001.png"))), "new");
    QVERIFY(set.commit());
    QCOMPARE(entries(pages), (QStringList{"notes.txt", "p-001.png"}));
    QCOMPARE(contents(QDir(pages).filePath(QStringLiteral("p-001.png"))), QByteArray("new"));
}

// A device or FIFO named as a target stays what it is: its bytes are
// written to it, never a file put in its place.
void TestOutputSet::devicesAndFifosWrittenThrough()
{
    const QString fifo = path("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A character device of our own (the null device's numbers), where the
    // test may make one.
    const QString device = path("null");
    const bool haveDevice =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QByteArray received;
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    OutputSet set;
    put(set.stageFile(fifo), "through the fifo");
    if (haveDevice)
        put(set.stageFile(device), "into the void");
    put(set.stageFile(path("a.pdf")), "new a");
    QVERIFY2(set.commit(), qPrintable(set.errorText()));
    reader.join();
    QCOMPARE(received, QByteArray("through the fifo"));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    if (haveDevice) {
        QCOMPARE(::stat(QFile::encodeName(device).constData(), &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
    }
    QCOMPARE(contents(path("a.pdf")), QByteArray("new a"));
    QVERIFY(set.written().contains(fifo));
    QCOMPARE(set.written().contains(device), haveDevice);
    // Nothing staged is left, here or in the temporary folder.
    for (const QString &name : entries(m_dir->path()))
        QVERIFY2(!name.startsWith(QStringLiteral(".korva-")), qPrintable(name));
}

// A set that cannot be committed sends nothing to its FIFO.
void TestOutputSet::nothingSentThroughWhenTheSetFails()
{
    const QString fifo = path("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received = "(not read)";
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    OutputSet set;
    put(set.stageFile(fifo), "through the fifo");
    put(set.stageFile(path("a.pdf")), "new a");
    put(set.stageFile(path("c.xlsx")), "new c");
    QVERIFY(QDir().mkdir(path("c.xlsx"))); // its move fails
    QVERIFY(!set.commit());
    reader.join();
    QCOMPARE(received, QByteArray());
    QCOMPARE(contents(path("a.pdf")), QByteArray("earlier a"));
    QVERIFY(set.written().isEmpty());
}

// A file the job has nothing for goes with the set, and comes back when
// the set cannot be committed.
void TestOutputSet::removalBelongsToTheSet()
{
    put(path("bonus.pdf"), "earlier bonus");
    {
        OutputSet failed;
        QVERIFY(failed.stageRemoval(path("bonus.pdf")));
        put(failed.stageFile(path("c.xlsx")), "new c");
        QVERIFY(QDir().mkdir(path("c.xlsx")));
        QVERIFY(!failed.commit());
        QVERIFY(failed.removed().isEmpty());
    }
    QCOMPARE(contents(path("bonus.pdf")), QByteArray("earlier bonus"));
    QVERIFY(QDir().rmdir(path("c.xlsx")));

    OutputSet set;
    QVERIFY(set.stageRemoval(path("bonus.pdf")));
    QVERIFY(set.stageRemoval(path("never-there.pdf"))); // nothing to do
    put(set.stageFile(path("a.pdf")), "new a");
    QVERIFY(set.commit());
    QCOMPARE(entries(m_dir->path()), QStringList{"a.pdf"});
    QCOMPARE(set.removed(), QStringList{path("bonus.pdf")});
    QCOMPARE(set.written(), QStringList{path("a.pdf")});
}

// The folder's record names what the set wrote there; the next set removes
// exactly those it does not write again. Files of the user's stay, whatever
// their names look like.
void TestOutputSet::recordedFolderRemovesOnlyItsOwn()
{
    const QString folder = path("drivers");
    QVERIFY(QDir().mkdir(folder));
    const auto in = [&folder](const char *name) {
        return QDir(folder).filePath(QString::fromUtf8(name));
    };
    put(in("2024.pdf"), "mine");
    put(in("12 - contrato assinado.pdf"), "mine");
    {
        OutputSet first;
        QVERIFY(first.stageRecordedFolder(folder));
        put(first.stageFile(in("1 - ANA.pdf")), "ana");
        put(first.stageFile(in("2 - BIA\nNOVA.pdf")), "bia"); // a newline survives the record
        QVERIFY(first.commit());
    }
    QCOMPARE(entries(folder),
             (QStringList{".korva.written", "1 - ANA.pdf", "12 - contrato assinado.pdf",
                          "2 - BIA\nNOVA.pdf", "2024.pdf"}));
    OutputSet second;
    QVERIFY(second.stageRecordedFolder(folder));
    put(second.stageFile(in("1 - ANA.pdf")), "ana again");
    QVERIFY(second.commit());
    QCOMPARE(entries(folder), (QStringList{".korva.written", "1 - ANA.pdf",
                                           "12 - contrato assinado.pdf", "2024.pdf"}));
    QCOMPARE(contents(in(".korva.written")), QByteArray("1%20-%20ANA.pdf\n"));

    // A record planted as a link is refused, and its file left alone.
    put(path("elsewhere"), "someone's");
    QVERIFY(QFile::remove(in(".korva.written")));
    QVERIFY(QFile::link(path("elsewhere"), in(".korva.written")));
    OutputSet planted;
    QVERIFY(!planted.stageRecordedFolder(folder));
    QCOMPARE(contents(path("elsewhere")), QByteArray("someone's"));
}

// A commit waits for another one holding its folder a bounded time, then
// gives up with a message and touches nothing.
void TestOutputSet::lockWaitIsBounded()
{
    OutputSet set;
    set.setLockTimeout(300);
    put(set.stageFile(path("a.pdf")), "new a");
    const int other = ::open(QFile::encodeName(m_dir->path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    const auto start = std::chrono::steady_clock::now();
    QVERIFY(!set.commit());
    const auto waited = std::chrono::steady_clock::now() - start;
    ::close(other);
    QVERIFY(waited >= std::chrono::milliseconds(300));
    QVERIFY2(set.errorText().contains(QStringLiteral("outro processo")),
             qPrintable(set.errorText()));
    QCOMPARE(entries(m_dir->path()), QStringList{"a.pdf"});
    QCOMPARE(contents(path("a.pdf")), QByteArray("earlier a"));
}

QTEST_GUILESS_MAIN(TestOutputSet)
#include "test_output_set.moc"
