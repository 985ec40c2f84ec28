#include "app/CNoHighScoreDlg.h"

#include "app/Screen.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"

CNoHighScoreDlg::CNoHighScoreDlg()
    : CDialog(FindDialogTemplate(IDD_NOT_ENOUGH)), m_hIcon(LoadIcon(IDI_APP)) {}

bool CNoHighScoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    SetDlgItemText(IDC_MESSAGE, FormatResourceString(IDS_NOT_ENOUGH, m_score));
    return true; // the focus goes to "Continue"
}

void CNoHighScoreDlg::OnOK() {
    EndDialog(Screen::MainMenu);
}

void CNoHighScoreDlg::OnClose() {
    EndDialog(Screen::MainMenu);
}
