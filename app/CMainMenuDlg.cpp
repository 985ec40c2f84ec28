#include "app/CMainMenuDlg.h"

#include "app/Screen.h"
#include "app/Translations.h"
#include "platform/DesktopOpener.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/ProgramName.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

CMainMenuDlg::CMainMenuDlg(const std::string* startDir)
    : CDialog(FindDialogTemplate(IDD_MAIN_MENU)), m_hIcon(LoadIcon(IDI_APP)), m_pStartDir(startDir),
      m_openHelp(OpenWithDesktop) {}

void CMainMenuDlg::SetHelpOpener(HelpOpener opener) {
    m_openHelp = std::move(opener);
}

QUrl CMainMenuDlg::HelpPage() const {
    const QString dir = QFile::decodeName(QByteArray::fromStdString(*m_pStartDir));
    // The page in the language the program speaks, where there is one.
    const QString own = dir + u'/' + Translations::HelpPageName(Translations::Current());
    if (QFile::exists(own)) {
        return QUrl::fromLocalFile(own);
    }
    return QUrl::fromLocalFile(dir + u'/' + Translations::HelpPageName(QString()));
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
    const QUrl page = HelpPage();
    // A window of this showing still there means this menu is too: it owns the window.
    const QPointer<QWidget> window = GetWindow();
    const auto failedLater = [this, window, page] {
        if (window && window->isVisible()) {
            ShowHelpFailure(page);
        }
    };
    if (m_openHelp && !m_openHelp(page, failedLater)) {
        ShowHelpFailure(page);
    }
}

void CMainMenuDlg::ShowHelpFailure(const QUrl& page) {
    // Without a browser or xdg-open nothing else would show that the button did anything.
    QMessageBox box(
        QMessageBox::Warning, QString::fromUtf8(kProgramName),
        //: Message box; %1 is the help page's file.
        QCoreApplication::translate("Messages", "The help page could not be opened:\n%1")
            .arg(QDir::toNativeSeparators(page.toLocalFile())),
        QMessageBox::Ok, GetWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
