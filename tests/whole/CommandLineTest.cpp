// The command line of both programs, the game in the build tree and the installed launcher, run
// as processes: --help and --version answer without any window system, anything else is
// refused with status 2, with or without a desktop; Qt's own options are left to Qt.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

constexpr int kTimeoutMs = 30000;

// The outcome of one finished process. A status of -1 covers a program that never started, ran out
// of time or crashed; no row expects it, so such a run fails at the status comparison.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs one program to its end and collects its output. With withDisplay true the environment is
// passed on as inherited, so a display is there only if this test has one itself.
Run Start(const QString& program, const QStringList& args, bool withDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!withDisplay) {
        // QT_QPA_PLATFORM has to go too: an inherited "offscreen" would let Qt start without a
        // display and hide the case under test.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(QString::fromLatin1(name));
        }
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    Run run;
    // False on a timeout and also when the program could not be started.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        // kill() does not wait, so this lets the process end before its QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    // The exit code means something only after a normal exit; a crash must not pass for a status.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void eachProgramAnswersOrRefuses_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("withDisplay");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString game = QStringLiteral(ZORVIK_GAME);
        const QString launcher = QStringLiteral(ZORVIK_LAUNCHER);
        for (const auto& [name, program] : {std::pair{"game", game}, {"launcher", launcher}}) {
            // Keeps the row names of the two programs apart, as in "game: -h" and "launcher: -h".
            const QByteArray prefix = QByteArray(name) + ": ";
            QTest::newRow(prefix + "--help without a desktop")
                << program << QStringList{"--help"} << false << 0 << "--version"
                << "";
            QTest::newRow(prefix + "-h")
                << program << QStringList{"-h"} << false << 0 << "Usage: zorvik"
                << "";
            QTest::newRow(prefix + "--version without a desktop")
                << program << QStringList{"--version"} << false << 0 << "Zorvik 1.0\n"
                << "";
            QTest::newRow(prefix + "an unknown option")
                << program << QStringList{"--bogus"} << true << 2 << ""
                << "unknown option '--bogus'";
            // Decided before Qt would abort for want of a display.
            QTest::newRow(prefix + "an unknown option without a desktop")
                << program << QStringList{"--bogus"} << false << 2 << ""
                << "unknown option '--bogus'";
            // "fusion" is the value of -style and passes with it; only the third word is refused,
            // so the message must name scores.dat.
            QTest::newRow(prefix + "a word after Qt's own option without a desktop")
                << program << QStringList{"-style", "fusion", "scores.dat"} << false << 2 << ""
                << "unknown option 'scores.dat'";
            QTest::newRow(prefix + "a word after Qt's own option")
                << program << QStringList{"-platform", "offscreen", "scores.dat"} << true << 2 << ""
                << "unknown option 'scores.dat'";
        }
    }

    void eachProgramAnswersOrRefuses() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(bool, withDisplay);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = Start(program, args, withDisplay);
        QCOMPARE(run.status, status);
        // An empty expectation is strict for standard output: a refusal may print nothing there.
        if (out.isEmpty()) {
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        } else {
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        }
        // Here an empty expectation checks nothing, so other messages on standard error do not
        // fail the row.
        if (!err.isEmpty()) {
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
        }
    }
};

// No GUI application is created, so the test itself runs without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
