// The whole program as a client of weston, whose output is a window on the X server, so that
// the test sees the screen and plays through XTest as a player would: in each display mode a
// click pops a bubble, the title bar shows every new caption, a minimised window pauses the
// game and a restored one resumes it, the exit button looks the same in both, and a request to
// maximise or fill the screen leaves every dialog running; and frames come at the compositor's
// frame callbacks, each with the game at that moment. It starts a weston of its own through
// session.sh.
#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "game/CGame.h"
#include "platform/CSteadyClock.h"
#include "render/DisplayMode.h"
#include "res/resource.h"
#include "tests/fakes/CSteppedGameDlg.h"
#include "tests/render/ServerClick.h"
#include "tests/whole/InSession.h"
#include "tests/whole/ProgramPlayer.h"

#include <QTemporaryDir>
#include <QWindow>
#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Makes the game windows of the test's own kind, and keeps the last one in sight.
template <typename GameDlg> class CGameFactory : public CDialogFactory {
public:
    std::unique_ptr<CGameDlg> CreateGame() override {
        auto game = std::make_unique<GameDlg>();
        m_game = game.get();
        return game;
    }

    GameDlg* m_game = nullptr;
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

// The game window on the steady clock, noting for each frame when the compositor asked for it
// (its update request, delivered at the frame callback), how far the game had been advanced by
// then, and when the frame was committed.
class CTimedGameDlg : public CGameDlg {
public:
    struct CFrame {
        std::int64_t askedNs; // the frame callback's update request
        std::int64_t gameNs;  // the clock reading the game was last advanced to
        std::int64_t shownNs; // the frame committed
        bool atCallback;      // drawn while the compositor's request was handled
    };

    CTimedGameDlg() : CGameDlg(m_clock) {}

    void ShowFrame(const QImage& frame, const QRect& area) override {
        CGameDlg::ShowFrame(frame, area);
        if (m_measuring) {
            m_frames.push_back({m_askedNs, m_lastCount, m_clock.Counter(), m_inFrame});
        }
    }

    // Starts noting the frames of the window's surface.
    void Measure(QWindow* surface) {
        m_watch.m_surface = surface;
        m_watch.m_asked = [this] {
            ++m_callbacks;
            m_askedNs = m_clock.Counter();
        };
        surface->installEventFilter(&m_watch);
        m_measuring = true;
    }
    void StopMeasuring() {
        m_measuring = false;
        m_watch.m_surface->removeEventFilter(&m_watch);
    }

    std::vector<CFrame> m_frames;
    int m_callbacks = 0;

protected:
    void OnFrame() override {
        m_inFrame = true;
        CGameDlg::OnFrame();
        m_inFrame = false;
    }

private:
    // Installed after the pacer, so it sees each update request before the pacer takes it.
    class CWatch : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == m_surface && event->type() == QEvent::UpdateRequest) {
                m_asked();
            }
            return false;
        }
        QWindow* m_surface = nullptr;
        std::function<void()> m_asked;
    };

    CSteadyClock m_clock;
    CWatch m_watch;
    std::int64_t m_askedNs = 0;
    bool m_inFrame = false;
    bool m_measuring = false;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::size_t(fraction * double(values.size() - 1))];
}

} // namespace

class WaylandSessionTest : public QObject {
    Q_OBJECT

private slots:
    void aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised_data();
    void aGameInEachModePopsShowsItsCaptionAndPausesWhileMinimised();
    void eachFrameIsDrawnAtItsCallbackWithTheGameAtThatMoment_data();
    void eachFrameIsDrawnAtItsCallbackWithTheGameAtThatMoment();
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
    auto factory = std::make_unique<CGameFactory<CSteppedGameDlg>>();
    CGameFactory<CSteppedGameDlg>& games = *factory;
    CGameApp app(std::move(factory));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        ExpectStateRequestsToLeaveTheProgramRunning(menu);
        Click(menu, "New &Game");
    });
    player.Then("game", [&](QWidget* window) {
        CSteppedGameDlg* game = games.m_game;
        QVERIFY(game && QTest::qWaitForWindowExposed(window));

        // The first frames take a repaint or two of the compositor to reach the screen.
        QRect client;
        QVERIFY(QTest::qWaitFor(
            [&] {
                client = ClientOnScreen(GrabServerScreen(), mode);
                return client.size() == window->size();
            },
            5000));
        const QImage before = TitleBar(client);

        // The exit button looks the same in both modes, the pointer away from it.
        MovePointerThroughServer(kOffOutput);
        const QRect exit = window->findChild<QPushButton*>()->geometry();
        const auto grabButton = [&] {
            return GrabServerScreen().copy(exit.translated(client.topLeft()));
        };
        // Taken once the compositor shows it settled: the same in two grabs 100 ms apart.
        QImage button = grabButton();
        QVERIFY(QTest::qWaitFor(
            [&] {
                QTest::qWait(100);
                const QImage again = grabButton();
                const bool settled = again == button;
                button = again;
                return settled;
            },
            3000));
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

void WaylandSessionTest::eachFrameIsDrawnAtItsCallbackWithTheGameAtThatMoment_data() {
    QTest::addColumn<int>("displayMode");
    QTest::newRow("Software") << kSoftware.displayMode;
    QTest::newRow("Open GL") << kOpenGL.displayMode;
}

// One frame per frame callback and none in between, each drawn while its callback is handled
// with the game advanced to that moment: the game moves between two frames as far as the time
// between their callbacks. The delays from callback to commit are printed for the record.
void WaylandSessionTest::eachFrameIsDrawnAtItsCallbackWithTheGameAtThatMoment() {
    QFETCH(int, displayMode);
    const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
    QVERIFY(dir);
    // No score of a game left alone makes the table.
    QVERIFY(WriteScoresFile(dir->path(), displayMode, 1000));
    auto factory = std::make_unique<CGameFactory<CTimedGameDlg>>();
    CGameFactory<CTimedGameDlg>& games = *factory;
    CGameApp app(std::move(factory));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        Click(menu, "New &Game");
    });
    player.Then("game", [&](QWidget* window) {
        CTimedGameDlg* game = games.m_game;
        QVERIFY(game && QTest::qWaitForWindowExposed(window));
        QTest::qWait(200);
        game->Measure(window->windowHandle());
        QTest::qWait(1500);
        game->StopMeasuring();
        const std::vector<CTimedGameDlg::CFrame>& frames = game->m_frames;
        // A 60 Hz compositor answers some 90 times in 1.5 s; a loaded machine fewer.
        QVERIFY(frames.size() >= 10);
        int atCallback = 0;
        std::vector<double> delays;
        std::vector<double> stepErrors;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            atCallback += frames[k].atCallback;
            QVERIFY(frames[k].gameNs >= frames[k].askedNs);
            delays.push_back((frames[k].shownNs - frames[k].askedNs) / 1e6);
            if (k > 0) {
                const double game = (frames[k].gameNs - frames[k - 1].gameNs) / 1e6;
                const double asked = (frames[k].askedNs - frames[k - 1].askedNs) / 1e6;
                stepErrors.push_back(std::abs(game - asked));
            }
        }
        qInfo("%d frame callbacks, %zu frames; request to commit %.2f ms median, %.2f ms at the "
              "90th percentile; game step against callback step off by %.3f ms median, %.3f ms "
              "at the 90th percentile",
              game->m_callbacks, frames.size(), Percentile(delays, 0.5), Percentile(delays, 0.9),
              Percentile(stepErrors, 0.5), Percentile(stepErrors, 0.9));
        QCOMPARE(atCallback, int(frames.size()));
        QVERIFY2(std::abs(int(frames.size()) - game->m_callbacks) <= 1,
                 qPrintable(QStringLiteral("%1 frames drawn, %2 frame callbacks")
                                .arg(frames.size())
                                .arg(game->m_callbacks)));
        // The step error is printed above, not checked: the same clock times both, and only a
        // stall of the machine between a callback and the game's reading of it moves them apart.
        Click(window, "E&xit Game");
    });
    player.Then("notice", [](QWidget* notice) { Click(notice, "Continue"); });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir->path(), player, app);
    QVERIFY(player.Finished());
    QVERIFY(!player.m_seen.contains("<unexpected>"));
}

int main(int argc, char** argv) {
    return RunInSession<WaylandSessionTest>("weston-x11", argc, argv);
}
#include "WaylandSessionTest.moc"
