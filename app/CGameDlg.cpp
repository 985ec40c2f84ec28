#include "app/CGameDlg.h"

#include "app/GameLayout.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "platform/CSteadyClock.h"
#include "platform/ScreenReader.h"
#include "render/CRenderer.h"
#include "res/DialogTemplates.h"
#include "res/ProgramName.h"
#include "res/resource.h"
#include "sound/CSoundPlayer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTickPeriodMs = 10;
constexpr int kCoughGapMs = 250;
// The most one tick may advance the game. A longer gap is the machine's, not the player's (a
// suspend, a debugger, swapping, a frozen compositor): it counts as a pause, not as play.
constexpr std::int64_t kMaxTickMs = 100;
// What a screen that says nothing believable of its rate is taken to show.
constexpr double kCommonRefreshRate = 60.0;

// Where nothing says when a frame is wanted, every how many ticks one is drawn: as often as the
// screen can show one (at 60 Hz every other tick), on whole ticks, so that the frames are
// evenly spaced in game time and cost no wakeup of their own. (A timer at the screen's rate
// would wake the program 60 times a second more; drawing on the ticks nearest to it would
// space the frames 20, 20, 10 ms apart.) A rate a hair below a whole number of ticks, as
// screens report them (99.9 Hz), counts as that number.
int TicksPerFrame(double refreshRate) {
    if (!(refreshRate >= 1.0 && refreshRate <= 1000.0)) {
        refreshRate = kCommonRefreshRate;
    }
    const double ticks = 1000.0 / refreshRate / kTickPeriodMs;
    return std::max(1, static_cast<int>(std::ceil(ticks - 0.01)));
}

// The caption in words, for a screen reader.
QString Description(const CGame& game, bool paused) {
    //: What a screen reader says of the game as it goes on, the caption in words.
    QString words = QCoreApplication::translate("GameWindow", "Level %1, score %2, damage %3")
                        .arg(game.m_level)
                        .arg(game.m_score)
                        .arg(game.m_damage);
    if (paused) {
        //: Added to the screen reader's words while the window is minimised.
        words += QCoreApplication::translate("GameWindow", ", paused");
    }
    return words;
}

} // namespace

CGameDlg::CGameDlg()
    : CDialog(FindDialogTemplate(IDD_GAME)), m_ownClock(std::make_unique<CSteadyClock>()),
      m_clock(m_ownClock.get()) {}

CGameDlg::CGameDlg(CHighResClock& clock) : CDialog(FindDialogTemplate(IDD_GAME)), m_clock(&clock) {}

CGameDlg::~CGameDlg() {
    ReleaseGame();
}

int CGameDlg::DoModal() {
    const int result = CDialog::DoModal();
    // Every way out of a game releases the three objects itself; this catches a loop that
    // ended some other way, or a window that never opened.
    ReleaseGame();
    m_frame = QImage();
    return result;
}

double CGameDlg::DevicePixelRatio() const {
    const QWidget* window = GetWindow();
    return window ? window->devicePixelRatioF() : 1.0;
}

void CGameDlg::ShowFrame(const QImage& frame, const QRect& area) {
    // Kept as it is, with no copy: the renderer draws its next frame into another image. Frames
    // after the first may show only the part that changes; the window paints all that frames
    // of one size and scale have covered.
    const bool anew = frame.size() != m_frame.size() || frame.format() != m_frame.format() ||
                      frame.devicePixelRatio() != m_frame.devicePixelRatio();
    m_frame = frame;
    m_frameArea = anew ? area : m_frameArea.united(area);
    // At once, so that the frame is on screen when the renderer's Draw returns.
    RepaintClient(area);
}

QWidget* CGameDlg::Widget() {
    return GetWindow();
}

void CGameDlg::DoDataExchange() {}

bool CGameDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    m_countFrequency = m_clock->Frequency();
    m_lastCount = m_clock->Counter();

    const QRect client = GetClientRect();
    m_playRect.left = client.left() + GameLayout::kPlayMargin;
    m_playRect.top = client.top() + GameLayout::kPlayMargin;
    m_playRect.right = client.left() + client.width() - GameLayout::kPlayMargin;
    m_playRect.bottom = client.top() + client.height() - GameLayout::kButtonBand;

    auto* rules = new CGameRules();
    if (m_soundPlayer) {
        m_soundPlayer->Init(this);
    }
    m_game = new CGame(&m_playRect, rules);
    m_game->m_sound = m_soundPlayer;
    // A renderer may show its first frame from Init, before the window appears.
    m_frame = QImage();
    m_frameArea = QRect();
    if (m_renderer) {
        m_renderer->Init(this, &m_playRect, m_game);
    }
    m_paused = false;
    m_stillDrawn = false;
    m_announcedLevel = m_game->m_level; // the window's description says the first
    if (QWidget* window = GetWindow()) {
        ScreenReader::DescribeQuietly(*window, Description(*m_game, m_paused));
    }
    m_caption.clear(); // the window starts from the template's caption
    m_ticksPerFrame = TicksPerFrame(RefreshRate());
    SetTimer(IDT_GAME, kTickPeriodMs);
    StartDrawing(); // the first tick draws
    return true;
}

void CGameDlg::OnCommand(int id) {
    // Escape ends the game like the button, with the score: the flow takes any result as one.
    if (id == IDOK || id == IDCANCEL) {
        OnExitGame();
        return;
    }
    CDialog::OnCommand(id);
}

void CGameDlg::OnClose() {
    OnExitGame();
}

void CGameDlg::OnExitGame() {
    EndGame();
}

void CGameDlg::OnTimer(int timerId) {
    if (timerId != IDT_GAME || !m_game) {
        CDialog::OnTimer(timerId);
        return;
    }
    Advance();
    ++m_ticksSinceFrame;
    // The last frame of a game is drawn at once, before the coughs; the paused picture once,
    // when the windowing system wants a frame. Where the compositor paces frames, the running
    // game is drawn at its frame callbacks, elsewhere on every few ticks.
    const bool due =
        m_paused ? !m_stillDrawn : !FramesPaced() && m_ticksSinceFrame >= m_ticksPerFrame;
    if (m_game->m_gameOver) {
        Finish();
    } else if (due && m_renderer && FrameWanted()) {
        m_renderer->Draw();
        m_stillDrawn = m_paused;
        m_ticksSinceFrame = 0;
    }
    CDialog::OnTimer(timerId);
}

void CGameDlg::OnFrame() {
    if (m_game && !m_paused) {
        DrawMoment();
    }
}

void CGameDlg::DrawMoment() {
    Advance();
    if (m_game->m_gameOver) {
        Finish();
        return;
    }
    if (m_renderer) {
        m_renderer->Draw();
    }
}

void CGameDlg::Advance() {
    // Measured while paused too, so that the pause never reaches the game.
    const int ms = ElapsedMs();
    if (!m_paused) {
        m_game->Tick(ms);
    }
    if (m_game->m_level != m_announcedLevel) {
        AnnounceLevel();
    }
    //: The end of the window's caption while the game is paused, after its level, score and
    //: damage.
    const QString pausedMark =
        m_paused ? QCoreApplication::translate("GameWindow", ": PAUSED") : QString();
    const QString caption = QString::asprintf("%s : %d-%d-%d ", kProgramName, m_game->m_level,
                                              m_game->m_score, m_game->m_damage) +
                            pausedMark;
    // Most ticks change nothing in it; only a new text reaches the window.
    if (caption != m_caption) {
        SetWindowText(caption);
        m_caption = caption;
        // For a screen reader to read when the player asks, not to speak at every change.
        if (QWidget* window = GetWindow()) {
            ScreenReader::DescribeQuietly(*window, Description(*m_game, m_paused));
        }
    }
}

void CGameDlg::Finish() {
    StopDrawing();
    if (m_renderer) {
        m_renderer->Draw();
    }
    AnnounceGameOver();
    PlayGameOver();
    EndGame();
}

void CGameDlg::StartDrawing() {
    // The first tick after the pause draws where ticks do.
    m_ticksSinceFrame = m_ticksPerFrame;
    if (FramesPaced()) {
        StartFrames();
    }
}

void CGameDlg::StopDrawing() {
    if (FramesPaced()) {
        StopFrames();
    }
}

void CGameDlg::OnLButtonDown(int x, int y) {
    const bool inside = x >= m_playRect.left && x < m_playRect.right && y >= m_playRect.top &&
                        y < m_playRect.bottom;
    if (!m_paused && inside && m_game) {
        m_game->Click(x, y);
    }
    CDialog::OnLButtonDown(x, y);
}

void CGameDlg::OnSize(int sizeType, int width, int height) {
    CDialog::OnSize(sizeType, width, height);
    const bool wasPaused = m_paused;
    if (sizeType == kSizeMinimized) {
        m_paused = true;
    } else if (sizeType == kSizeRestored) {
        m_paused = false;
    }
    // No frames while paused: nothing moves, and the window is not shown.
    if (m_game && m_paused != wasPaused) {
        if (m_paused) {
            StopDrawing();
        } else {
            StartDrawing();
        }
    }
    // The paused picture, with its caption, is drawn at the next tick.
    m_stillDrawn = false;
}

void CGameDlg::OnExpose() {
    m_stillDrawn = false;
}

void CGameDlg::OnPaint(QPainter& painter) {
    if (m_frame.isNull() || m_frameArea.isEmpty()) {
        return;
    }
    // The frame holds device pixels; drawn at logical coordinates they map one to one.
    const double ratio = m_frame.devicePixelRatio();
    const QRectF source(m_frameArea.x() * ratio, m_frameArea.y() * ratio,
                        m_frameArea.width() * ratio, m_frameArea.height() * ratio);
    painter.drawImage(QRectF(m_frameArea), m_frame, source);
}

int CGameDlg::ElapsedMs() {
    const std::int64_t now = m_clock->Counter();
    // The fraction of a millisecond, and the time between the two readings, are dropped.
    const std::int64_t ms =
        m_countFrequency > 0 ? ((now - m_lastCount) * 1000) / m_countFrequency : 0;
    m_lastCount = m_clock->Counter();
    return static_cast<int>(std::min(ms, kMaxTickMs));
}

void CGameDlg::AnnounceLevel() {
    m_announcedLevel = m_game->m_level;
    if (QWidget* window = GetWindow()) {
        //: What a screen reader says once when the game reaches a new level.
        ScreenReader::Announce(
            *window, QCoreApplication::translate("GameWindow", "Level %1").arg(m_announcedLevel));
    }
}

void CGameDlg::AnnounceGameOver() {
    QWidget* window = GetWindow();
    if (!window) {
        return;
    }
    //: What a screen reader says when the game ends.
    ScreenReader::Announce(
        *window,
        QCoreApplication::translate("GameWindow", "Game over, score %1").arg(m_game->m_score));
}

void CGameDlg::PlayGameOver() {
    // The window stays unresponsive meanwhile; the coughs sound on the audio system's threads.
    for (SoundCue cough : {SoundCue::Cough1, SoundCue::Cough2, SoundCue::Cough3}) {
        if (m_soundPlayer) {
            m_soundPlayer->Play(cough, 0.0f, 0.0f);
        }
        m_clock->Sleep(kCoughGapMs);
    }
}

void CGameDlg::EndGame() {
    if (!m_game) {
        return;
    }
    EndDialog(m_game->m_score);
    ReleaseGame();
}

void CGameDlg::ReleaseGame() {
    delete m_soundPlayer;
    m_soundPlayer = nullptr;
    delete m_game;
    m_game = nullptr;
    delete m_renderer;
    m_renderer = nullptr;
}
