#pragma once

#include "platform/CDialog.h"

#include <QIcon>

// The notice that a final score is too low for the table (template 131).
class CNoHighScoreDlg : public CDialog {
public:
    CNoHighScoreDlg();

    int m_score = 0; // the final score; set by the flow before each showing

protected:
    bool OnInitDialog() override;
    void OnOK() override;    // "Continue": Screen::MainMenu
    void OnClose() override; // Screen::MainMenu
    // Escape stays the cancel command: IDCANCEL, Screen::HighScores.

private:
    QIcon m_hIcon;
};
