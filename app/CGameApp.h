#pragma once

#include "scores/CHighScores.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDialogFactory;
class CInstanceLock;
class QSessionManager;
class QString;

// The program: the high-score table and the two options for the whole run, the start-up that
// loads and saves them around the screen flow, and the flow itself. One instance per process,
// made after the QApplication.
class CGameApp {
public:
    CGameApp();
    // For tests: the flow's dialogs come from `dialogs`.
    explicit CGameApp(std::unique_ptr<CDialogFactory> dialogs);
    virtual ~CGameApp();

    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    // The whole program: the start directory, the load, the flow, the save, all while holding
    // the directory's lock; with the lock held by another copy (or in the way) only a message
    // saying so. SIGTERM, SIGHUP and SIGINT end it as a close request would, and it saves
    // when the session asks. Returns false: the process ends after it.
    bool InitInstance();
    // One modal dialog after the other, each naming the next screen, until one names none.
    void RunScreens();
    // Reads both options and the table from "scores.dat" in the start directory, or the
    // defaults.
    void LoadScores();
    // Writes them back; on failure shows the program's one message box: the file's full path.
    // Called at the end and whenever a name or an option changes what the file holds.
    void SaveScores();
    // The end of the session: every window open ends (each dialog as its OnEndSession says,
    // a message box as by its close box), a running game is abandoned unjudged, and the flow
    // ends; InitInstance then saves and returns.
    void Quit();

    CHighScores m_highScores;
    int m_displayMode = 0;  // DisplayMode; other values are kept and draw in software
    int m_soundOn = 0;      // 0 off, any other value on
    std::string m_startDir; // in the system's file-name encoding

private:
    // The message why this copy may not run here, empty when it may.
    QString LockRefusal(const CInstanceLock& lock, const std::string& lockPath) const;
    void OnCommitData(QSessionManager& manager);
    // The save itself, without the report; false when it failed or may not be made.
    bool WriteScores() const;
    // What "scores.dat" would hold now.
    std::vector<std::uint8_t> Content() const;
    // Saves unless the content is still `before` or the program is ending anyway.
    void SaveIfChanged(const std::vector<std::uint8_t>& before);
    // A failed save: the message box (the path alone, an OK button, no icon) or, where no one
    // is there to answer it, a line on standard error.
    void ReportSaveFailure(bool showBox) const;
    // A message box with `text` as it is, an OK button, no icon.
    static void ShowMessage(const QString& text);

    std::unique_ptr<CDialogFactory> m_dialogs;
    bool m_loaded = false;   // between the load and the final save: there is something to save
    bool m_quitting = false; // the session is ending
    // False when "scores.dat" stood there at start but could not be read: no save replaces it.
    bool m_fileWritable = true;
};
