// The game window through 200 short games in a row on the X server, as the screen flow plays
// them: a new renderer and a new sound player (sound on) for each game, a pop, the exit button.
// Whatever a game takes is given back: the same widgets and windows after game 200 as after
// game 10, and no more resident memory. LeakSanitizer (the sanitizer build) or valgrind finds
// the leaks that do not grow the process.
#include "app/CGameDlg.h"
#include "game/CGame.h"
#include "render/CreateRenderer.h"
#include "render/DisplayMode.h"
#include "res/resource.h"
#include "sound/CSoundPlayer.h"
#include "tests/fakes/CSteppedGameDlg.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr int kGames = 200;
constexpr int kBaselineGame = 10;

// Linux only: the resident set of this process in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The sanitizers and valgrind keep freed memory in quarantine, so resident memory says nothing
// there; they look for the leaks themselves.
bool MeasuresMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return !qgetenv("LD_PRELOAD").contains("vgpreload");
#endif
}

// The game window on its real 10 ms timer, played in two ticks: the bubble placed in the middle
// of the play area is clicked after the first, and the exit button pressed after the second,
// which draws the burst.
class CScriptedGameDlg : public CSteppedGameDlg {
public:
    int DoModal() override {
        m_ticks = 0;
        m_soundReady = false;
        return CSteppedGameDlg::DoModal();
    }

    bool m_soundReady = false;

protected:
    void OnTimer(int timerId) override {
        CSteppedGameDlg::OnTimer(timerId);
        if (timerId != IDT_GAME || !m_game) {
            return;
        }
        ++m_ticks;
        if (m_ticks == 1) {
            m_soundReady = m_soundPlayer && m_soundPlayer->GetState() == CSoundPlayer::State::Ready;
            const QPoint centre = PlaceBubble();
            QTimer::singleShot(0, GetWindow(), [this, centre] {
                QTest::mouseClick(GetWindow(), Qt::LeftButton, {}, centre);
            });
        } else if (m_ticks == 2) {
            QTimer::singleShot(0, GetWindow(), [this] {
                if (QWidget* exit = GetDlgItem(IDOK)) {
                    QTest::mouseClick(exit, Qt::LeftButton);
                }
            });
        }
    }

private:
    int m_ticks = 0;
};

struct Snapshot {
    long residentKiB = 0;
    qsizetype widgets = 0;
    qsizetype windows = 0;
};

Snapshot TakeSnapshot() {
    // Windows and widgets that Qt deletes later go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The allocator's free pages go back to the system first, so that the figure counts memory
    // in use: glibc's mmap threshold slides, and whether a freed frame buffer still sits in the
    // heap or was unmapped otherwise depends on the order of frees, by up to 2 MiB.
    malloc_trim(0);
    return {ResidentKiB(), QApplication::allWidgets().size(), QGuiApplication::allWindows().size()};
}

} // namespace

class GameWindowLeakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The effects are loaded from "audio" under the current directory.
        QVERIFY(QDir::setCurrent(ZORVIK_STAGE_DIR));
    }

    void gamesInARowGiveBackWhatTheyTake_data() {
        QTest::addColumn<int>("displayMode");
        QTest::newRow("Software") << DisplayMode::Software;
        QTest::newRow("Open GL") << DisplayMode::OpenGL;
    }

    void gamesInARowGiveBackWhatTheyTake() {
        QFETCH(int, displayMode);
        CScriptedGameDlg dialog;
        Snapshot baseline;
        int soundless = 0;
        int wrongScores = 0;
        for (int game = 1; game <= kGames; ++game) {
            dialog.m_renderer = CreateRenderer(displayMode);
            dialog.m_soundPlayer = new CSoundPlayer(1);
            wrongScores += dialog.DoModal() != CSteppedGameDlg::kPopScore;
            soundless += !dialog.m_soundReady;
            if (game == kBaselineGame) {
                baseline = TakeSnapshot();
            }
        }
        const Snapshot last = TakeSnapshot();
        qInfo("VmRSS after game %d: %ld KiB, after game %d: %ld KiB (%+ld KiB)", kBaselineGame,
              baseline.residentKiB, kGames, last.residentKiB,
              last.residentKiB - baseline.residentKiB);

        QCOMPARE(wrongScores, 0);
        QCOMPARE(soundless, 0);
        QCOMPARE(last.widgets, baseline.widgets);
        QCOMPARE(last.windows, baseline.windows);
        QVERIFY(baseline.residentKiB > 0);
        if (MeasuresMemory()) {
            QVERIFY2(last.residentKiB - baseline.residentKiB <= 1024,
                     "resident memory grew by more than 1 MiB");
        }
    }
};

QTEST_MAIN(GameWindowLeakTest)
#include "GameWindowLeakTest.moc"
