#include "app/CNewHighScoreDlg.h"

#include "app/NameText.h"
#include "app/Screen.h"
#include "platform/ScreenReader.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "scores/CHighScores.h"

#include <QWidget>

CNewHighScoreDlg::CNewHighScoreDlg(CHighScores* scores)
    : CDialog(FindDialogTemplate(IDD_NEW_HIGH_SCORE)), m_pScores(scores),
      m_hIcon(LoadIcon(IDI_APP)) {}

bool CNewHighScoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    const QString message = FormatResourceString(IDS_NEW_HIGH_SCORE, m_score);
    SetDlgItemText(IDC_MESSAGE, message);
    // Said whole as the window opens; Tab to the message reads it a line at a time.
    if (QWidget* window = GetWindow()) {
        ScreenReader::DescribeWindow(*window, message);
    }
    // A screen reader names the field after the message's last line, its prompt.
    if (QWidget* name = GetDlgItem(IDC_NAME)) {
        name->setAccessibleName(
            message.section(QStringLiteral("\r\n"), -1, -1, QString::SectionSkipEmpty).trimmed());
    }
    return true; // the focus goes to the (fresh, empty) name field
}

void CNewHighScoreDlg::OnOK() {
    // The name as typed: no trimming, empty allowed.
    m_pScores->Add(NameFromTyped(GetDlgItemText(IDC_NAME)), m_score);
    m_pScores->Sort();
    m_pScores->RemoveLowest();
    EndDialog(Screen::HighScores);
}

void CNewHighScoreDlg::OnClose() {
    EndDialog(Screen::MainMenu);
}
