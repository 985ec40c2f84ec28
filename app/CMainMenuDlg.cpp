#include "app/CMainMenuDlg.h"

#include "app/Screen.h"
#include "platform/DialogTemplate.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/resource.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>

namespace {

constexpr const char* kHelpPage = "help.htm";

void OpenWithDesktop(const QUrl& page) {
    // Hands the file to the desktop's viewer; no shell sees the path. Its outcome is not ours
    // to report: the menu stays either way.
    QDesktopServices::openUrl(page);
}

// The title picture's box in the template, in dialog units.
QRect TitleBox() {
    if (const DialogTemplate* menu = FindDialogTemplate(IDD_MAIN_MENU)) {
        for (const DialogItem& item : menu->items) {
            if (item.kind == DialogItemKind::Picture) {
                return QRect(item.x, item.y, item.cx, item.cy);
            }
        }
    }
    return QRect();
}

} // namespace

CMainMenuDlg::CMainMenuDlg(const std::string* startDir)
    : CDialog(IDD_MAIN_MENU), m_hIcon(LoadIcon(IDI_APP)), m_pStartDir(startDir),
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
    FitTitlePicture();
    return true; // the focus goes to "New &Game"
}

void CMainMenuDlg::FitTitlePicture() {
    // The box was drawn for a font whose dialog units make it as large as the bitmap. With
    // other fonts the bitmap keeps its size, centred in the box; the picture control shrinks it
    // only if the box is smaller: scaling a 16-colour picture up would only blur it.
    const QRect box = MapDialogRect(TitleBox());
    for (QLabel* label : GetWindow()->findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) {
            continue;
        }
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(box);
    }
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
