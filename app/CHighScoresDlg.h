#pragma once

#include "platform/CDialog.h"

#include <QIcon>

class CHighScores;
class QTreeWidget;

// The high-score list (template 130): every entry of the table, highest score first.
class CHighScoresDlg : public CDialog {
public:
    explicit CHighScoresDlg(const CHighScores* scores);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;    // Screen::MainMenu
    void OnClose() override; // Screen::Quit: the program ends
    // Escape stays the cancel command: IDCANCEL, Screen::HighScores, the list again.

private:
    const CHighScores* m_pScores; // the application's table; not owned
    QTreeWidget* m_scoreList = nullptr;
    QIcon m_hIcon;
};
