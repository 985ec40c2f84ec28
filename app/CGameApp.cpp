#include "app/CGameApp.h"

#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "app/Screen.h"
#include "platform/CQuitSignals.h"
#include "render/CreateRenderer.h"
#include "res/ProgramName.h"
#include "res/StartDir.h"
#include "scores/CScoresFile.h"
#include "scores/CScoresStore.h"
#include "sound/CSoundPlayer.h"
#include "system/CInstanceLock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The mixer lists the game's sound under the name and icon its windows have.
SoundStreamName StreamName() {
    return {QGuiApplication::applicationDisplayName().toStdString(),
            QGuiApplication::desktopFileName().toStdString()};
}

std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // A current directory that is gone: keep to relative paths rather than the root.
    return error ? std::string(".") : current.string();
}

QString FromLocal(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

CGameApp::CGameApp() : CGameApp(std::make_unique<CDialogFactory>()) {}

CGameApp::CGameApp(std::unique_ptr<CDialogFactory> dialogs) : m_dialogs(std::move(dialogs)) {}

CGameApp::~CGameApp() = default;

bool CGameApp::InitInstance() {
    m_startDir = CurrentDirectory();
    // A second copy on the same file would save its own table over the first one's at exit.
    // Where no lock can be made (a read-only directory) the game plays on unguarded.
    const std::string lockPath = CScoresStore::LockPath(m_startDir);
    const CInstanceLock lock(lockPath, StartDir::kCommand);
    // From here on the end of a session ends the program as its close request would.
    const CQuitSignals quitSignals([this] { Quit(); });
    const QMetaObject::Connection commitData =
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                         [this](QSessionManager& manager) { OnCommitData(manager); });
    if (const QString refusal = LockRefusal(lock, lockPath); !refusal.isEmpty()) {
        ShowMessage(refusal);
        QObject::disconnect(commitData);
        return false;
    }
    LoadScores();
    m_loaded = true;
    RunScreens();
    SaveScores();
    QObject::disconnect(commitData);
    m_loaded = false;
    return false;
}

QString CGameApp::LockRefusal(const CInstanceLock& lock, const std::string& lockPath) const {
    const QString name = QString::fromUtf8(kProgramName);
    const QString dir = FromLocal(m_startDir);
    const QString file = FromLocal(lockPath);
    switch (lock.GetState()) {
    case CInstanceLock::State::HeldElsewhere:
        //: Message box at start; %1 the program's name, %2 the folder, %3 the lock's file.
        return QCoreApplication::translate("Messages",
                                           "%1 is already running in the folder\n%2\n\nThis copy "
                                           "ends now, so that the other one keeps its "
                                           "scores.\n\nIts lock is the file\n%3")
            .arg(name, dir, file);
    case CInstanceLock::State::OtherHost:
        //: Message box at start; %1 the program's name, %2 the folder, %3 the other
        //: computer's name, %4 the lock's file.
        return QCoreApplication::translate("Messages",
                                           "%1 may be running in the folder\n%2\non the computer "
                                           "\"%3\".\n\nThis copy ends now, so that the other "
                                           "one keeps its scores. If no copy runs there, delete "
                                           "the file\n%4")
            .arg(name, dir, FromLocal(lock.GetHost()), file);
    case CInstanceLock::State::NotAFile:
        //: Message box at start; %1 the program's name, %2 the folder, %3 the lock's name.
        return QCoreApplication::translate("Messages",
                                           "%1 cannot lock the folder\n%2\nbecause something "
                                           "other than a plain file of its own has the name of "
                                           "its lock:\n%3\n\nThis copy ends now. Remove or "
                                           "rename that to play here.")
            .arg(name, dir, file);
    case CInstanceLock::State::Held:
    case CInstanceLock::State::Unavailable:
        break;
    }
    return QString();
}

void CGameApp::Quit() {
    m_quitting = true;
    // Every window stacked answers, the top one first: a message box goes, a game ends, a
    // dialog names its next screen; the flow then sees m_quitting and ends.
    CDialog::EndSession();
}

void CGameApp::OnCommitData(QSessionManager& manager) {
    // The session may end without asking again: what is held goes to disk now.
    if (!m_loaded) {
        return;
    }
    if (!WriteScores()) {
        // The box only where the session grants the time to answer it.
        const bool interact = manager.allowsInteraction();
        ReportSaveFailure(interact);
        if (interact) {
            manager.release();
        }
    }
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
    while (!m_quitting && state >= Screen::MainMenu && state <= Screen::Options) {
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
            game->m_soundPlayer = new CSoundPlayer(m_soundOn, StreamName());
            score = game->DoModal();
            // A game cut short by the end of the session is left unjudged.
            state = m_quitting ? Screen::Quit : Screen::JudgeScore;
            break;
        case Screen::JudgeScore:
            // A tie with the lowest entry is good enough.
            state = score < m_highScores.LowestScore() ? Screen::NotEnough : Screen::NewHighScore;
            break;
        case Screen::NotEnough:
            notEnough->m_score = score;
            state = notEnough->DoModal();
            break;
        case Screen::NewHighScore: {
            // Saved before the list shows: a session that ends later keeps the new entry.
            const std::vector<std::uint8_t> before = Content();
            newHighScore->m_score = score;
            state = newHighScore->DoModal();
            SaveIfChanged(before);
            break;
        }
        case Screen::Options: {
            const std::vector<std::uint8_t> before = Content();
            options->m_soundOn = m_soundOn;
            state = options->DoModal();
            m_soundOn = options->m_soundOn;
            SaveIfChanged(before);
            break;
        }
        }
    }
}

void CGameApp::LoadScores() {
    m_fileWritable = CScoresStore::LoadScores(m_startDir, m_displayMode, m_soundOn, m_highScores);
}

bool CGameApp::WriteScores() const {
    // A file that could not be read keeps what it holds: the save fails as for a file that
    // cannot be written.
    return m_fileWritable &&
           CScoresStore::SaveScores(m_startDir, m_displayMode, m_soundOn, m_highScores);
}

void CGameApp::SaveScores() {
    if (!WriteScores()) {
        // An ending session waits for no one: the box would only hold the end up.
        ReportSaveFailure(!m_quitting);
    }
}

std::vector<std::uint8_t> CGameApp::Content() const {
    return CScoresFile::Encode(m_displayMode, m_soundOn, m_highScores);
}

void CGameApp::SaveIfChanged(const std::vector<std::uint8_t>& before) {
    if (!m_quitting && Content() != before) {
        SaveScores();
    }
}

void CGameApp::ReportSaveFailure(bool showBox) const {
    const std::string path = CScoresStore::Path(m_startDir);
    if (showBox) {
        ShowMessage(FromLocal(path));
    } else {
        std::fprintf(stderr, "%s: cannot save %s\n", StartDir::kCommand, path.c_str());
    }
}

void CGameApp::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramName), text, QMessageBox::Ok);
    // Paths are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
