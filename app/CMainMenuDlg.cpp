#include "app/CMainMenuDlg.h"

#include "app/Screen.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/resource.h"

#include <QDesktopServices>
#include <QFile>

namespace {

constexpr const char* kHelpPage = "help.htm";

void OpenWithDesktop(const QUrl& page) {
    // Hands the file to the desktop's viewer; no shell sees the path. Its outcome is not ours
    // to report: the menu stays either way.
    QDesktopServices::openUrl(page);
}

} // namespace

CMainMenuDlg::CMainMenuDlg(const std::string* startDir)
    : CDialog(FindDialogTemplate(IDD_MAIN_MENU)), m_hIcon(LoadIcon(IDI_APP)), m_pStartDir(startDir),
      m_openHelp(OpenWithDesktop) {}

void CMainMenuDlg::SetHelpOpener(HelpOpener opener) {
    m_openHelp = std::move(opener);
}

QUrl CMainMenuDlg::HelpPage() const {
    const std::string path = *m_pStartDir + "/" + kHelpPage;
    return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
}

void CMainMenuDlg::DoDataExchange() {}

bool CMainMenuDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    return true; // the focus goes to "New &Game"
}

void CMainMenuDlg::OnOK() {
    EndDialog(Screen::Quit);
}

void CMainMenuDlg::OnCancel() {
    EndDialog(Screen::Quit);
}

void CMainMenuDlg::OnClose() {
    EndDialog(Screen::Quit);
}

void CMainMenuDlg::OnCommand(int id) {
    switch (id) {
    case IDC_NEW_GAME:
        OnNewGame();
        break;
    case IDC_HIGH_SCORES:
        OnHighScores();
        break;
    case IDC_OPTIONS:
        OnOptions();
        break;
    case IDC_INSTRUCTIONS:
        OnInstructions();
        break;
    default:
        CDialog::OnCommand(id);
        break;
    }
}

void CMainMenuDlg::OnNewGame() {
    EndDialog(Screen::NewGame);
}

void CMainMenuDlg::OnHighScores() {
    EndDialog(Screen::HighScores);
}

void CMainMenuDlg::OnOptions() {
    EndDialog(Screen::Options);
}

void CMainMenuDlg::OnInstructions() {
    if (m_openHelp) {
        m_openHelp(HelpPage());
    }
}
