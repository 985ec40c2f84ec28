#pragma once

#include "scores/CHighScores.h"

#include <memory>
#include <string>

class CDialogFactory;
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
    // the directory's lock; with the lock held by another copy only a message saying so.
    // Returns false: the process ends after it.
    bool InitInstance();
    // One modal dialog after the other, each naming the next screen, until one names none.
    void RunScreens();
    // Reads both options and the table from "scores.dat" in the start directory, or the
    // defaults.
    void LoadScores();
    // Writes them back; on failure shows the program's one message box: the file's full path.
    void SaveScores();

    CHighScores m_highScores;
    int m_displayMode = 0;  // DisplayMode; other values are kept and draw in software
    int m_soundOn = 0;      // 0 off, any other value on
    std::string m_startDir; // in the system's file-name encoding

private:
    // The message box of a failed save: the path alone, an OK button, no icon.
    static void ShowSaveFailure(const std::string& path);
    // A message box with `text` as it is, an OK button, no icon.
    static void ShowMessage(const QString& text);

    std::unique_ptr<CDialogFactory> m_dialogs;
};
