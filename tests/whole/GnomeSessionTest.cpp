// The program itself in a GNOME session on Wayland: mutter with its XWayland (session.sh), the
// environment GNOME gives its programs, no platform chosen. The program runs through XWayland,
// where mutter draws each window's title bar itself from the window's hints: at every screen
// it offers to close, never to maximise, and to minimise only a window whose template has a
// minimise box. Asked for Wayland, the program stays a Wayland client (Qt's own title bar).
// Played through real keys on the X server that shows mutter's output.
#include "tests/whole/InSession.h"
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr int kStartTimeoutMs = 30000; // the sanitizer build starts slowly

// A screen as mutter sees it, and the key that leads from it to the next.
struct ScreenStep {
    const char* name;
    bool minimiseBox; // its template's
    const char* next; // the key pressed there
};

// The environment of a program started in a GNOME Wayland session: XWayland's display beside
// mutter's Wayland socket (both from session.sh), and `platform` as the player's choice.
QProcessEnvironment GnomeEnvironment(const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("ZORVIK_XWAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XAUTHORITY"),
                       qEnvironmentVariable("ZORVIK_XWAYLAND_AUTHORITY"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    return environment;
}

// A tool's output on XWayland's X server; empty when it fails.
QString OnXWayland(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(GnomeEnvironment(QString()));
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program's windows on XWayland: the mapped ones, or all.
QStringList Windows(qint64 pid, bool visibleOnly = true) {
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)};
    if (visibleOnly) {
        arguments.insert(1, QStringLiteral("--onlyvisible"));
    }
    return OnXWayland(QStringLiteral("xdotool"), arguments)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A property of the window as xprop gives it after the " = ": "_NET_WM_WINDOW_TYPE_NORMAL", or
// the fields of _MOTIF_WM_HINTS ("0x3, 0x2e, 0x3e, 0x0, 0x0").
QString Property(const QString& window, const QString& name) {
    const QString answer =
        OnXWayland(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    const qsizetype values = answer.indexOf(QStringLiteral(" = "));
    return values < 0 ? QString() : answer.mid(values + 3).trimmed();
}

// What mutter allows with the window (_NET_WM_ALLOWED_ACTIONS), as it decided the buttons of
// its title bar: "CLOSE", "MINIMIZE", "MAXIMIZE_HORZ" and the like.
QStringList AllowedActions(const QString& window) {
    const QString values = Property(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    if (values.isEmpty()) {
        return {};
    }
    QStringList actions = values.split(QStringLiteral(", "));
    for (QString& action : actions) {
        action.remove(QStringLiteral("_NET_WM_ACTION_"));
    }
    return actions;
}

// Whether the window asks the window manager for a minimise button: the functions field of
// _MOTIF_WM_HINTS, which Qt sets from the window's flags.
bool AsksToMinimise(const QString& window) {
    constexpr unsigned kFunctionMinimize = 0x8;
    const QStringList fields = Property(window, QStringLiteral("_MOTIF_WM_HINTS")).split(", ");
    return fields.size() >= 2 && (fields[1].toUInt(nullptr, 16) & kFunctionMinimize);
}

QString WindowName(const QString& window) {
    return OnXWayland(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window})
        .trimmed();
}

// A key pressed as a player would, on the X server that shows mutter's output: mutter gives
// it to its focused window.
bool PressKey(const QString& key) {
    return XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}

// Keeps the program's process from outliving a failed case.
struct CProgram {
    QProcess process;
    ~CProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

bool StartProgram(CProgram& program, const QString& dir, const QString& platform) {
    program.process.setWorkingDirectory(dir);
    program.process.setProcessEnvironment(GnomeEnvironment(platform));
    program.process.setProcessChannelMode(QProcess::ForwardedChannels);
    program.process.start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
    return program.process.waitForStarted(kStartTimeoutMs);
}

// The pointer over mutter's output, the top-left corner of the X screen, so that the X server
// gives it the keys.
bool PointAtMutter() {
    return XDoTool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("300")});
}

} // namespace

Q_DECLARE_METATYPE(std::vector<ScreenStep>)

class GnomeSessionTest : public QObject {
    Q_OBJECT

private slots:
    void throughXWaylandEveryWindowHasOnlyItsTemplatesButtons_data();
    void throughXWaylandEveryWindowHasOnlyItsTemplatesButtons();
    void askedForWaylandTheProgramStaysAWaylandClient();
};

void GnomeSessionTest::throughXWaylandEveryWindowHasOnlyItsTemplatesButtons_data() {
    QTest::addColumn<int>("lowestScore");
    QTest::addColumn<std::vector<ScreenStep>>("screens");
    // A game left alone scores 0: enough for a table whose lowest entry is 0, not for one whose
    // lowest is 1000.
    QTest::newRow("a game into the table")
        << 0
        << std::vector<ScreenStep>{{"menu", true, "alt+o"},
                                   {"options", false, "Return"},
                                   {"menu", true, "alt+s"},
                                   {"high scores", true, "Return"},
                                   {"menu", true, "alt+g"},
                                   {"game", true, "alt+x"},
                                   {"new high score", false, "Return"},
                                   {"list", true, "Return"},
                                   {"menu", true, "alt+x"}};
    QTest::newRow("a game not good enough")
        << 1000
        << std::vector<ScreenStep>{{"menu", true, "alt+g"},
                                   {"game", true, "alt+x"},
                                   {"not enough", false, "Return"},
                                   {"menu", true, "alt+x"}};
}

void GnomeSessionTest::throughXWaylandEveryWindowHasOnlyItsTemplatesButtons() {
    QFETCH(int, lowestScore);
    QFETCH(std::vector<ScreenStep>, screens);
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);
    QVERIFY(WriteScoresFile(dir->path(), 0, lowestScore));
    CProgram program;
    QVERIFY(StartProgram(program, dir->path(), QString()));
    QVERIFY(PointAtMutter());

    QString previous;
    for (const ScreenStep& screen : screens) {
        // The screen's window is the one mapped window, a new one after each key (the main
        // menu hides while another screen shows).
        QString window;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QStringList windows = Windows(program.process.processId());
                         window = windows.size() == 1 ? windows.first() : QString();
                         return !window.isEmpty() && window != previous;
                     },
                     kStartTimeoutMs),
                 screen.name);
        const bool isMenu = QByteArray(screen.name) == "menu";
        // GNOME minimises no dialog: the main menu and every window with a minimise box are
        // normal windows, every other screen a dialog.
        QCOMPARE(Property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")) ==
                     QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"),
                 isMenu || screen.minimiseBox);
        // What the window asks for is what its template has.
        QCOMPARE(AsksToMinimise(window), screen.minimiseBox);
        if (QByteArray(screen.name) == "game") {
            // Ready once its first tick wrote the caption.
            QVERIFY(QTest::qWaitFor(
                [&] { return WindowName(window).startsWith(QStringLiteral("Zorvik : ")); }, 5000));
        }
        // mutter decides once it manages the window, a little after the window is mapped.
        QStringList actions;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         actions = AllowedActions(window);
                         return actions.contains(QStringLiteral("CLOSE"));
                     },
                     5000),
                 qPrintable(QStringLiteral("%1: %2").arg(screen.name, actions.join(' '))));
        qInfo("%s: %s", screen.name, qPrintable(actions.join(' ')));
        const QString what = QStringLiteral("%1: %2").arg(screen.name, actions.join(' '));
        QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE_HORZ")) &&
                     !actions.contains(QStringLiteral("MAXIMIZE_VERT")),
                 qPrintable(what));
        QVERIFY2(actions.contains(QStringLiteral("MINIMIZE")) == screen.minimiseBox,
                 qPrintable(what));
        if (QByteArray(screen.name) == "game") {
            // Hidden by mutter's own minimise key, the game pauses; brought back, it plays on.
            QVERIFY(PressKey(QStringLiteral("super+h")));
            QVERIFY2(
                QTest::qWaitFor(
                    [&] { return WindowName(window).endsWith(QStringLiteral(": PAUSED")); }, 5000),
                qPrintable(WindowName(window)));
            // As a pager or the shell's overview brings it back (its answer shows below).
            OnXWayland(QStringLiteral("xdotool"),
                       {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
            QVERIFY2(
                QTest::qWaitFor(
                    [&] { return !WindowName(window).contains(QStringLiteral("PAUSED")); }, 5000),
                qPrintable(WindowName(window)));
        }
        previous = window;
        QVERIFY(PressKey(QString::fromUtf8(screen.next)));
    }
    QVERIFY(program.process.waitForFinished(kStartTimeoutMs));
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process.exitCode(), 0);
}

// Qt's own title bar on Wayland draws minimise and maximise whatever the flags: the player who
// asks for Wayland gets it all the same.
void GnomeSessionTest::askedForWaylandTheProgramStaysAWaylandClient() {
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);
    CProgram program;
    program.process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QProcessEnvironment environment = GnomeEnvironment(QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    program.process.setWorkingDirectory(dir->path());
    program.process.setProcessEnvironment(environment);
    program.process.start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
    QVERIFY(program.process.waitForStarted(kStartTimeoutMs));
    QVERIFY(PointAtMutter());

    // The main menu's surface gets its caption over the Wayland connection, then the keyboard
    // (libwayland names an object wl_keyboard@15, from 1.23 on wl_keyboard#15).
    QByteArray requests;
    const QRegularExpression focused(QStringLiteral("wl_keyboard[@#]\\d+\\.enter\\("));
    QVERIFY(QTest::qWaitFor(
        [&] {
            requests += program.process.readAllStandardError();
            return requests.contains("set_title(\"Zorvik\")") &&
                   QString::fromUtf8(requests).contains(focused);
        },
        kStartTimeoutMs));
    QVERIFY(Windows(program.process.processId(), false).isEmpty());
    QVERIFY(PressKey(QStringLiteral("alt+x")));
    QVERIFY(QTest::qWaitFor(
        [&] {
            requests += program.process.readAllStandardError();
            return program.process.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs));
    // What the program said besides the Wayland requests and events, should it fail.
    QStringList said;
    for (const QByteArray& line : requests.split('\n')) {
        if (!line.startsWith('[')) {
            said << QString::fromUtf8(line);
        }
    }
    QVERIFY2(program.process.exitStatus() == QProcess::NormalExit &&
                 program.process.exitCode() == 0,
             qPrintable(said.join('\n')));
}

int main(int argc, char** argv) {
    return RunInSession<GnomeSessionTest>("mutter", argc, argv);
}

#include "GnomeSessionTest.moc"
