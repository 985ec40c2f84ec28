/*
 * Builds each dialog on the heap and passes ownership to the caller; CGameApp::RunScreens makes
 * all six once and reuses them.
 */
#include "app/CDialogFactory.h"

#include "app/CGameDlg.h"
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"

CDialogFactory::~CDialogFactory() = default;

std::unique_ptr<CMainMenuDlg> CDialogFactory::CreateMainMenu(const std::string* startDir) {
    return std::make_unique<CMainMenuDlg>(startDir);
}

// The dialog keeps the pointer and rereads the table at each showing, so `scores` must outlive it.
std::unique_ptr<CHighScoresDlg> CDialogFactory::CreateHighScores(const CHighScores* scores) {
    return std::make_unique<CHighScoresDlg>(scores);
}

std::unique_ptr<CNoHighScoreDlg> CDialogFactory::CreateNoHighScore() {
    return std::make_unique<CNoHighScoreDlg>();
}

std::unique_ptr<CNewHighScoreDlg> CDialogFactory::CreateNewHighScore(CHighScores* scores) {
    return std::make_unique<CNewHighScoreDlg>(scores);
}

// Starts without renderer or sound player: the flow assigns new ones before every game.
std::unique_ptr<CGameDlg> CDialogFactory::CreateGame() {
    return std::make_unique<CGameDlg>();
}

std::unique_ptr<COptionsDlg> CDialogFactory::CreateOptions(int* displayMode) {
    return std::make_unique<COptionsDlg>(displayMode);
}
