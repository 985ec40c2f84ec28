#pragma once

#include "platform/CDialog.h"

#include <QIcon>

class CHighScores;

// The name entry for a new high score (template 132): OK puts the name and the score into the
// table, in place of its lowest entry once the table is full.
class CNewHighScoreDlg : public CDialog {
public:
    explicit CNewHighScoreDlg(CHighScores* scores);

    int m_score = 0; // the final score; set by the flow before each showing

protected:
    bool OnInitDialog() override;
    void OnOK() override;    // adds the entry; Screen::HighScores
    void OnClose() override; // nothing added; Screen::MainMenu
    // The player did not choose to leave: the name as typed so far goes in, as with OK.
    void OnEndSession() override;
    // Escape stays the cancel command: IDCANCEL, Screen::HighScores, nothing added.

private:
    CHighScores* m_pScores; // the application's table; not owned
    QIcon m_hIcon;
};
