// Shows the game window alone, as the screen flow does for a new game: the software renderer,
// sound on. For trying the window by hand; prints the final score when the game ends.

#include "app/CGameDlg.h"
#include "render/CreateRenderer.h"
#include "render/DisplayMode.h"
#include "res/StartDir.h"
#include "sound/CSoundPlayer.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The sound player reads the effects under the current directory; the stage has them.
    if (!QDir(QString::fromUtf8(StartDir::kAudio)).exists()) {
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
    CGameDlg game;
    game.m_renderer = CreateRenderer(DisplayMode::Software);
    game.m_soundPlayer = new CSoundPlayer(1);
    const int score = game.DoModal();
    std::printf("score %d\n", score);
    return 0;
}
