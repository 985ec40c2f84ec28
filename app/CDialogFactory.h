#pragma once

#include <memory>
#include <string>

class CGameDlg;
class CHighScores;
class CHighScoresDlg;
class CMainMenuDlg;
class CNewHighScoreDlg;
class CNoHighScoreDlg;
class COptionsDlg;

// Makes the six dialogs of the screen flow, each given what the flow hands it once. The
// program uses this one; tests derive from it to script what the dialogs return.
class CDialogFactory {
public:
    virtual ~CDialogFactory();

    virtual std::unique_ptr<CMainMenuDlg> CreateMainMenu(const std::string* startDir);
    virtual std::unique_ptr<CHighScoresDlg> CreateHighScores(const CHighScores* scores);
    virtual std::unique_ptr<CNoHighScoreDlg> CreateNoHighScore();
    virtual std::unique_ptr<CNewHighScoreDlg> CreateNewHighScore(CHighScores* scores);
    virtual std::unique_ptr<CGameDlg> CreateGame();
    virtual std::unique_ptr<COptionsDlg> CreateOptions(int* displayMode);
};
