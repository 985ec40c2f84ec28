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
    void OnPaint(QPainter& painter) override;
    // Escape stays the cancel command: IDCANCEL, Screen::HighScores, the list again.

private:
    // Row and heading heights that let a full table show whole in the box; returns the rows'.
    int FitRows();
    // The score column as wide as the widest score needs, the name column the rest.
    void SizeColumns();

    const CHighScores* m_pScores; // the application's table; not owned
    QTreeWidget* m_scoreList = nullptr;
    int m_frameWidth = 0; // of the list's frame, which the dialog draws
    QIcon m_hIcon;
};
