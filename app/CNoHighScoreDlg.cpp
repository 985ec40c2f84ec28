#include "app/CNoHighScoreDlg.h"

#include "app/Screen.h"
#include "platform/ScreenReader.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <QWidget>

CNoHighScoreDlg::CNoHighScoreDlg()
    : CDialog(FindDialogTemplate(IDD_NOT_ENOUGH)), m_hIcon(LoadIcon(IDI_APP)) {}

bool CNoHighScoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    const QString message = FormatResourceString(IDS_NOT_ENOUGH, m_score);
    SetDlgItemText(IDC_MESSAGE, message);
    // The message has no tab stop: it is said as the window opens.
    if (QWidget* window = GetWindow()) {
        ScreenReader::DescribeWindow(*window, message);
    }
    return true; // the focus goes to "Continue"
}

void CNoHighScoreDlg::OnOK() {
    EndDialog(Screen::MainMenu);
}

void CNoHighScoreDlg::OnClose() {
    EndDialog(Screen::MainMenu);
}
