// The screen flow with scripted dialogs: every way through the state table, what each dialog
// is given, and the renderer and sound player that each game gets.
#include "app/CDialogFactory.h"
#include "app/CGameApp.h"
#include "app/CGameDlg.h"
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "app/Screen.h"
#include "render/COpenGLRenderer.h"
#include "render/CSoftwareRenderer.h"
#include "sound/CSoundPlayer.h"

#include <QTest>
#include <climits>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one game was handed.
struct GameRecord {
    std::string renderer; // "software", "opengl" or "none"
    // Stays Off when the game got no player at all, so hadSoundPlayer is needed to tell that from
    // a player that is switched off.
    CSoundPlayer::State sound;
    bool hadSoundPlayer;
};

// The dialogs' results in the order the flow should ask for them. Each step names the dialog
// it expects and may act before it returns (as the real dialog's OK would).
class CFlowScript {
public:
    struct Step {
        std::string dialog;
        int result;
        // May be empty; Show checks before calling it.
        std::function<void()> action;
    };

    void Then(const std::string& dialog, int result, std::function<void()> action = {}) {
        m_steps.push_back({dialog, result, std::move(action)});
    }

    // Logs the dialog, takes the next step and returns its result to the flow. On a mismatch it
    // adds a marker to m_shown and returns Quit, so RunScreens ends instead of looping. If "game"
    // is expected and the list appears, m_shown ends with "list", "<expected game>", which no
    // expected sequence contains.
    int Show(const std::string& dialog, CDialog* object) {
        m_shown.push_back(dialog);
        m_objects[dialog].push_back(object);
        if (m_steps.empty()) {
            m_shown.push_back("<script ran out>");
            return Screen::Quit;
        }
        // Copied before pop_front, which destroys the queued step. The step is already gone when
        // its action runs, so the queue then holds only what comes later.
        Step step = m_steps.front();
        m_steps.pop_front();
        if (step.dialog != dialog) {
            m_shown.push_back("<expected " + step.dialog + ">");
            return Screen::Quit;
        }
        if (step.action) {
            step.action();
        }
        return step.result;
    }

    // True once each step has been taken. Tests check it to catch a flow that stopped before the
    // script's end.
    bool Finished() const { return m_steps.empty(); }

    std::vector<std::string> m_shown;
    // One entry per showing, not per object: a dialog shown three times appears three times with
    // the same pointer. Show adds the entry before the action runs, so back() is the dialog now
    // open.
    std::map<std::string, std::vector<CDialog*>> m_objects;
    std::map<std::string, int> m_created;
    std::vector<GameRecord> m_games;
    std::vector<int> m_scoresGiven; // to the notice and the name entry, in order
    std::vector<int> m_soundGiven;  // to the options
    // This pointer and the three below keep the addresses given to the factory. Comparing them
    // with the application's members tells a shared object from a copy.
    const std::string* m_startDir = nullptr;
    const CHighScores* m_listTable = nullptr;
    const CHighScores* m_entryTable = nullptr;
    const int* m_displayMode = nullptr;

private:
    std::deque<Step> m_steps;
};

class CScriptedMainMenu : public CMainMenuDlg {
public:
    CScriptedMainMenu(const std::string* startDir, CFlowScript& script)
        : CMainMenuDlg(startDir), m_script(script) {}
    int DoModal() override { return m_script.Show("menu", this); }

private:
    // Only a reference is held, so the script must outlive the dialogs. The tests declare the
    // script before the application, which makes it the last to be destroyed.
    CFlowScript& m_script;
};

class CScriptedHighScores : public CHighScoresDlg {
public:
    CScriptedHighScores(const CHighScores* scores, CFlowScript& script)
        : CHighScoresDlg(scores), m_script(script) {}
    int DoModal() override { return m_script.Show("list", this); }

private:
    CFlowScript& m_script;
};

class CScriptedNoHighScore : public CNoHighScoreDlg {
public:
    explicit CScriptedNoHighScore(CFlowScript& script) : m_script(script) {}
    int DoModal() override {
        // m_score is read at the moment of showing, because the same dialog object serves later
        // games with other scores.
        m_script.m_scoresGiven.push_back(m_score);
        return m_script.Show("notice", this);
    }

private:
    CFlowScript& m_script;
};

class CScriptedNewHighScore : public CNewHighScoreDlg {
public:
    CScriptedNewHighScore(CHighScores* scores, CFlowScript& script)
        : CNewHighScoreDlg(scores), m_script(script) {}
    int DoModal() override {
        // Goes into the same list as the notice's scores, so the two kinds of judgement stay in
        // playing order.
        m_script.m_scoresGiven.push_back(m_score);
        return m_script.Show("entry", this);
    }

private:
    CFlowScript& m_script;
};

class CScriptedGame : public CGameDlg {
public:
    explicit CScriptedGame(CFlowScript& script) : m_script(script) {}
    // Records what the flow handed over and releases it, as the real window does at its end.
    int DoModal() override {
        // The defaults describe a game that was handed nothing. dynamic_cast on a null renderer
        // yields null, so "none" then stays.
        GameRecord record{"none", CSoundPlayer::State::Off, m_soundPlayer != nullptr};
        if (dynamic_cast<COpenGLRenderer*>(m_renderer)) {
            record.renderer = "opengl";
        } else if (dynamic_cast<CSoftwareRenderer*>(m_renderer)) {
            record.renderer = "software";
        }
        if (m_soundPlayer) {
            record.sound = m_soundPlayer->GetState();
        }
        // The record has to be complete before the deletes below, since the renderer's type and
        // the sound state are read from the live objects.
        m_script.m_games.push_back(record);
        delete m_soundPlayer;
        // The dialog object is used again for the next game. With both pointers cleared, a flow
        // that handed over nothing new would be recorded as "none" instead of touching deleted
        // objects.
        m_soundPlayer = nullptr;
        delete m_renderer;
        m_renderer = nullptr;
        // Runs last, so an action scripted for the game sees the renderer and player already
        // released. The value returned is the score, not a screen number.
        return m_script.Show("game", this);
    }

private:
    CFlowScript& m_script;
};

class CScriptedOptions : public COptionsDlg {
public:
    CScriptedOptions(int* displayMode, CFlowScript& script)
        : COptionsDlg(displayMode), m_script(script) {}
    int DoModal() override {
        // Taken before Show, because the step's action may change m_soundOn.
        m_script.m_soundGiven.push_back(m_soundOn);
        return m_script.Show("options", this);
    }

private:
    CFlowScript& m_script;
};

// Handed to CGameApp in place of the real factory. Each method counts its call, keeps the pointer
// it was given where there is one, and returns a dialog whose DoModal asks the shared script. The
// flow under test is thus the application's own, with only the dialogs replaced.
class CScriptedDialogs : public CDialogFactory {
public:
    explicit CScriptedDialogs(CFlowScript& script) : m_script(script) {}

    std::unique_ptr<CMainMenuDlg> CreateMainMenu(const std::string* startDir) override {
        // A missing key starts at 0, so the first creation gives 1 and a dialog never built reads
        // as 0.
        ++m_script.m_created["menu"];
        m_script.m_startDir = startDir;
        return std::make_unique<CScriptedMainMenu>(startDir, m_script);
    }
    std::unique_ptr<CHighScoresDlg> CreateHighScores(const CHighScores* scores) override {
        ++m_script.m_created["list"];
        m_script.m_listTable = scores;
        return std::make_unique<CScriptedHighScores>(scores, m_script);
    }
    std::unique_ptr<CNoHighScoreDlg> CreateNoHighScore() override {
        ++m_script.m_created["notice"];
        return std::make_unique<CScriptedNoHighScore>(m_script);
    }
    std::unique_ptr<CNewHighScoreDlg> CreateNewHighScore(CHighScores* scores) override {
        ++m_script.m_created["entry"];
        m_script.m_entryTable = scores;
        return std::make_unique<CScriptedNewHighScore>(scores, m_script);
    }
    std::unique_ptr<CGameDlg> CreateGame() override {
        ++m_script.m_created["game"];
        return std::make_unique<CScriptedGame>(m_script);
    }
    std::unique_ptr<COptionsDlg> CreateOptions(int* displayMode) override {
        ++m_script.m_created["options"];
        m_script.m_displayMode = displayMode;
        return std::make_unique<CScriptedOptions>(displayMode, m_script);
    }

private:
    CFlowScript& m_script;
};

using Shown = std::vector<std::string>;

// "menu:3 game:0 notice:1 menu:0": each dialog with the result it gives. Returns the dialogs in
// order, which is what the flow should show.
Shown Load(CFlowScript& script, const QString& steps) {
    Shown shown;
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(':');
        // The number is a screen for most dialogs but a score for the game: "game:5000" ends a
        // game with 5000 points. A minus sign belongs to the number, so "menu:-1" gives -1.
        script.Then(parts[0].toStdString(), parts[1].toInt());
        shown.push_back(parts[0].toStdString());
    }
    return shown;
}

// An application whose table holds `scores` (ascending), software drawing, sound on.
std::unique_ptr<CGameApp> MakeApp(CFlowScript& script, const std::vector<int>& scores) {
    auto app = std::make_unique<CGameApp>(std::make_unique<CScriptedDialogs>(script));
    for (int score : scores) {
        app->m_highScores.Add("Player", score);
    }
    // Sorted once after all the scores are in, so the flow finds the lowest first whatever order
    // the caller used.
    app->m_highScores.Sort();
    app->m_displayMode = 0;
    app->m_soundOn = 1;
    return app;
}

// Ten entries with 1000 as the lowest, which makes 1000 and 999 the two sides of the judgement in
// the tests below.
const std::vector<int> kDefaultScores = {1000, 2000, 3000, 4000, 5000,
                                         6000, 7000, 8000, 9000, 10000};

} // namespace

class ScreenFlowTest : public QObject {
    Q_OBJECT

private slots:
    void theFlowFollowsTheStateTable_data();
    void theFlowFollowsTheStateTable();
    void theNameEntryChangesTheTableTheListShows();
    void optionsGetACopyOfTheSoundFlagAndItIsWrittenBackWhateverTheResult();
    void optionsChangedBetweenGamesReachTheNextGame();
    void everyDisplayModeButOneDrawsInSoftware_data();
    void everyDisplayModeButOneDrawsInSoftware();
    void sixDialogsAreBuiltOnceAndGivenTheApplicationsData();
};

void ScreenFlowTest::theFlowFollowsTheStateTable_data() {
    QTest::addColumn<QList<int>>("table");
    QTest::addColumn<QString>("steps");
    const QList<int> defaults(kDefaultScores.begin(), kDefaultScores.end());

    // Main menu.
    QTest::newRow("menu: New Game") << defaults << "menu:3 game:5000 entry:1 menu:0";
    // The results used in these rows are 0 to quit, 1 for the menu, 2 for the list, 3 for a new
    // game and 7 for the options.
    QTest::newRow("menu: High Scores") << defaults << "menu:2 list:1 menu:0";
    QTest::newRow("menu: Options") << defaults << "menu:7 options:1 menu:0";
    QTest::newRow("menu: Quit") << defaults << "menu:0";
    // A result that names no screen ends the flow at once: nothing more is shown, as with 0.
    QTest::newRow("menu: a result below 0 ends") << defaults << "menu:-1";
    QTest::newRow("menu: a result above 7 ends") << defaults << "menu:8";
    // High-score list.
    QTest::newRow("list: OK to the menu") << defaults << "menu:2 list:1 menu:0";
    // Result 2 is the list's own number, so the flow simply shows the same dialog again until
    // another result comes.
    QTest::newRow("list: Escape shows it again")
        << defaults << "menu:2 list:2 list:2 list:1 menu:0";
    QTest::newRow("list: close quits") << defaults << "menu:2 list:0";
    QTest::newRow("list: an unknown result ends") << defaults << "menu:2 list:-1";
    // Game and judgement.
    QTest::newRow("score 0, lowest above 0: not enough")
        << defaults << "menu:3 game:0 notice:1 menu:0";
    // Equal to the lowest is enough: 0 against 0 leads to the name entry. In the row above, 0
    // against 1000 does not.
    QTest::newRow("score 0, lowest 0: name entry")
        << QList<int>{0, 10, 20} << "menu:3 game:0 entry:1 menu:0";
    QTest::newRow("score 0, lowest below 0: name entry")
        << QList<int>{-5, 10} << "menu:3 game:0 entry:1 menu:0";
    QTest::newRow("a tie with the lowest: name entry")
        << defaults << "menu:3 game:1000 entry:1 menu:0";
    QTest::newRow("one below the lowest: not enough")
        << defaults << "menu:3 game:999 notice:1 menu:0";
    // Compared as unsigned, -1 would be the largest value and would wrongly beat 0.
    QTest::newRow("signed: -1 against 0 is not enough")
        << QList<int>{0} << "menu:3 game:-1 notice:1 menu:0";
    // With no lowest score to compare against, even -50 must reach the name entry.
    QTest::newRow("an empty table takes any score")
        << QList<int>{} << "menu:3 game:-50 entry:1 menu:0";
    // 1 is also the menu's number. As a score it is below 1000, so the notice has to come first.
    QTest::newRow("a game ending with 1 is judged, not the menu")
        << defaults << "menu:3 game:1 notice:1 menu:0";
    // 0 is also the number for quitting. The table's lowest is 0, so the score ties and the entry
    // is shown; it is the entry's own 0 that ends the flow.
    QTest::newRow("a game ending with 0 is judged, not quit")
        << QList<int>{0} << "menu:3 game:0 entry:0";
    // Not-enough notice.
    QTest::newRow("notice: Continue or close to the menu")
        << defaults << "menu:3 game:0 notice:1 menu:0";
    // The notice and the name entry can each lead to the list or to the menu, depending on their
    // result.
    QTest::newRow("notice: Escape to the list")
        << defaults << "menu:3 game:0 notice:2 list:1 menu:0";
    QTest::newRow("notice: an unknown result ends") << defaults << "menu:3 game:0 notice:-1";
    // Name entry.
    QTest::newRow("entry: OK or Escape to the list")
        << defaults << "menu:3 game:9000 entry:2 list:1 menu:0";
    QTest::newRow("entry: close to the menu") << defaults << "menu:3 game:9000 entry:1 menu:0";
    QTest::newRow("entry: quit") << defaults << "menu:3 game:9000 entry:0";
    // Options.
    QTest::newRow("options: OK to the menu") << defaults << "menu:7 options:1 menu:0";
    QTest::newRow("options: Escape or close to the list")
        << defaults << "menu:7 options:2 list:1 menu:0";
    QTest::newRow("options: an unknown result ends") << defaults << "menu:7 options:9";
    // Several games in a row.
    QTest::newRow("three games") << defaults
                                 << "menu:3 game:0 notice:1 menu:3 game:20000 entry:2 list:1 "
                                    "menu:3 game:10 notice:1 menu:0";
}

void ScreenFlowTest::theFlowFollowsTheStateTable() {
    QFETCH(QList<int>, table);
    QFETCH(QString, steps);
    CFlowScript script;
    const Shown expected = Load(script, steps);
    auto app = MakeApp(script, std::vector<int>(table.begin(), table.end()));
    // Returns only when a result ends the flow, so everything recorded can be compared afterwards.
    app->RunScreens();
    QCOMPARE(script.m_shown, expected);
    QVERIFY(script.Finished());
    // The notice and the name entry are given the score of the game before them.
    std::vector<int> scores;
    // Holds the latest game's score while the steps are walked. For the three-game row the
    // expected list becomes 0, 20000, 10.
    int last = 0;
    for (const QString& step : steps.split(' ')) {
        if (step.startsWith("game:")) {
            // Skips the five characters of "game:" to leave the number.
            last = step.mid(5).toInt();
        } else if (step.startsWith("notice:") || step.startsWith("entry:")) {
            scores.push_back(last);
        }
    }
    QCOMPARE(script.m_scoresGiven, scores);
}

void ScreenFlowTest::theNameEntryChangesTheTableTheListShows() {
    CFlowScript script;
    auto app = MakeApp(script, kDefaultScores);
    CGameApp* raw = app.get();
    script.Then("menu", Screen::NewGame);
    // A tie with the lowest score, so the flow goes on to the name entry.
    script.Then("game", 1000);
    // What the entry's OK does, then the list reads the same table.
    script.Then("entry", Screen::HighScores, [&] {
        // The table briefly holds eleven scores, two of them 1000. After sorting, RemoveLowest
        // must drop the older "Player" entry and leave "New", as the last check shows.
        raw->m_highScores.Add("New", 1000);
        raw->m_highScores.Sort();
        raw->m_highScores.RemoveLowest();
    });
    std::vector<std::pair<std::string, int>> listed;
    script.Then("list", Screen::MainMenu, [&] {
        // The table ascends, so walking it backwards lists the best score first.
        for (auto e = script.m_listTable->rbegin(); e != script.m_listTable->rend(); ++e) {
            listed.emplace_back(e->m_name, e->m_score);
        }
    });
    // The next game is judged against the new lowest score, 1000 of "New": 999 is not enough.
    script.Then("menu", Screen::NewGame);
    script.Then("game", 999);
    script.Then("notice", Screen::MainMenu);
    script.Then("menu", Screen::Quit);
    app->RunScreens();
    QVERIFY(script.Finished());
    // Nine "Player" scores from 2000 to 10000 and the new 1000 make ten again.
    QCOMPARE(listed.size(), std::size_t{10});
    QCOMPARE(listed.front(), (std::pair<std::string, int>{"Player", 10000}));
    QCOMPARE(listed.back(), (std::pair<std::string, int>{"New", 1000}));
}

void ScreenFlowTest::optionsGetACopyOfTheSoundFlagAndItIsWrittenBackWhateverTheResult() {
    CFlowScript script;
    auto app = MakeApp(script, kDefaultScores);
    app->m_soundOn = 5; // any non-zero value from a file
    // Declared outside the steps because later actions use it too. That works because the flow
    // shows the same options object each time.
    COptionsDlg* options = nullptr;
    script.Then("menu", Screen::Options);
    script.Then("options", Screen::HighScores, [&] {
        // The copy is the dialog's own: the application keeps its value meanwhile.
        options = dynamic_cast<COptionsDlg*>(script.m_objects["options"].back());
        // On failure this leaves only the action, not the test function; the early return still
        // keeps the lines below from using a null pointer.
        QVERIFY(options);
        QCOMPARE(options->m_soundOn, 5);
        options->m_soundOn = 0;
        QCOMPARE(app->m_soundOn, 5);
    });
    // The list comes right after the options, so the flag must already be written back when it is
    // shown.
    script.Then("list", Screen::MainMenu, [&] { QCOMPARE(app->m_soundOn, 0); });
    script.Then("menu", Screen::Options);
    script.Then("options", Screen::MainMenu, [&] { options->m_soundOn = 1; });
    script.Then("menu", Screen::Options);
    // -3 names no screen and ends the flow, yet the 0 set here must still reach the application.
    script.Then("options", -3, [&] { options->m_soundOn = 0; });
    app->RunScreens();
    QVERIFY(script.Finished());
    // Each showing starts from what the one before left: 5 at first, then the 0 set in the first
    // action, then the 1 set in the second.
    QCOMPARE(script.m_soundGiven, (std::vector<int>{5, 0, 1}));
    QCOMPARE(app->m_soundOn, 0); // written back even by a result that ends the flow
}

void ScreenFlowTest::optionsChangedBetweenGamesReachTheNextGame() {
    CFlowScript script;
    auto app = MakeApp(script, kDefaultScores); // software, sound on
    CGameApp* raw = app.get();
    script.Then("menu", Screen::NewGame);
    // 0 is below the lowest score of 1000, so each game here leads to the notice and back to the
    // menu.
    script.Then("game", 0);
    script.Then("notice", Screen::MainMenu);
    script.Then("menu", Screen::Options);
    // What the options' OK does: the mode straight into the application, the sound flag into
    // the dialog's copy.
    script.Then("options", Screen::MainMenu, [&] {
        // Same address, so writing the mode through the application is the same as the dialog
        // writing through its pointer. The sound flag differs: it must be set in the dialog and
        // copied back by the flow.
        QCOMPARE(script.m_displayMode, &raw->m_displayMode);
        raw->m_displayMode = 1;
        dynamic_cast<COptionsDlg*>(script.m_objects["options"].back())->m_soundOn = 0;
    });
    script.Then("menu", Screen::NewGame);
    script.Then("game", 0);
    script.Then("notice", Screen::MainMenu);
    script.Then("menu", Screen::Options);
    script.Then("options", Screen::MainMenu, [&] {
        raw->m_displayMode = 0;
        dynamic_cast<COptionsDlg*>(script.m_objects["options"].back())->m_soundOn = 1;
    });
    script.Then("menu", Screen::NewGame);
    script.Then("game", 0);
    script.Then("notice", Screen::MainMenu);
    script.Then("menu", Screen::Quit);
    app->RunScreens();
    QVERIFY(script.Finished());
    // The settings go from software with sound, to OpenGL without, and back. The third game shows
    // that nothing of the second is kept.
    QCOMPARE(script.m_games.size(), std::size_t{3});
    QCOMPARE(script.m_games[0].renderer, std::string("software"));
    QCOMPARE(script.m_games[0].sound, CSoundPlayer::State::Created);
    QCOMPARE(script.m_games[1].renderer, std::string("opengl"));
    QCOMPARE(script.m_games[1].sound, CSoundPlayer::State::Off);
    QCOMPARE(script.m_games[2].renderer, std::string("software"));
    QCOMPARE(script.m_games[2].sound, CSoundPlayer::State::Created);
    // Sound switched off still means a player is handed over, in state Off, not a null pointer.
    for (const GameRecord& game : script.m_games) {
        QVERIFY(game.hadSoundPlayer);
    }
}

void ScreenFlowTest::everyDisplayModeButOneDrawsInSoftware_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("renderer");
    QTest::newRow("0") << 0 << "software";
    QTest::newRow("1") << 1 << "opengl";
    QTest::newRow("7") << 7 << "software";
    QTest::newRow("-1") << -1 << "software";
    // Only 1 selects OpenGL. The negative and extreme values check that others end in software
    // drawing and not in a failure.
    QTest::newRow("INT_MIN") << INT_MIN << "software";
}

void ScreenFlowTest::everyDisplayModeButOneDrawsInSoftware() {
    QFETCH(int, mode);
    QFETCH(QString, renderer);
    CFlowScript script;
    auto app = MakeApp(script, kDefaultScores);
    app->m_displayMode = mode;
    // The expected order is not needed here; only the single recorded game is checked.
    Load(script, "menu:3 game:0 notice:1 menu:0");
    app->RunScreens();
    QCOMPARE(script.m_games.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(script.m_games[0].renderer), renderer);
    QCOMPARE(app->m_displayMode, mode); // playing changes no option
}

void ScreenFlowTest::sixDialogsAreBuiltOnceAndGivenTheApplicationsData() {
    CFlowScript script;
    auto app = MakeApp(script, kDefaultScores);
    // One run that shows each of the six dialogs at least twice, since reuse can be seen only on a
    // second showing. 9999 reaches the name entry; the two games ending with 0 reach the notice.
    Load(script, "menu:3 game:0 notice:1 menu:3 game:9999 entry:2 list:1 menu:7 options:2 "
                 "list:1 menu:2 list:1 menu:7 options:1 menu:3 game:0 notice:2 list:0");
    app->RunScreens();
    QVERIFY(script.Finished());
    for (const char* dialog : {"menu", "list", "notice", "entry", "game", "options"}) {
        // Exactly one creation, however many showings: a flow that built dialogs anew for each
        // screen would give a higher count.
        QCOMPARE(script.m_created[dialog], 1);
        // The same object at every showing.
        const std::vector<CDialog*>& objects = script.m_objects[dialog];
        QVERIFY(!objects.empty());
        for (CDialog* object : objects) {
            QCOMPARE(object, objects.front());
        }
    }
    // Equal addresses mean the dialogs work on the application's own data, so a change made in one
    // is seen by the next without copying.
    QCOMPARE(script.m_startDir, &app->m_startDir);
    QCOMPARE(script.m_listTable, &app->m_highScores);
    QCOMPARE(script.m_entryTable, &app->m_highScores);
    QCOMPARE(script.m_displayMode, &app->m_displayMode);
}

// Creates a Qt application object before the slots run, which the appless variant does not do.
QTEST_MAIN(ScreenFlowTest)
#include "ScreenFlowTest.moc"
