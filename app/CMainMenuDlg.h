#pragma once

#include "platform/CDialog.h"

#include <QIcon>
#include <QUrl>
#include <functional>
#include <string>

// The main menu (template 102): starts a game, shows the high scores or the options, opens the
// help page, or quits.
class CMainMenuDlg : public CDialog {
public:
    // How the help page is opened; the desktop's associated viewer unless replaced. False when
    // nothing could be started to show it; `failedLater` is called when what was started says
    // later that it could not show the page.
    using HelpOpener =
        std::function<bool(const QUrl& page, const std::function<void()>& failedLater)>;

    // `startDir` is the application's start directory, in the system's file-name encoding.
    explicit CMainMenuDlg(const std::string* startDir);

    void SetHelpOpener(HelpOpener opener);
    // The help page in the start directory: "help.<language>.htm" in the language the program
    // speaks where there is one, else "help.htm".
    QUrl HelpPage() const;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;     // "E&xit": Screen::Quit
    void OnCancel() override; // Escape: Screen::Quit
    void OnClose() override;  // Screen::Quit
    void OnCommand(int id) override;

private:
    void OnNewGame();
    void OnHighScores();
    void OnOptions();
    void OnInstructions();
    // The help page could not be shown: says so, with its path, over the menu. Told late, only
    // while the showing that asked for the page lasts.
    void ShowHelpFailure(const QUrl& page);

    QIcon m_hIcon;
    const std::string* m_pStartDir; // not owned
    HelpOpener m_openHelp;
};
