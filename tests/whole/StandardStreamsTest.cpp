// The program started as some launchers start it: with standard streams closed, or on a pipe
// that no one reads any more. It runs, and ends as asked, whatever its streams are.
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000; // the sanitizer build starts slowly

// Each value is carried out in the child by the modifier below: a closed stream leaves its
// descriptor number free for the next file opened, a closed pipe makes each write to it fail.
enum class Streams { ErrorClosed, AllClosed, OutputToAClosedPipe, ErrorToAClosedPipe };

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the enum and
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Streams)

class StandardStreamsTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramRunsWhateverItsStreams_data();
    void theProgramRunsWhateverItsStreams();
};

void StandardStreamsTest::theProgramRunsWhateverItsStreams_data() {
    QTest::addColumn<Streams>("streams");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<bool>("plays"); // shows its menu and ends on SIGTERM, saving
    QTest::addColumn<int>("status");
    // The X connection would get descriptor 2, and Qt's warning about the missing runtime
    // directory would go into it.
    QTest::newRow("standard error closed")
        << Streams::ErrorClosed << QStringList() << true << true << 0;
    QTest::newRow("all three closed") << Streams::AllClosed << QStringList() << true << true << 0;
    QTest::newRow("--help into a pipe no one reads")
        << Streams::OutputToAClosedPipe << QStringList{"--help"} << false << false << 0;
    // Here descriptor 2 becomes the pipe and the display variables are gone, so exit status 2 must
    // come without a window and without a readable error message.
    QTest::newRow("--bogus without a desktop, errors into a pipe no one reads")
        << Streams::ErrorToAClosedPipe << QStringList{"--bogus"} << false << false << 2;
}

void StandardStreamsTest::theProgramRunsWhateverItsStreams() {
    QFETCH(Streams, streams);
    QFETCH(QStringList, args);
    QFETCH(bool, withDisplay);
    QFETCH(bool, plays);
    QFETCH(int, status);
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!withDisplay) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(QString::fromLatin1(name));
        }
    }
    int closedPipe[2] = {-1, -1};
    // Made for every row, though two of them never use it. With the read end closed before the
    // program starts, a write raises SIGPIPE or, where that is ignored, fails with EPIPE.
    QVERIFY(::pipe(closedPipe) == 0);
    ::close(closedPipe[0]);
    QProcess program;
    program.setWorkingDirectory(dir->path());
    program.setProcessEnvironment(env);
    // Runs in the child between fork and exec, after QProcess has set up its own channels, so
    // these changes are the ones the program inherits. Only async-signal-safe calls belong here.
    program.setChildProcessModifier([streams, writeEnd = closedPipe[1]] {
        switch (streams) {
        case Streams::ErrorClosed:
            ::close(STDERR_FILENO);
            break;
        case Streams::AllClosed:
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            ::close(STDERR_FILENO);
            break;
        case Streams::OutputToAClosedPipe:
            ::dup2(writeEnd, STDOUT_FILENO);
            break;
        case Streams::ErrorToAClosedPipe:
            ::dup2(writeEnd, STDERR_FILENO);
            break;
        }
        ::close(writeEnd);
    });
    // The test's own write end may be closed only after this call, because the child duplicates
    // it.
    program.start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), args);
    ::close(closedPipe[1]);
    QVERIFY(program.waitForStarted(kWaitMs));
    if (plays) {
        const QString pid = QString::number(program.processId());
        const bool shown =
            XDoTool({"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Zorvik$"});
        // A failed QVERIFY2 returns at once, so the program is ended before the check.
        if (!shown) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(shown, "no main menu");
        QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    }
    const bool finished = program.waitForFinished(kWaitMs);
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY(finished);
    // Death by SIGPIPE would show here as CrashExit, whatever the exit code.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    if (plays) {
        QCOMPARE(ReadAll(dir->filePath("scores.dat")).size(), 122);
    }
}

QTEST_GUILESS_MAIN(StandardStreamsTest)
#include "StandardStreamsTest.moc"
