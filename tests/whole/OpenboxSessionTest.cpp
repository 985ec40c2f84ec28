// The whole program under a window manager on X11 (openbox, which session.sh starts): the game
// window refuses to fill the screen, pauses while minimised or shaded, and resumes when the
// player brings it back, whatever the window manager did with it meanwhile.
#include "render/DisplayMode.h"
#include "tests/render/CScreenShot.h"
#include "tests/render/ServerClick.h"
#include "tests/whole/InSession.h"
#include "tests/whole/ProgramPlayer.h"

#include <QTemporaryDir>
#include <QWindow>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Asks the window manager for something on `window` as a pager or taskbar would
// (source indication 2).
void SendToWindowManager(QWidget* window, const char* message, long data0, long data1 = 0) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window->winId());
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    event.xclient.data.l[2] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

long AtomOf(const char* name) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return static_cast<long>(XInternAtom(x11->display(), name, False));
}

// The screen's far corner, where no window of the program lies.
const QPoint kAwayFromWindows(1270, 1010);

constexpr long kNetWmStateAdd = 1;
constexpr long kNetWmStateRemove = 0;

bool Paused(QWidget* game) {
    return game->windowTitle().endsWith(": PAUSED");
}

} // namespace

class OpenboxSessionTest : public QObject {
    Q_OBJECT

private slots:
    void theGameRefusesFullScreenAndResumesAfterMinimiseOrShade_data();
    void theGameRefusesFullScreenAndResumesAfterMinimiseOrShade();
};

void OpenboxSessionTest::theGameRefusesFullScreenAndResumesAfterMinimiseOrShade_data() {
    QTest::addColumn<int>("displayMode");
    QTest::newRow("Software") << DisplayMode::Software;
    QTest::newRow("Open GL") << DisplayMode::OpenGL;
}

void OpenboxSessionTest::theGameRefusesFullScreenAndResumesAfterMinimiseOrShade() {
    QFETCH(int, displayMode);
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);
    QVERIFY(WriteScoresFile(dir->path(), displayMode, 1000));
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", [&](QWidget* game) {
        QVERIFY(QTest::qWaitForWindowExposed(game));
        const QSize size = game->size();

        // The exit button looks the same in both modes, the pointer away from it.
        MovePointerThroughServer(kAwayFromWindows);
        QTest::qWait(100);
        const QRect exit = game->findChild<QPushButton*>()->geometry();
        const QImage button = CScreenShot(*game).Image().copy(exit);
        static QImage softwareButton;
        if (displayMode == 0) {
            softwareButton = button;
        } else if (!softwareButton.isNull()) {
            QCOMPARE(button, softwareButton);
        }

        const auto restored = [&] {
            return !Paused(game) && game->windowState() == Qt::WindowNoState &&
                   game->size() == size;
        };

        // Full screen, as the window manager's menu or a key would ask for it: given back.
        SendToWindowManager(game, "_NET_WM_STATE", kNetWmStateAdd,
                            AtomOf("_NET_WM_STATE_FULLSCREEN"));
        QTest::qWait(300);
        QVERIFY(QTest::qWaitFor(restored, 3000));

        // Full screen once more, then minimised, then restored from the taskbar: playing.
        game->windowHandle()->showFullScreen();
        QTest::qWait(100);
        game->windowHandle()->showMinimized();
        QVERIFY(QTest::qWaitFor([&] { return Paused(game); }, 3000));
        SendToWindowManager(game, "_NET_ACTIVE_WINDOW", 2);
        QVERIFY(QTest::qWaitFor(restored, 3000));

        // Shaded: the window manager marks it iconic, as if minimised.
        SendToWindowManager(game, "_NET_WM_STATE", kNetWmStateAdd, AtomOf("_NET_WM_STATE_SHADED"));
        QVERIFY(QTest::qWaitFor([&] { return Paused(game); }, 3000));
        SendToWindowManager(game, "_NET_WM_STATE", kNetWmStateRemove,
                            AtomOf("_NET_WM_STATE_SHADED"));
        QVERIFY(QTest::qWaitFor(restored, 3000));
        Click(game, "E&xit Game");
    });
    player.Then("notice", [](QWidget* notice) { Click(notice, "Continue"); });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir->path(), player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "notice", "menu"}));
}

int main(int argc, char** argv) {
    return RunInSession<OpenboxSessionTest>("openbox", argc, argv);
}

#include "OpenboxSessionTest.moc"
