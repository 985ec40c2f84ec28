#include "app/CGameDlg.h"

#include "game/CGame.h"
#include "render/CRenderer.h"
#include "res/resource.h"
#include "sound/CSoundPlayer.h"
#include "tests/fakes/CStepClock.h"
#include "tests/fakes/CTestGameDlg.h"
#include "tests/fakes/MakeBubble.h"
#include "tests/fakes/WindowPlayRect.h"
#include "tests/support/CScopedLanguage.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ToQRect.h"

#include <QAccessible>
#include <QApplication>
#include <QExposeEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <utility>

namespace {

// What the fakes saw, in order.
struct CLedger {
    QStringList m_events;
    int m_liveRenderers = 0;
    int m_liveSoundPlayers = 0;
    int m_draws = 0;
    const CTestGameDlg* m_dialog = nullptr;
};

QString Lifetime(const CLedger& ledger) {
    return ledger.m_dialog && ledger.m_dialog->m_game ? QStringLiteral("before the game")
                                                      : QStringLiteral("after the game");
}

class CRecordingRenderer : public CRenderer {
public:
    explicit CRecordingRenderer(CLedger& ledger) : m_ledger(ledger) { ++m_ledger.m_liveRenderers; }
    ~CRecordingRenderer() override {
        --m_ledger.m_liveRenderers;
        m_ledger.m_events << QStringLiteral("renderer released ") + Lifetime(m_ledger);
    }

    void Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game) override {
        CRenderer::Init(window, playRect, game);
        ++m_inits;
    }
    void Draw() override {
        ++m_ledger.m_draws;
        m_ledger.m_events << QStringLiteral("draw ") + m_ledger.m_dialog->GetWindowText();
        if (m_compose) {
            m_compose(*this);
        }
    }

    CWindowHandle* Window() const { return m_window; }
    const PlayRect& Area() const { return m_playRect; }
    const CGame* Game() const { return m_game; }

    CLedger& m_ledger;
    int m_inits = 0;
    std::function<void(CRecordingRenderer&)> m_compose;
};

// Sound off, so no audio call; every cue is noted.
class CRecordingSoundPlayer : public CSoundPlayer {
public:
    explicit CRecordingSoundPlayer(CLedger& ledger) : CSoundPlayer(0), m_ledger(ledger) {
        ++m_ledger.m_liveSoundPlayers;
    }
    ~CRecordingSoundPlayer() override {
        --m_ledger.m_liveSoundPlayers;
        m_ledger.m_events << QStringLiteral("sound released ") + Lifetime(m_ledger);
    }
    void Play(SoundCue cue, float x, float z) override {
        m_ledger.m_events << QStringLiteral("play %1 x=%2 z=%3").arg(int(cue)).arg(x).arg(z);
        CSoundPlayer::Play(cue, x, z);
    }

    CLedger& m_ledger;
};

// One game window with its fakes, as the screen flow sets it up.
struct CSession {
    CSession() {
        m_ledger.m_dialog = &m_dialog;
        m_clock.m_now = 5'000'000'000;
        m_clock.m_onSleep = [this](int ms) {
            m_ledger.m_events << QStringLiteral("sleep %1").arg(ms);
        };
    }

    // A new renderer and sound player before each showing, as the flow hands them over.
    void HandOver() {
        m_renderer = new CRecordingRenderer(m_ledger);
        m_dialog.m_renderer = m_renderer;
        m_dialog.m_soundPlayer = new CRecordingSoundPlayer(m_ledger);
    }

    // Shows the window and runs `script` in it (RunModal).
    int Play(const std::function<void(QWidget*)>& script) {
        HandOver();
        return RunModal(m_dialog, script);
    }

    // The test's own population: the game keeps its size, so no bubble is added.
    void PlaceBubbles(std::vector<CBubble> bubbles) {
        m_dialog.m_game->m_bubbles = std::move(bubbles);
    }

    CLedger m_ledger;
    CStepClock m_clock{0, 1'000'000}; // counts of a microsecond
    CTestGameDlg m_dialog{m_clock};
    CRecordingRenderer* m_renderer = nullptr; // owned by the window
};

// A bubble at (200, 300) rising at `vy`, and three that stay far below the play area.
std::vector<CBubble> OneMovingBubble(const PlayRect& area, float vy) {
    const float below = float(area.bottom + 200);
    return {RisingBubble(200, 300, vy, 10), StillBubble(100, below, 10),
            StillBubble(150, below, 10), StillBubble(250, below, 10)};
}

// Where the moving bubble was drawn in each frame, and where it was at that frame's moment.
struct CFrameRun {
    QList<float> drawnAt;
    QList<float> expected;
    int ticks = 0;
};

// Runs `totalMs` of a game as the timers would, a millisecond at a time on a clock of whole
// milliseconds: a tick every 10 ms, and a frame wherever `frameAt` says, drawn by `drawFrame`
// after the tick of that millisecond (which may have drawn it itself).
CFrameRun RunFrames(CSession& session, int totalMs, const std::function<bool(int ms)>& frameAt,
                    const std::function<void()>& drawFrame) {
    CFrameRun run;
    // A quarter of a pixel a millisecond: every position on the way is exact.
    session.PlaceBubbles(OneMovingBubble(session.m_dialog.m_playRect, 250));
    session.m_renderer->m_compose = [&](CRecordingRenderer& renderer) {
        run.drawnAt << renderer.Game()->m_bubbles[0].m_y;
    };
    for (int ms = 1; ms <= totalMs; ++ms) {
        session.m_clock.AdvanceMs(1);
        if (ms % 10 == 0) {
            session.m_dialog.Tick();
            ++run.ticks;
        }
        if (frameAt(ms)) {
            drawFrame();
            run.expected << 300.0f - 0.25f * float(ms);
        }
    }
    session.m_renderer->m_compose = nullptr;
    return run;
}

} // namespace

class CGameDlgTest : public QObject {
    Q_OBJECT

private slots:
    void openingPreparesTheGameAndItsTimer();
    void captionShowsLevelScoreDamageRunningAndPaused();
    void captionIsSetOnlyWhenItsTextChanges();
    void clickReachesTheGameOnlyInsideThePlayArea_data();
    void clickReachesTheGameOnlyInsideThePlayArea();
    void minimisedTimeNeverReachesTheGame();
    void aLongGapAdvancesTheGameByOneCappedTick_data();
    void aLongGapAdvancesTheGameByOneCappedTick();
    void fractionsAndTheTimeBetweenReadingsAreDropped();
    void otherTimerIdsChangeNothing();
    void sizeTypesOtherThanMinimiseKeepThePause();
    void aWindowShownAgainAfterAMinimiseResumesWhateverItsOtherState_data();
    void aWindowShownAgainAfterAMinimiseResumesWhateverItsOtherState();
    void everyWayOutEndsWithTheScoreAndReleasesInOrder_data();
    void everyWayOutEndsWithTheScoreAndReleasesInOrder();
    void pausedGameIsDrawnOnceAndAgainOnlyWhenShownAfresh();
    void aTickWhileNoFrameIsWantedAdvancesTheGameWithoutDrawing();
    void ticksDrawAsOftenAsTheScreenShowsFramesWithTheGameAtThatMoment_data();
    void ticksDrawAsOftenAsTheScreenShowsFramesWithTheGameAtThatMoment();
    void pacedFramesComeAtTheCallbacksWithTheGameAtThatMoment();
    void gameOverCoughsThreeTimesAndEndsWithTheScore_data();
    void gameOverCoughsThreeTimesAndEndsWithTheScore();
    void aScreenReaderReadsTheCaptionInWordsWithoutTheFocusLeavingTheButton();
    void manyGamesHoldOnlyTheCurrentThreeObjects();
    void frameIsOnScreenWhenShowFrameReturnsPixelForPixel();
    void rightToLeftMirrorsTheButtonButNeitherThePlayAreaNorTheClicks();
};

void CGameDlgTest::openingPreparesTheGameAndItsTimer() {
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        const QRect client = dialog.GetClientRect();
        const PlayRect& area = dialog.m_playRect;
        qInfo("client area %d x %d, play area %d x %d (%d, %d, %d, %d)", client.width(),
              client.height(), area.right - area.left, area.bottom - area.top, area.left, area.top,
              area.right, area.bottom);
        QCOMPARE(client.size(), window->size());
        // The design's layout: 5 pixels in from the left, top and right, above a band of 50.
        QCOMPARE(ToQRect(area), client.adjusted(5, 5, -5, -50));
        // At 96 dots per inch, where the benchmarks, the soak and the picture tests play.
        QCOMPARE(ToQRect(area), ToQRect(kWindowPlayRect));
        // The button lies in the band below the play area.
        QVERIFY(dialog.GetDlgItem(IDOK)->geometry().top() >= area.bottom);
        QVERIFY(dialog.GetDlgItem(IDOK)->geometry().bottom() < client.height());

        CRecordingRenderer& renderer = *session.m_renderer;
        QCOMPARE(renderer.m_inits, 1);
        QCOMPARE(renderer.Window(), static_cast<CWindowHandle*>(&dialog));
        QCOMPARE(ToQRect(renderer.Area()), ToQRect(area));
        QCOMPARE(renderer.Game(), dialog.m_game);
        QCOMPARE(dialog.m_game->m_sound, static_cast<CSoundSink*>(dialog.m_soundPlayer));
        QCOMPARE(ToQRect(dialog.m_game->m_playRect), ToQRect(area));
        QVERIFY(dialog.m_game->m_bubbles.empty());
        QVERIFY(!dialog.m_paused);
        QCOMPARE(dialog.m_timers, (QList<std::pair<int, int>>{{IDT_GAME, 10}}));
        QCOMPARE(dialog.Widget(), window);
        QCOMPARE(dialog.DevicePixelRatio(), window->devicePixelRatioF());
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
    });
}

void CGameDlgTest::captionShowsLevelScoreDamageRunningAndPaused() {
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        dialog.m_game->m_score = 1234;
        dialog.m_game->m_damage = 7;
        dialog.Tick();
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-1234-7 "));
        window->setWindowState(Qt::WindowMinimized);
        dialog.Tick();
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-1234-7 : PAUSED"));
        window->setWindowState(Qt::WindowNoState);
        dialog.m_game->m_level = 3;
        dialog.Tick();
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 3-1234-7 "));
        // Drawn on every running tick, and once when the pause began.
        QCOMPARE(session.m_ledger.m_draws, 3);
    });
}

void CGameDlgTest::captionIsSetOnlyWhenItsTextChanges() {
    // A title put there from outside stays for as long as no tick sets the caption again.
    const QString untouched = QStringLiteral("untouched");
    CSession session;
    // Every game sets its caption at its first tick, though it begins with the last one's text.
    for (int game = 0; game < 2; ++game) {
        session.Play([&](QWidget* window) {
            CTestGameDlg& dialog = session.m_dialog;
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));
            dialog.Tick();
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-0-0 "));

            window->setWindowTitle(untouched);
            dialog.Tick();
            dialog.Tick();
            QCOMPARE(window->windowTitle(), untouched);

            dialog.m_game->m_score = 40;
            dialog.Tick();
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-40-0 "));

            window->setWindowTitle(untouched);
            window->setWindowState(Qt::WindowMinimized);
            dialog.Tick();
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-40-0 : PAUSED"));
            window->setWindowState(Qt::WindowNoState);
            dialog.Tick();
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-40-0 "));

            // Ends on the text that the next game begins with.
            dialog.m_game->m_score = 0;
            dialog.Tick();
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-0-0 "));
        });
    }
}

void CGameDlgTest::clickReachesTheGameOnlyInsideThePlayArea_data() {
    // Points relative to the play area's edges: (dx from left or right, dy from top or bottom).
    QTest::addColumn<bool>("fromRight");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("left edge") << false << 0 << false << 100 << false << true;
    QTest::newRow("top edge") << false << 100 << false << 0 << false << true;
    QTest::newRow("top-left corner") << false << 0 << false << 0 << false << true;
    QTest::newRow("last column") << true << -1 << false << 100 << false << true;
    QTest::newRow("last row") << false << 100 << true << -1 << false << true;
    QTest::newRow("right edge") << true << 0 << false << 100 << false << false;
    QTest::newRow("bottom edge") << false << 100 << true << 0 << false << false;
    QTest::newRow("left margin") << false << -3 << false << 100 << false << false;
    QTest::newRow("top margin") << false << 100 << false << -1 << false << false;
    QTest::newRow("right margin") << true << 2 << false << 100 << false << false;
    QTest::newRow("bottom band") << false << 20 << true << 25 << false << false;
    QTest::newRow("inside while paused") << false << 100 << false << 100 << true << false;
}

void CGameDlgTest::clickReachesTheGameOnlyInsideThePlayArea() {
    QFETCH(bool, fromRight);
    QFETCH(int, dx);
    QFETCH(bool, fromBottom);
    QFETCH(int, dy);
    QFETCH(bool, paused);
    QFETCH(bool, reaches);
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const PlayRect& area = dialog.m_playRect;
        const QPoint point((fromRight ? area.right : area.left) + dx,
                           (fromBottom ? area.bottom : area.top) + dy);
        // A bubble right under the point pops if the click reaches the game.
        session.PlaceBubbles({StillBubble(float(point.x()), float(point.y()), 10)});
        if (paused) {
            window->setWindowState(Qt::WindowMinimized);
            QVERIFY(dialog.m_paused);
        }
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
        QCOMPARE(dialog.m_game->m_bursts.size(), size_t(reaches ? 1 : 0));
        QCOMPARE(dialog.m_game->m_score, reaches ? 30 : 0);
        QCOMPARE(session.m_ledger.m_events.filter("play 0").size(), reaches ? 1 : 0);
    });
}

void CGameDlgTest::minimisedTimeNeverReachesTheGame() {
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        dialog.Tick();
        session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 10));

        window->setWindowState(Qt::WindowMinimized);
        session.m_clock.AdvanceMs(60'000);
        dialog.Tick();
        QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 300.0f);
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(!dialog.m_paused);
        session.m_clock.AdvanceMs(100);
        dialog.Tick();
        // 100 ms at 10 pixels per second; the minute spent minimised is gone.
        QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 299.0f);
    });
}

void CGameDlgTest::aLongGapAdvancesTheGameByOneCappedTick_data() {
    QTest::addColumn<QList<int>>("gapsMs"); // between ticks, in turn
    QTest::addColumn<float>("risen");       // pixels, at 10 pixels a second
    QTest::newRow("an ordinary tick") << QList<int>{10} << 0.1f;
    QTest::newRow("a gap of exactly the cap") << QList<int>{100} << 1.0f;
    QTest::newRow("a gap just over the cap") << QList<int>{101} << 1.0f;
    // SIGSTOP for 30 s, then SIGCONT: one tick of play, not 30 s of escapes.
    QTest::newRow("a 30 s stop") << QList<int>{30'000} << 1.0f;
    QTest::newRow("three 12 s stops between ticks")
        << QList<int>{12'000, 10, 12'000, 10, 12'000} << 3.2f;
}

void CGameDlgTest::aLongGapAdvancesTheGameByOneCappedTick() {
    QFETCH(QList<int>, gapsMs);
    QFETCH(float, risen);
    CSession session;
    session.Play([&](QWidget*) {
        CTestGameDlg& dialog = session.m_dialog;
        dialog.Tick();
        session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 10));
        const int draws = session.m_ledger.m_draws;
        for (const int gap : gapsMs) {
            session.m_clock.AdvanceMs(gap);
            dialog.Tick();
        }
        QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 300.0f - risen);
        QCOMPARE(dialog.m_game->m_damage, 0);
        QCOMPARE(session.m_ledger.m_draws, draws + int(gapsMs.size()));
    });
}

void CGameDlgTest::fractionsAndTheTimeBetweenReadingsAreDropped() {
    {
        CSession session;
        session.m_clock.m_frequency = 3'579'545; // counts per second, not a multiple of 1000
        session.Play([&](QWidget*) {
            CTestGameDlg& dialog = session.m_dialog;
            dialog.Tick();
            session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 1000));
            for (int i = 0; i < 10; ++i) {
                session.m_clock.m_now += 3579; // just under 1 ms
                dialog.Tick();
            }
            QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 300.0f);
            session.m_clock.m_now += 3580; // just over 1 ms
            dialog.Tick();
            QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 299.0f);
        });
    }
    {
        // A counter that runs on by 1 ms between any two readings: each tick sees only the
        // millisecond before its first reading.
        CSession session;
        session.m_clock.m_frequency = 1000;
        session.m_clock.m_step = 1;
        session.Play([&](QWidget*) {
            CTestGameDlg& dialog = session.m_dialog;
            dialog.Tick();
            session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 1000));
            for (int i = 0; i < 5; ++i) {
                dialog.Tick();
            }
            QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 295.0f);
        });
    }
}

void CGameDlgTest::otherTimerIdsChangeNothing() {
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        const int reads = session.m_clock.m_reads;
        for (int id : {0, -1, 1, IDT_GAME + 1, IDT_GAME - 1}) {
            dialog.Timer(id);
        }
        QCOMPARE(session.m_clock.m_reads, reads);
        QCOMPARE(session.m_ledger.m_draws, 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));
        QVERIFY(dialog.m_game->m_bubbles.empty());
        dialog.Tick();
        QCOMPARE(dialog.m_game->m_bubbles.size(), size_t(4));
    });
}

void CGameDlgTest::sizeTypesOtherThanMinimiseKeepThePause() {
    CSession session;
    session.Play([&](QWidget*) {
        CTestGameDlg& dialog = session.m_dialog;
        for (bool paused : {false, true}) {
            dialog.OnSize(paused ? CDialog::kSizeMinimized : CDialog::kSizeRestored, 0, 0);
            for (int sizeType : {CDialog::kSizeMaximized, 3, 4}) {
                dialog.OnSize(sizeType, 100, 100);
                QCOMPARE(dialog.m_paused, paused);
            }
        }
    });
}

void CGameDlgTest::aWindowShownAgainAfterAMinimiseResumesWhateverItsOtherState_data() {
    QTest::addColumn<Qt::WindowStates>("shownAs");
    QTest::newRow("restored") << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
}

// The window has a fixed size: a state that fills the screen is given back at once.
void CGameDlgTest::aWindowShownAgainAfterAMinimiseResumesWhateverItsOtherState() {
    QFETCH(Qt::WindowStates, shownAs);
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        const QSize size = window->size();
        window->setWindowState(Qt::WindowMinimized);
        QVERIFY(dialog.m_paused);
        window->setWindowState(shownAs);
        QVERIFY(!dialog.m_paused);
        QCOMPARE(window->windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(window->size(), size);
    });
}

void CGameDlgTest::everyWayOutEndsWithTheScoreAndReleasesInOrder_data() {
    QTest::addColumn<WayOut>("way");
    QTest::newRow("button") << WayOut::Click;
    QTest::newRow("Enter") << WayOut::Enter;
    QTest::newRow("Space on the button") << WayOut::Space;
    QTest::newRow("Alt+X") << WayOut::Mnemonic;
    QTest::newRow("Escape") << WayOut::Escape;
    QTest::newRow("close request") << WayOut::Close;
    QTest::newRow("close request while minimised") << WayOut::CloseMinimised;
}

void CGameDlgTest::everyWayOutEndsWithTheScoreAndReleasesInOrder() {
    QFETCH(WayOut, way);
    CSession session;
    CLedger& ledger = session.m_ledger;
    int drawsAtEnd = -1;
    const int result = session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
        dialog.Tick();
        dialog.m_game->m_score = 321;
        ledger.m_events.clear();

        Leave(dialog, window, way, IDOK);
        QVERIFY(!dialog.m_game);
        QVERIFY(!dialog.m_soundPlayer);
        QVERIFY(!dialog.m_renderer);
        drawsAtEnd = ledger.m_draws;
    });
    QCOMPARE(result, 321);
    QCOMPARE(ledger.m_events,
             (QStringList{"sound released before the game", "renderer released after the game"}));
    QCOMPARE(ledger.m_liveRenderers, 0);
    QCOMPARE(ledger.m_liveSoundPlayers, 0);
    QCOMPARE(ledger.m_draws, drawsAtEnd);
}

void CGameDlgTest::pausedGameIsDrawnOnceAndAgainOnlyWhenShownAfresh() {
    CSession session;
    CLedger& ledger = session.m_ledger;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        dialog.Tick();
        session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 10));
        dialog.m_game->m_score = 40;
        window->setWindowState(Qt::WindowMinimized);
        QVERIFY(dialog.m_paused);

        // Every paused tick measures and drops its time and sets the caption; only the first
        // draws, with the paused caption already set.
        ledger.m_events.clear();
        const int reads = session.m_clock.m_reads;
        for (int tick = 0; tick < 5; ++tick) {
            session.m_clock.AdvanceMs(1000);
            dialog.Tick();
        }
        QCOMPARE(ledger.m_events, QStringList{"draw Zorvik : 1-40-0 : PAUSED"});
        QCOMPARE(session.m_clock.m_reads, reads + 2 * 5);
        QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 300.0f);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-40-0 : PAUSED"));

        // Shown afresh, by the windowing system's exposure or a resize, or told so: drawn once
        // more at the next tick.
        const std::function<void()> afresh[] = {
            [&] {
                QExposeEvent expose(QRegion(window->rect()));
                QCoreApplication::sendEvent(window->windowHandle(), &expose);
            },
            [&] {
                QResizeEvent resize(window->size(), window->size());
                QCoreApplication::sendEvent(window, &resize);
            },
            [&] { dialog.OnExpose(); },
        };
        for (const auto& showAfresh : afresh) {
            const int draws = ledger.m_draws;
            showAfresh();
            dialog.Tick();
            dialog.Tick();
            QCOMPARE(ledger.m_draws, draws + 1);
        }

        // Running again, every tick draws.
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(!dialog.m_paused);
        const int draws = ledger.m_draws;
        for (int tick = 0; tick < 3; ++tick) {
            dialog.Tick();
        }
        QCOMPARE(ledger.m_draws, draws + 3);
    });
}

void CGameDlgTest::aTickWhileNoFrameIsWantedAdvancesTheGameWithoutDrawing() {
    CSession session;
    CLedger& ledger = session.m_ledger;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        dialog.Tick();
        session.PlaceBubbles(OneMovingBubble(dialog.m_playRect, 10));
        const int draws = ledger.m_draws;
        dialog.m_frameWanted = false;
        for (int tick = 0; tick < 3; ++tick) {
            session.m_clock.AdvanceMs(100);
            dialog.Tick();
        }
        QCOMPARE(ledger.m_draws, draws);
        QCOMPARE(dialog.m_game->m_bubbles[0].m_y, 297.0f);
        dialog.m_game->m_score = 40;
        dialog.Tick();
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik : 1-40-0 "));
        QCOMPARE(ledger.m_draws, draws);

        // Wanted again: the next tick draws the game as it is by then.
        dialog.m_frameWanted = true;
        ledger.m_events.clear();
        dialog.Tick();
        QCOMPARE(ledger.m_events, QStringList{"draw Zorvik : 1-40-0 "});
        // A pause that begins while no frame is wanted is drawn once the frame is wanted.
        dialog.m_frameWanted = false;
        window->setWindowState(Qt::WindowMinimized);
        dialog.Tick();
        QCOMPARE(ledger.m_events.size(), 1);
        dialog.m_frameWanted = true;
        dialog.Tick();
        dialog.Tick();
        QCOMPARE(ledger.m_events,
                 (QStringList{"draw Zorvik : 1-40-0 ", "draw Zorvik : 1-40-0 : PAUSED"}));
    });
}

void CGameDlgTest::ticksDrawAsOftenAsTheScreenShowsFramesWithTheGameAtThatMoment_data() {
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<int>("ticksPerFrame");
    QTest::newRow("100 Hz") << 100.0 << 1;
    QTest::newRow("99.9 Hz") << 99.9 << 1;
    QTest::newRow("144 Hz") << 144.0 << 1;
    QTest::newRow("60 Hz") << 60.0 << 2;
    QTest::newRow("50 Hz") << 50.0 << 2;
    QTest::newRow("75 Hz") << 75.0 << 2;
    QTest::newRow("30 Hz") << 30.0 << 4;
    // A screen that tells nothing of its rate is taken to be a common one.
    QTest::newRow("rate unknown") << 0.0 << 2;
}

// Where nothing paces frames, ticks draw the game, each frame showing it as that tick left it:
// as often as the screen can show a frame, on whole ticks, so that the frames are evenly spaced
// in game time; no timer of their own.
void CGameDlgTest::ticksDrawAsOftenAsTheScreenShowsFramesWithTheGameAtThatMoment() {
    QFETCH(double, refreshRate);
    QFETCH(int, ticksPerFrame);
    CSession session;
    session.m_dialog.m_refreshRate = refreshRate;
    session.m_clock.m_frequency = 1000;
    session.Play([&](QWidget*) {
        CTestGameDlg& dialog = session.m_dialog;
        QCOMPARE(dialog.m_timers, (QList<std::pair<int, int>>{{IDT_GAME, 10}}));
        const CFrameRun run = RunFrames(
            session, 1000,
            // The first tick draws, and every ticksPerFrame-th after it.
            [&](int ms) { return ms % 10 == 0 && (ms / 10 - 1) % ticksPerFrame == 0; }, [] {});
        QCOMPARE(run.ticks, 100);
        QCOMPARE(run.drawnAt.size(), 100 / ticksPerFrame);
        QCOMPARE(run.drawnAt, run.expected);
    });
}

// Where the compositor paces frames, each frame is drawn at its frame callback with the game
// advanced to that moment, and none in between; there is no frame timer.
void CGameDlgTest::pacedFramesComeAtTheCallbacksWithTheGameAtThatMoment() {
    CSession session;
    session.m_dialog.m_framesPaced = true;
    session.m_clock.m_frequency = 1000;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        QVERIFY(dialog.m_framesStarted);
        // A 60 Hz compositor's callbacks fall between the ticks, 16 or 17 ms apart.
        int callback = 1;
        const CFrameRun run = RunFrames(
            session, 500,
            [&](int ms) {
                if (ms != qRound(callback * 1000.0 / 60.0)) {
                    return false;
                }
                ++callback;
                return true;
            },
            [&] { dialog.Frame(); });
        QCOMPARE(run.ticks, 50);
        QCOMPARE(run.drawnAt.size(), 30);
        QCOMPARE(run.drawnAt, run.expected);

        // Paused, the compositor is asked for no frames; restored, it is again.
        window->setWindowState(Qt::WindowMinimized);
        QVERIFY(!dialog.m_framesStarted);
        const int draws = session.m_ledger.m_draws;
        dialog.Frame();
        QCOMPARE(session.m_ledger.m_draws, draws);
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(dialog.m_framesStarted);
    });
}

void CGameDlgTest::gameOverCoughsThreeTimesAndEndsWithTheScore_data() {
    // The last frame is drawn whether or not the windowing system wants one yet, by the tick
    // or the frame callback that finds the game over, also on a tick that would draw no frame.
    QTest::addColumn<bool>("frameWanted");
    QTest::addColumn<bool>("framesPaced");
    QTest::addColumn<bool>("atCallback");
    QTest::addColumn<double>("refreshRate");
    QTest::newRow("frame wanted") << true << false << false << 100.0;
    QTest::newRow("no frame wanted") << false << false << false << 100.0;
    QTest::newRow("on a tick between frames") << true << false << false << 30.0;
    QTest::newRow("frames paced, at a tick") << false << true << false << 100.0;
    QTest::newRow("frames paced, at a frame callback") << true << true << true << 100.0;
}

void CGameDlgTest::aScreenReaderReadsTheCaptionInWordsWithoutTheFocusLeavingTheButton() {
    // Read through Qt's accessibility interface, as the AT-SPI bridge reads it. The news of a
    // level and of the end reach a reader as announcements, which only a reader listening on
    // the accessibility bus receives (whole_ScreenReaderTest); the window's description stays
    // what the player reads on request.
    QStringList heard;
    QPointer<QWidget> shown;
    const auto hear = [&] {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shown.data());
        QVERIFY(window);
        const QString description = window->text(QAccessible::Description);
        if (heard.isEmpty() || heard.last() != description) {
            heard << description;
        }
    };
    CSession session;
    // The game over sequence waits between its coughs.
    session.m_clock.m_onSleep = [&](int) { hear(); };
    const int result = session.Play([&](QWidget* window) {
        shown = window;
        CTestGameDlg& dialog = session.m_dialog;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAccessibleInterface* described = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(described->role(), QAccessible::Dialog);
        QCOMPARE(described->text(QAccessible::Name), QStringLiteral("Zorvik: game"));
        QCOMPARE(described->text(QAccessible::Description),
                 QStringLiteral("Level 1, score 0, damage 0")); // from the window's opening
        QWidget* button = dialog.GetDlgItem(IDOK);
        QCOMPARE(QApplication::focusWidget(), button);
        dialog.m_game->m_level = 3; // a level reached
        dialog.m_game->m_score = 1455;
        dialog.m_game->m_damage = 30;
        dialog.Tick();
        hear();
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                 QString());
        window->setWindowState(Qt::WindowMinimized);
        dialog.Tick();
        hear();
        window->setWindowState(Qt::WindowNoState);
        dialog.Tick();
        hear();
        // One bubble wholly above the top edge escapes at the next tick and ends the game.
        const PlayRect& area = dialog.m_playRect;
        std::vector<CBubble> bubbles = OneMovingBubble(area, 0);
        bubbles[0] = StillBubble(200, float(area.top - 11), 10);
        session.PlaceBubbles(bubbles);
        dialog.m_game->m_damage = 99;
        dialog.Tick();
    });
    QCOMPARE(result, 1455);
    QCOMPARE(heard, (QStringList{
                        "Level 3, score 1455, damage 30",
                        "Level 3, score 1455, damage 30, paused",
                        "Level 3, score 1455, damage 30",
                        "Level 3, score 1455, damage 104",
                    }));
}

void CGameDlgTest::gameOverCoughsThreeTimesAndEndsWithTheScore() {
    QFETCH(bool, frameWanted);
    QFETCH(bool, framesPaced);
    QFETCH(bool, atCallback);
    QFETCH(double, refreshRate);
    CSession session;
    CLedger& ledger = session.m_ledger;
    session.m_dialog.m_framesPaced = framesPaced;
    session.m_dialog.m_refreshRate = refreshRate;
    const int result = session.Play([&](QWidget*) {
        CTestGameDlg& dialog = session.m_dialog;
        dialog.Tick();
        dialog.m_frameWanted = frameWanted;
        const PlayRect& area = dialog.m_playRect;
        // One bubble wholly above the top edge escapes at the next tick: damage 99 + 10 / 2.
        std::vector<CBubble> bubbles = OneMovingBubble(area, 0);
        bubbles[0] = StillBubble(203 + area.right / 2, float(area.top - 11), 10);
        session.PlaceBubbles(bubbles);
        dialog.m_game->m_damage = 99;
        dialog.m_game->m_score = 77;
        ledger.m_events.clear();
        if (atCallback) {
            dialog.Frame();
        } else {
            dialog.Tick();
        }
    });
    QCOMPARE(result, 77);
    // The escape's own cough, the last frame with the final caption, then the sequence.
    QVERIFY(!ledger.m_events.isEmpty());
    QVERIFY(ledger.m_events.takeFirst().endsWith(" x=203 z=0"));
    QCOMPARE(ledger.m_events, (QStringList{
                                  "draw Zorvik : 1-77-104 ",
                                  "play 2 x=0 z=0",
                                  "sleep 250",
                                  "play 3 x=0 z=0",
                                  "sleep 250",
                                  "play 4 x=0 z=0",
                                  "sleep 250",
                                  "sound released before the game",
                                  "renderer released after the game",
                              }));
    QCOMPARE(ledger.m_liveRenderers, 0);
    QCOMPARE(ledger.m_liveSoundPlayers, 0);
}

void CGameDlgTest::manyGamesHoldOnlyTheCurrentThreeObjects() {
    CSession session;
    CLedger& ledger = session.m_ledger;
    for (int game = 0; game < 20; ++game) {
        const int result = session.Play([&](QWidget* window) {
            CTestGameDlg& dialog = session.m_dialog;
            QCOMPARE(ledger.m_liveRenderers, 1);
            QCOMPARE(ledger.m_liveSoundPlayers, 1);
            QVERIFY(dialog.m_game);
            // A new game, not the last one again (which may well lie at the same address).
            QCOMPARE(dialog.m_game->m_score, 0);
            QVERIFY(!dialog.m_paused); // even after a game closed while minimised
            QVERIFY(dialog.m_game->m_bubbles.empty());
            dialog.Tick();
            dialog.m_game->m_score = game + 1;
            if (game % 2) {
                window->setWindowState(Qt::WindowMinimized);
                window->close();
            } else {
                QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
            }
        });
        QCOMPARE(result, game + 1);
        QCOMPARE(ledger.m_liveRenderers, 0);
        QCOMPARE(ledger.m_liveSoundPlayers, 0);
        QVERIFY(!session.m_dialog.m_game);
    }
}

void CGameDlgTest::frameIsOnScreenWhenShowFrameReturnsPixelForPixel() {
    // Run also with QT_SCALE_FACTOR=2: the frame's device pixels reach the screen one to one.
    CSession session;
    bool checked = false;
    session.Play([&](QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        CTestGameDlg& dialog = session.m_dialog;
        session.m_renderer->m_compose = [&](CRecordingRenderer& renderer) {
            const double ratio = renderer.Window()->DevicePixelRatio();
            const QRect area = ToQRect(renderer.Area());
            QImage frame(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(ratio);
            frame.fill(Qt::white);
            // A checkerboard of single device pixels blurs at once if anything scales it.
            const QRect device(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                               area.size() * ratio);
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x) {
                    frame.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
                }
            }
            renderer.Window()->ShowFrame(frame, area);
            // The window keeps the image itself, not a copy of it: the renderer draws the next
            // frame into another.
            QVERIFY(!frame.isDetached());

            // What the window system shows. (The offscreen platform hands back only the first
            // width x height device pixels of a scaled window; those are compared.)
            const QImage screen = window->screen()
                                      ->grabWindow(window->winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            const QRect compared = device & QRect(QPoint(0, 0), screen.size());
            QVERIFY(compared.width() >= 100 && compared.height() >= 100);
            int mismatches = 0;
            for (int y = compared.top(); y <= compared.bottom(); ++y) {
                for (int x = compared.left(); x <= compared.right(); ++x) {
                    mismatches += screen.pixel(x, y) != frame.pixel(x, y);
                }
            }
            QCOMPARE(mismatches, 0);
            // Outside the area the window's own ground stays.
            QVERIFY(screen.pixel(1, 1) != qRgb(255, 255, 255));
            checked = true;
        };
        dialog.Tick();
    });
    QVERIFY(checked);
}

QTEST_MAIN(CGameDlgTest)
#include "CGameDlgTest.moc"

void CGameDlgTest::rightToLeftMirrorsTheButtonButNeitherThePlayAreaNorTheClicks() {
    QRect leftToRightButton;
    {
        CSession session;
        session.Play(
            [&](QWidget*) { leftToRightButton = session.m_dialog.GetDlgItem(IDOK)->geometry(); });
    }
    const CScopedLanguage rightToLeft(QStringLiteral("ar_XB"));
    QVERIFY(rightToLeft.Loaded());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    CSession session;
    session.Play([&](QWidget* window) {
        CTestGameDlg& dialog = session.m_dialog;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        const QRect client = dialog.GetClientRect();
        const QRect button = dialog.GetDlgItem(IDOK)->geometry();
        // The button's box is mirrored within the window, as the reading direction has it.
        QCOMPARE(button,
                 QRect(client.width() - 1 - leftToRightButton.right(), leftToRightButton.top(),
                       leftToRightButton.width(), leftToRightButton.height()));
        // The play area and the clicks keep the game's own coordinates: x grows to the right.
        QCOMPARE(ToQRect(dialog.m_playRect), client.adjusted(5, 5, -5, -50));
        const QPoint point(dialog.m_playRect.left + 20, dialog.m_playRect.top + 40);
        session.PlaceBubbles({StillBubble(float(point.x()), float(point.y()), 10)});
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
        QCOMPARE(dialog.m_game->m_bursts.size(), size_t(1));
        QCOMPARE(dialog.m_game->m_bursts.front().m_x, point.x());
    });
}
