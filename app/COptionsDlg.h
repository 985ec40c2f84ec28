#pragma once

#include "platform/CDialog.h"

// The options (template 144): the display mode and the sound flag for the next game.
class COptionsDlg : public CDialog {
public:
    // `displayMode` is the application's; OK stores the chosen mode into it.
    explicit COptionsDlg(int* displayMode);

    // The sound flag: a copy set by the flow before each showing, read back after it.
    int m_soundOn = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override; // stores both; Screen::MainMenu
    // Escape and a close request stay the cancel command: Screen::HighScores, nothing stored.

private:
    int* m_pDisplayMode; // not owned
};
