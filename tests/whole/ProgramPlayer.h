#pragma once

// Playing the whole program from a test, as a player would: the real application object and
// dialogs on the X server, a script that acts on each modal window as it comes up.
#include "app/CGameApp.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/support/ListedRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <memory>

// xdotool with `arguments`, for input and windows through the X server; true when it
// succeeded within `timeoutMs`.
inline bool XDoTool(const QStringList& arguments, int timeoutMs = 30000) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

inline QPushButton* Button(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Which of the program's windows `window` is, from its controls.
inline QString Identify(QWidget* window) {
    if (qobject_cast<QMessageBox*>(window)) {
        return "message";
    }
    if (Button(window, "E&xit Game")) {
        return "game";
    }
    if (Button(window, "New &Game")) {
        return "menu";
    }
    if (window->findChild<QTreeWidget*>()) {
        return "list";
    }
    if (window->findChild<QLineEdit*>()) {
        return "entry";
    }
    if (window->findChild<QRadioButton*>()) {
        return "options";
    }
    if (Button(window, "Continue")) {
        return "notice";
    }
    return "unknown";
}

inline void Click(QWidget* window, const QString& text) {
    QPushButton* button = Button(window, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Plays the user: watches for the next modal window and acts on it as the script says. A
// window the script does not expect is closed, so a wrong turn ends the run instead of hanging.
class CPlayer : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    CPlayer() {
        connect(&m_poll, &QTimer::timeout, this, [this] { Look(); });
        m_poll.start(5);
    }

    void Then(const QString& screen, Action action) {
        m_steps.push_back({screen, std::move(action)});
    }
    bool Finished() const { return m_steps.empty(); }
    void Stop() { m_poll.stop(); }

    QStringList m_seen;

private:
    struct Step {
        QString screen;
        Action action;
    };

    void Look() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window->property("zorvikSeen").toBool()) {
            return;
        }
        const QString screen = Identify(window);
        // A game is ready once its first tick has written the caption.
        if (screen == "game" && !window->windowTitle().startsWith("Zorvik : ")) {
            return;
        }
        window->setProperty("zorvikSeen", true);
        m_seen << screen;
        if (m_steps.empty() || m_steps.front().screen != screen) {
            m_seen << "<unexpected>";
            window->close();
            return;
        }
        const Step step = m_steps.front();
        m_steps.pop_front();
        step.action(window);
        if (QTest::currentTestFailed() && window->isVisible()) {
            window->close(); // a failed check leaves the window to the next steps
        }
    }

    QTimer m_poll;
    std::deque<Step> m_steps;
};

// A fresh directory set up as the build's stage: "audio/" and "help.htm".
inline bool PrepareStartDirectory(const QString& dir) {
    const QDir stage(ZORVIK_STAGE_DIR);
    if (!QDir(dir).mkpath("audio") || !QFile::copy(stage.filePath("help.htm"), dir + "/help.htm")) {
        return false;
    }
    for (const QString& wav : QDir(stage.filePath("audio")).entryList({"*.wav"})) {
        if (!QFile::copy(stage.filePath("audio/" + wav), dir + "/audio/" + wav)) {
            return false;
        }
    }
    return true;
}

// Leaves "scores.dat" in `dir` as an earlier run would: `displayMode`, sound off, and ten
// entries from `lowestScore` up in steps of 100.
inline bool WriteScoresFile(const QString& dir, int displayMode, int lowestScore) {
    CHighScores table;
    for (int i = 0; i < 10; ++i) {
        table.Add("Earlier", lowestScore + 100 * i);
    }
    const std::vector<std::uint8_t> bytes = CScoresFile::Encode(displayMode, 0, table);
    QFile file(QDir(dir).filePath("scores.dat"));
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
               qint64(bytes.size());
}

// A fresh temporary directory set up so; nullptr when it cannot be made.
inline std::unique_ptr<QTemporaryDir> NewStartDirectory() {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !PrepareStartDirectory(dir->path())) {
        return nullptr;
    }
    return dir;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in `dir`, hidden ones too.
inline QStringList Listing(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Runs the program `app` from `dir` as its start directory, with `player` at the controls.
inline void RunProgramIn(const QString& dir, CPlayer& player, CGameApp& app) {
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir));
    QVERIFY(!app.InitInstance());
    player.Stop();
    QDir::setCurrent(previous);
}

// The same with the program's own dialogs.
inline void RunProgramIn(const QString& dir, CPlayer& player) {
    CGameApp app;
    RunProgramIn(dir, player, app);
}
