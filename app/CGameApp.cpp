#include "app/CGameApp.h"

#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "app/CScoresStore.h"
#include "app/Screen.h"
#include "platform/CInstanceLock.h"
#include "render/CreateRenderer.h"
#include "res/ProgramName.h"
#include "sound/CSoundPlayer.h"

#include <QFile>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

namespace {

// Named after the file it guards, and beside it.
constexpr const char* kLockSuffix = ".lock";

std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // A current directory that is gone: keep to relative paths rather than the root.
    return error ? std::string(".") : current.string();
}

} // namespace

CGameApp::CGameApp() : CGameApp(std::make_unique<CDialogFactory>()) {}

CGameApp::CGameApp(std::unique_ptr<CDialogFactory> dialogs) : m_dialogs(std::move(dialogs)) {}

CGameApp::~CGameApp() = default;

bool CGameApp::InitInstance() {
    m_startDir = CurrentDirectory();
    // A second copy in the same directory would save its own table over the first one's at
    // exit. Where no lock can be made (a read-only directory) the game plays on unguarded.
    const CInstanceLock lock(CScoresStore::Path(m_startDir) + kLockSuffix);
    if (lock.GetState() == CInstanceLock::State::HeldElsewhere) {
        ShowMessage(QStringLiteral("%1 is already running in the folder\n%2\n\nThis copy ends "
                                   "now, so that the other one keeps its scores.")
                        .arg(QString::fromUtf8(kProgramName),
                             QFile::decodeName(QByteArray::fromStdString(m_startDir))));
        return false;
    }
    LoadScores();
    RunScreens();
    SaveScores();
    return false;
}

void CGameApp::RunScreens() {
    const std::unique_ptr<CMainMenuDlg> mainMenu = m_dialogs->CreateMainMenu(&m_startDir);
    const std::unique_ptr<CHighScoresDlg> highScores = m_dialogs->CreateHighScores(&m_highScores);
    const std::unique_ptr<CNoHighScoreDlg> notEnough = m_dialogs->CreateNoHighScore();
    const std::unique_ptr<CNewHighScoreDlg> newHighScore =
        m_dialogs->CreateNewHighScore(&m_highScores);
    const std::unique_ptr<CGameDlg> game = m_dialogs->CreateGame();
    const std::unique_ptr<COptionsDlg> options = m_dialogs->CreateOptions(&m_displayMode);

    int state = Screen::MainMenu;
    int score = 0;
    while (state >= Screen::MainMenu && state <= Screen::Options) {
        switch (state) {
        case Screen::MainMenu:
            state = mainMenu->DoModal();
            break;
        case Screen::HighScores:
            state = highScores->DoModal();
            break;
        case Screen::NewGame:
            // A fresh renderer and sound player for every game, so changed options apply.
            game->m_renderer = CreateRenderer(m_displayMode);
            game->m_soundPlayer = new CSoundPlayer(m_soundOn);
            score = game->DoModal();
            state = Screen::JudgeScore;
            break;
        case Screen::JudgeScore:
            // A tie with the lowest entry is good enough.
            state = score < m_highScores.LowestScore() ? Screen::NotEnough : Screen::NewHighScore;
            break;
        case Screen::NotEnough:
            notEnough->m_score = score;
            state = notEnough->DoModal();
            break;
        case Screen::NewHighScore:
            newHighScore->m_score = score;
            state = newHighScore->DoModal();
            break;
        case Screen::Options:
            options->m_soundOn = m_soundOn;
            state = options->DoModal();
            m_soundOn = options->m_soundOn;
            break;
        }
    }
}

void CGameApp::LoadScores() {
    CScoresStore::LoadScores(m_startDir, m_displayMode, m_soundOn, m_highScores);
}

void CGameApp::SaveScores() {
    if (!CScoresStore::SaveScores(m_startDir, m_displayMode, m_soundOn, m_highScores)) {
        ShowSaveFailure(CScoresStore::Path(m_startDir));
    }
}

void CGameApp::ShowSaveFailure(const std::string& path) {
    ShowMessage(QFile::decodeName(QByteArray::fromStdString(path)));
}

void CGameApp::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramName), text, QMessageBox::Ok);
    // Paths are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
