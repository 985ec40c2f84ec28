// The whole program as a client of weston, whose output is a window on the X server, so that
// the test sees the screen and plays through XTest as a player would: in each display mode a
// click pops a bubble, the title bar shows every new caption, a minimised window pauses the
// game and a restored one resumes it, the exit button looks the same in both, and a request to
// maximise or fill the screen leaves every dialog running. It starts a weston of its own
// through session.sh.
#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "game/CGame.h"
#include "render/DisplayMode.h"
#include "res/resource.h"
#include "tests/fakes/CSteppedGameDlg.h"
#include "tests/render/ServerClick.h"
#include "tests/whole/InSession.h"
#include "tests/whole/ProgramPlayer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <X11/keysym.h>

namespace {

// weston's output window covers the top-left corner of the X screen and no more.
const QPoint kOffOutput(1200, 1000);
// Qt's title bar on Wayland: this many pixels above the client area.
constexpr int kTitleBarHeight = 30;

// What each display mode shows of the window: the colour that covers the client area's edge
// in Open GL (the clear colour) or the play area in Software (the field).
struct Mode {
    int displayMode;
    QRgb marker;
    QMargins markerInsets; // from the client area's edges to the marked area's
};
// The field is (0, 128, 0) and lies 5 pixels in from the left, top and right and 50 above the
// bottom; the clear colour (0, 0.4, 0) is what an 8-bit frame buffer holds of it.
const Mode kSoftware{DisplayMode::Software, qRgb(0, 128, 0), QMargins(5, 5, 5, 50)};
const Mode kOpenGL{DisplayMode::OpenGL, qRgb(0, qRound(0.4 * 255), 0), QMargins()};

// The game window with its ticks counted.
class CCountedGameDlg : public CSteppedGameDlg {
public:
    void ShowFrame(const QImage& frame, const QRect& area) override {
        ++m_shownFrames;
        CSteppedGameDlg::ShowFrame(frame, area);
    }

    int m_ticks = 0;
    int m_shownFrames = 0;

protected:
    void OnTimer(int timerId) override {
        ++m_ticks;
        CSteppedGameDlg::OnTimer(timerId);
    }
};

class CCountingFactory : public CDialogFactory {
public:
    std::unique_ptr<CGameDlg> CreateGame() override {
        auto game = std::make_unique<CCountedGameDlg>();
        m_game = game.get();
        return game;
    }

    CCountedGameDlg* m_game = nullptr;
};

// Where the X screen shows the client area of the game window: the bounding box of the
// mode's marker colour, widened by its inset.
QRect ClientOnScreen(const QImage& screen, const Mode& mode) {
    QRect box;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((row[x] & 0xffffff) == (mode.marker & 0xffffff)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box.marginsAdded(mode.markerInsets);
}

QImage TitleBar(const QRect& client) {
    return GrabServerScreen().copy(client.left(), client.top() - kTitleBarHeight, client.width(),
                                   kTitleBarHeight);
}

// Asks the compositor to fill the screen with the window, as the title bar's maximise button
// does, then to make it full screen, each time followed by new frames, where a size that does
// not match the state would end the connection, and a restore.
void ExpectStateRequestsToLeaveTheProgramRunning(QWidget* window) {
    const QSize size = window->size();
    for (Qt::WindowState filling : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window->windowHandle()->setWindowStates(filling);
        // The compositor answers in its own time, later on a busy machine: restore only once
        // the window has taken the size it was given.
        QVERIFY(QTest::qWaitFor([&] { return window->size() != size; }, 10000));
        window->repaint();
        window->windowHandle()->setWindowStates(Qt::WindowNoState);
        QVERIFY(QTest::qWaitFor([&] { return window->size() == size; }, 10000));
        window->repaint();
        QTest::qWait(50);
    }
}

// Counts the frames the compositor asks a window for: on Wayland an update request is
// delivered at the compositor's frame callback.
class CFrameCounter : public QObject {
public:
    explicit CFrameCounter(QWindow* window) : m_window(window) {
        window->installEventFilter(this);
        window->requestUpdate();
    }
    ~CFrameCounter() override { m_window->removeEventFilter(this); }

    int m_frames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::UpdateRequest) {
            ++m_frames;
            m_window->requestUpdate();
        }
        return false;
    }

private:
    QWindow* m_window;
};

} // namespace

class WaylandSessionTest : public QObject {
    Q_OBJECT

private slots:
    void aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised_data();
    void aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised();
};

void WaylandSessionTest::aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised_data() {
    QTest::addColumn<int>("displayMode");
    // A pop's score makes the table in Open GL, not in Software.
    QTest::addColumn<int>("lowestScore");
    QTest::newRow("Software") << kSoftware.displayMode << 1000;
    QTest::newRow("Open GL") << kOpenGL.displayMode << 0;
}

void WaylandSessionTest::aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised() {
    QFETCH(int, displayMode);
    QFETCH(int, lowestScore);
    const Mode& mode = displayMode == kOpenGL.displayMode ? kOpenGL : kSoftware;
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);
    QVERIFY(WriteScoresFile(dir->path(), displayMode, lowestScore));
    auto factory = std::make_unique<CCountingFactory>();
    CCountingFactory& games = *factory;
    CGameApp app(std::move(factory));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        ExpectStateRequestsToLeaveTheProgramRunning(menu);
        Click(menu, "New &Game");
    });
    player.Then("game", [&](QWidget* window) {
        CCountedGameDlg* game = games.m_game;
        QVERIFY(game && QTest::qWaitForWindowExposed(window));

        // A frame is drawn only once the compositor has asked for the next one: never more
        // than one between two of its frame callbacks, however often the ticks come.
        {
            CFrameCounter presented(window->windowHandle());
            QElapsedTimer clock;
            const int ticks = game->m_ticks;
            const int shown = game->m_shownFrames;
            clock.start();
            QTest::qWait(1000);
            const double seconds = clock.elapsed() / 1000.0;
            const int drawn = game->m_shownFrames - shown;
            qInfo("%.1f ticks, %.1f frames drawn, %.1f taken by the compositor a second",
                  (game->m_ticks - ticks) / seconds, drawn / seconds, presented.m_frames / seconds);
            QVERIFY(presented.m_frames > 0);
            QVERIFY(drawn > 0);
            QVERIFY2(drawn <= presented.m_frames + 1,
                     qPrintable(QStringLiteral("%1 frames drawn, %2 frame callbacks")
                                    .arg(drawn)
                                    .arg(presented.m_frames)));
        }

        const QRect client = ClientOnScreen(GrabServerScreen(), mode);
        QCOMPARE(client.size(), window->size());
        const QImage before = TitleBar(client);

        // The exit button looks the same in both modes, the pointer away from it.
        MovePointerThroughServer(kOffOutput);
        QTest::qWait(100);
        const QRect exit = window->findChild<QPushButton*>()->geometry();
        const QImage button = GrabServerScreen().copy(exit.translated(client.topLeft()));
        static QImage softwareButton;
        if (mode.displayMode == kSoftware.displayMode) {
            softwareButton = button;
        } else if (!softwareButton.isNull()) {
            QCOMPARE(button, softwareButton);
        }

        // weston follows the X pointer by its moves: in from outside, then to the bubble.
        const QPoint bubble = game->PlaceBubble();
        QTest::qWait(50);
        MovePointerThroughServer(kOffOutput);
        QTest::qWait(50);
        ClickAtServerPoint(client.topLeft() + bubble);
        QVERIFY(QTest::qWaitFor([&] { return game->Score() == CSteppedGameDlg::kPopScore; }, 3000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return window->windowTitle().startsWith(
                    QStringLiteral("Zorvik : 1-%1-").arg(CSteppedGameDlg::kPopScore));
            },
            1000));
        QVERIFY(QTest::qWaitFor([&] { return TitleBar(client) != before; }, 2000));

        // Minimised, the window stops being shown a little later: the game pauses.
        window->windowHandle()->showMinimized();
        QVERIFY(QTest::qWaitFor([&] { return window->windowTitle().endsWith(": PAUSED"); }, 3000));
        // The switcher (Super+Tab) brings it back: the game resumes.
        MovePointerThroughServer(kOffOutput);
        MovePointerThroughServer(QPoint(10, 700));
        PressKeysThroughServer({XK_Super_L, XK_Tab});
        QVERIFY(QTest::qWaitFor([&] { return !window->windowTitle().endsWith(": PAUSED"); }, 3000));

        ExpectStateRequestsToLeaveTheProgramRunning(window);
        Click(window, "E&xit Game");
    });
    if (mode.displayMode == kOpenGL.displayMode) {
        player.Then("entry", [](QWidget* entry) {
            ExpectStateRequestsToLeaveTheProgramRunning(entry);
            Click(entry, "OK");
        });
        player.Then("list", [](QWidget* list) {
            ExpectStateRequestsToLeaveTheProgramRunning(list);
            Click(list, "OK");
        });
        player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
        player.Then("options", [](QWidget* options) {
            ExpectStateRequestsToLeaveTheProgramRunning(options);
            Click(options, "OK");
        });
    } else {
        player.Then("notice", [](QWidget* notice) {
            ExpectStateRequestsToLeaveTheProgramRunning(notice);
            Click(notice, "Continue");
        });
    }
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir->path(), player, app);
    QVERIFY(player.Finished());
    QVERIFY(!player.m_seen.contains("<unexpected>"));
}

int main(int argc, char** argv) {
    return RunInSession<WaylandSessionTest>("weston-x11", argc, argv);
}
#include "WaylandSessionTest.moc"
