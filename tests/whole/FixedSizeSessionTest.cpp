// Each of the program's six dialogs in a Wayland session (session.sh; ZORVIK_TEST_SESSION names
// which: weston-x11 or sway) made to fill the screen and brought back: it is in its own size
// again and fixed in it, so that the compositor can no longer resize it; while filled, its
// client area sits in the middle of the window. Filled as the program's own request (Qt's title
// bar's maximise button makes one) and, on sway, as the player's full-screen command.
#include "res/DialogTemplates.h"
#include "res/resource.h"
#include "tests/platform/CProbeDialog.h"
#include "tests/support/ModalScript.h"
#include "tests/whole/InSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWindow>
#include <QtTest>

namespace {

bool OnSway() {
    return qEnvironmentVariable("ZORVIK_SESSION") == QStringLiteral("sway");
}

// A command to sway about this program's windows, as its key bindings would give it; sway's
// answer on failure.
QString Sway(const QString& command) {
    const QString criteria = QStringLiteral("[pid=%1] ").arg(QCoreApplication::applicationPid());
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {criteria + command});
    if (swaymsg.waitForFinished() && swaymsg.exitStatus() == QProcess::NormalExit &&
        swaymsg.exitCode() == 0) {
        return {};
    }
    QProcess tree;
    tree.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    tree.waitForFinished();
    return QStringLiteral("%1: %2 %3\n%4")
        .arg(command, QString::fromUtf8(swaymsg.readAllStandardOutput()),
             QString::fromUtf8(swaymsg.readAllStandardError()),
             QString::fromUtf8(tree.readAllStandardOutput()));
}

#define QVERIFY_SWAY(command)                                                                      \
    do {                                                                                           \
        const QString failure = Sway(command);                                                     \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                          \
    } while (false)

enum class Filler {
    ProgramFullScreen,
    ProgramMaximized,
    SwayFullScreen,
    // The same after a resize that sway refused: sway remembers the size asked for and gives
    // it back to the window as its floating size when the full screen ends.
    SwayFullScreenAfterResize
};

// Asks for the state or its end and draws a frame at once, as a game window does every tick: a
// frame whose size does not match the compositor's last state would end the connection.
void Fill(QWidget* window, Filler filler, bool on) {
    switch (filler) {
    case Filler::ProgramFullScreen:
        window->windowHandle()->setWindowStates(on ? Qt::WindowFullScreen : Qt::WindowNoState);
        break;
    case Filler::ProgramMaximized:
        window->windowHandle()->setWindowStates(on ? Qt::WindowMaximized : Qt::WindowNoState);
        break;
    case Filler::SwayFullScreen:
    case Filler::SwayFullScreenAfterResize:
        // sway takes the window into its tree with its first frame, a little after Qt calls
        // it exposed.
        QVERIFY(QTest::qWaitFor([] { return Sway(QStringLiteral("nop")).isEmpty(); }, 5000));
        if (filler == Filler::SwayFullScreenAfterResize && on) {
            QVERIFY_SWAY(QStringLiteral("resize set 600 600"));
            QVERIFY_SWAY(QStringLiteral("nop"));
            QTest::qWait(300);
        }
        QVERIFY_SWAY(on ? QStringLiteral("fullscreen enable")
                        : QStringLiteral("fullscreen disable"));
        break;
    }
    window->repaint();
}

// Whether the window has `size` and no other.
bool FixedAt(const QWidget* window, QSize size) {
    return window->size() == size && window->minimumSize() == size && window->maximumSize() == size;
}

// The window's size and its limits, for a failure's message.
QString SizeOf(const QWidget* window) {
    return QStringLiteral("%1 x %2, from %3 x %4 to %5 x %6")
        .arg(window->width())
        .arg(window->height())
        .arg(window->minimumWidth())
        .arg(window->minimumHeight())
        .arg(window->maximumWidth())
        .arg(window->maximumHeight());
}

} // namespace

Q_DECLARE_METATYPE(Filler)

class FixedSizeSessionTest : public QObject {
    Q_OBJECT

private slots:
    void aRoundTripThroughAFilledStateKeepsEveryDialogFixed_data();
    void aRoundTripThroughAFilledStateKeepsEveryDialogFixed();
};

void FixedSizeSessionTest::aRoundTripThroughAFilledStateKeepsEveryDialogFixed_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<Filler>("filler");
    const QList<std::pair<const char*, int>> dialogs{
        {"main menu", IDD_MAIN_MENU},   {"high scores", IDD_HIGH_SCORES},
        {"not enough", IDD_NOT_ENOUGH}, {"new high score", IDD_NEW_HIGH_SCORE},
        {"game window", IDD_GAME},      {"options", IDD_OPTIONS},
    };
    // sway keeps a floating window out of maximised states; weston has no full-screen command.
    QList<std::pair<const char*, Filler>> fillers{{"full screen asked", Filler::ProgramFullScreen}};
    if (OnSway()) {
        fillers.append({"full screen command", Filler::SwayFullScreen});
        fillers.append(
            {"full screen command after a refused resize", Filler::SwayFullScreenAfterResize});
    } else {
        fillers.append({"maximise asked", Filler::ProgramMaximized});
    }
    for (const auto& [dialog, id] : dialogs) {
        for (const auto& [way, filler] : fillers) {
            QTest::addRow("%s, %s", dialog, way) << id << filler;
        }
    }
}

void FixedSizeSessionTest::aRoundTripThroughAFilledStateKeepsEveryDialogFixed() {
    QFETCH(int, templateId);
    QFETCH(Filler, filler);
    CProbeDialog probe(FindDialogTemplate(templateId));
    RunModal(probe, [&](QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize own = window->size();
        QVERIFY(FixedAt(window, own));
        QWidget* control = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first();
        const QPoint place = control->pos();

        Fill(window, filler, true);
        // The compositor answers in its own time, later on a busy machine.
        QVERIFY(QTest::qWaitFor([&] { return window->size() != own; }, 10000));
        const QSize filled = window->size();
        QVERIFY(filled.width() >= own.width() && filled.height() >= own.height());
        const QPoint middle((filled.width() - own.width()) / 2,
                            (filled.height() - own.height()) / 2);
        QCOMPARE(control->pos(), place + middle);
        QCOMPARE(probe.GetClientRect(), QRect(QPoint(), own));

        Fill(window, filler, false);
        QVERIFY2(QTest::qWaitFor([&] { return FixedAt(window, own); }, 10000),
                 qPrintable(SizeOf(window)));
        QCOMPARE(control->pos(), place);
        if (OnSway()) {
            // Refused, as before the round trip: sway resizes no window fixed in its size.
            QVERIFY_SWAY(QStringLiteral("resize set 600 600"));
            QVERIFY_SWAY(QStringLiteral("nop")); // after the resize, sway's answer is sent
            QTest::qWait(300);
            QVERIFY2(FixedAt(window, own), qPrintable(SizeOf(window)));
        }
        qInfo("%d x %d, %d x %d filled, %d x %d again", own.width(), own.height(), filled.width(),
              filled.height(), window->width(), window->height());
    });
}

int main(int argc, char** argv) {
    const QByteArray session = qgetenv("ZORVIK_TEST_SESSION");
    return RunInSession<FixedSizeSessionTest>(session.isEmpty() ? "weston-x11" : session.data(),
                                              argc, argv);
}

#include "FixedSizeSessionTest.moc"
