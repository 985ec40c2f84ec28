// The program itself, as a process of its own, in a folder that a player's machine or a
// careless folder makes hostile: files the player may not write, a full file system, a
// file-size limit. It starts, shows its menu, is ended by SIGTERM as a session end would, and
// saves; where the save may not or cannot be made, it says so (on standard error, as a save
// while the session ends does; the box of a save at the menu is FaultRunsTest's) and the old
// file stays whole: same file, same bytes, same owner, nothing left beside it.
#include "tests/support/CSmallTmpfs.h"
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 30000; // the sanitizer build starts slowly

// The earlier table as a file: ten entries with names long enough to need a few blocks.
QByteArray LongTable() {
    CHighScores table;
    for (int i = 0; i < 10; ++i) {
        table.Add(std::string(400, static_cast<char>('a' + i)), 1000 * (i + 1));
    }
    const std::vector<std::uint8_t> bytes = CScoresFile::Encode(0, 1, table);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

bool Chown(const QString& path, uid_t uid, gid_t gid) {
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

bool Chmod(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

struct stat Stat(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

class HostileFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSaveThatMayNotOrCannotBeMadeLeavesTheFileWhole_data();
    void aSaveThatMayNotOrCannotBeMadeLeavesTheFileWhole();

private:
    QString Start() const { return m_scratch->filePath("start"); }
    QString ScoresPath() const { return Start() + "/scores.dat"; }

    // Runs the program in the start directory (as nobody when `asPlayer`, under `ulimit -f`
    // when `sizeLimit` is not empty), waits for its menu and ends it with SIGTERM.
    void RunAndEnd(bool asPlayer, const QString& sizeLimit);

    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<CSmallTmpfs> m_fs;
    QByteArray m_stderr;
    int m_exitCode = -1;
    QProcess::ExitStatus m_exitStatus = QProcess::CrashExit;
};

void HostileFolderTest::init() {
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    QVERIFY(QDir(m_scratch->path()).mkdir("start"));
    m_fs.reset();
    m_stderr.clear();
    m_exitCode = -1;
}

void HostileFolderTest::cleanup() {
    m_fs.reset();
    Chmod(Start(), 0700);
    m_scratch.reset();
}

void HostileFolderTest::RunAndEnd(bool asPlayer, const QString& sizeLimit) {
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    const QString run = m_scratch->filePath("run");
    const QString pidFile = m_scratch->filePath("pid");
    QVERIFY(QDir().mkdir(run));
    QVERIFY(Chmod(run, 0700));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", run);
    env.insert("HOME", run);
    QString inner = QStringLiteral("echo $$ >'%1' && exec '%2'")
                        .arg(pidFile, QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"));
    if (asPlayer) {
        // The player's own key to the X server, the runtime directory theirs.
        const QString xauth = m_scratch->filePath("xauth");
        QProcess extract;
        extract.start("sh", {"-c", QStringLiteral(": >'%1' && if [ -n \"$XAUTHORITY\" ]; then "
                                                  "xauth -f \"$XAUTHORITY\" nextract - \"$DISPLAY\""
                                                  " | xauth -f '%1' nmerge -; fi")
                                       .arg(xauth)});
        QVERIFY(extract.waitForFinished(kStartTimeoutMs) && extract.exitCode() == 0);
        env.insert("XAUTHORITY", xauth);
        QVERIFY(Chown(m_scratch->path(), nobody->pw_uid, nobody->pw_gid));
        QVERIFY(Chown(xauth, nobody->pw_uid, nobody->pw_gid));
        QVERIFY(Chown(run, nobody->pw_uid, nobody->pw_gid));
        // Quoted for the outer shell: the inner one names its own process.
        inner.replace(QStringLiteral("$$"), QStringLiteral("\\$\\$"));
        inner = QStringLiteral("runuser -u nobody -- sh -c \"%1\"").arg(inner);
    }
    if (!sizeLimit.isEmpty()) {
        inner = QStringLiteral("ulimit -f %1 && %2").arg(sizeLimit, inner);
    }
    QProcess program;
    program.setWorkingDirectory(Start());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start("sh", {"-c", inner});
    QVERIFY(program.waitForStarted(kStartTimeoutMs));
    QVERIFY(
        QTest::qWaitFor([&] { return !ReadAll(pidFile).trimmed().isEmpty(); }, kStartTimeoutMs));
    const QByteArray pid = ReadAll(pidFile).trimmed();
    const bool shown =
        XDoTool({"search", "--sync", "--onlyvisible", "--pid", QString(pid), "--name", "Zorvik"},
                kStartTimeoutMs);
    ::kill(pid.toInt(), SIGTERM);
    if (!program.waitForFinished(kStartTimeoutMs)) {
        program.kill();
        program.waitForFinished();
    }
    m_stderr = program.readAllStandardError();
    m_exitCode = program.exitCode();
    m_exitStatus = program.exitStatus();
    QVERIFY2(shown, m_stderr.constData());
}

void HostileFolderTest::aSaveThatMayNotOrCannotBeMadeLeavesTheFileWhole_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("asPlayer");
    QTest::addColumn<QString>("sizeLimit"); // for ulimit -f, in the shell's blocks
    QTest::addColumn<bool>("saved");
    QTest::newRow("player's own writable file: saved") << "own 0644" << true << "" << true;
    QTest::newRow("player's own write-protected file") << "own 0444" << true << "" << false;
    QTest::newRow("root's unreadable file in the player's folder")
        << "root 0600" << true << "" << false;
    QTest::newRow("root's readable file in the player's folder")
        << "root 0644" << true << "" << false;
    QTest::newRow("no free block nor inode") << "full" << false << "" << false;
    QTest::newRow("a file-size limit below the file") << "" << false << "1" << false;
    QTest::newRow("a file-size limit above the file: saved") << "" << false << "100" << true;
}

void HostileFolderTest::aSaveThatMayNotOrCannotBeMadeLeavesTheFileWhole() {
    QFETCH(QString, folder);
    QFETCH(bool, asPlayer);
    QFETCH(QString, sizeLimit);
    QFETCH(bool, saved);
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) {
        QSKIP("needs root and the user nobody");
    }
    if (folder == "full") {
        m_fs =
            std::make_unique<CSmallTmpfs>(QFile::encodeName(Start()).toStdString(), 64 * 1024, 16);
        if (!m_fs->Active()) {
            QSKIP("this root may not mount a file system");
        }
    }
    const QByteArray old = LongTable();
    {
        QFile file(ScoresPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    if (asPlayer) {
        QVERIFY(Chown(Start(), nobody->pw_uid, nobody->pw_gid));
        if (folder.startsWith("own")) {
            QVERIFY(Chown(ScoresPath(), nobody->pw_uid, nobody->pw_gid));
        }
        QVERIFY(Chmod(ScoresPath(), folder.endsWith("0444")   ? 0444
                                    : folder.endsWith("0600") ? 0600
                                                              : 0644));
    }
    if (folder == "full") {
        QVERIFY(m_fs->Fill());
    }
    const QStringList before = Listing(Start());
    const struct stat was = Stat(ScoresPath());

    RunAndEnd(asPlayer, sizeLimit);
    const QString path = QDir(Start()).canonicalPath() + "/scores.dat";
    QCOMPARE(m_exitStatus, QProcess::NormalExit);
    QCOMPARE(m_exitCode, 0);
    QCOMPARE(m_stderr.contains("cannot save " + QFile::encodeName(path)), !saved);
    const struct stat now = Stat(ScoresPath());
    QCOMPARE(ReadAll(ScoresPath()), old); // the same table, whether saved or not
    QCOMPARE(now.st_ino != was.st_ino, saved);
    QCOMPARE(now.st_uid, was.st_uid);
    QCOMPARE(now.st_mode, was.st_mode);
    QCOMPARE(Listing(Start()), before); // no temporary file, no lock left
}

QTEST_MAIN(HostileFolderTest)
#include "HostileFolderTest.moc"
