// The four side dialogs on the offscreen platform: what each shows, what it changes and the
// result of every way out.
#include "app/CHighScoresDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "app/Screen.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/support/ListedRows.h"
#include "tests/support/ModalScript.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

namespace {

// SetDefaults also hands back a display mode and a sound flag, which are dropped here. What the
// tests use is the table: ten entries named "Player" scoring 1000 to 10000 in steps of 1000, with
// the lowest first after Sort.
void FillDefaults(CHighScores& table) {
    int mode = 0;
    int sound = 0;
    CScoresFile::SetDefaults(mode, sound, table);
    table.Sort();
}

// Copies the entries in the table's own order, which after Sort is lowest score first, the reverse
// of the rows the high score dialog lists. Names stay raw bytes, so a comparison sees the stored
// encoding and not the decoded text.
std::vector<std::pair<std::string, int>> Entries(const CHighScores& table) {
    std::vector<std::pair<std::string, int>> entries;
    for (const CScoreEntry& entry : table) {
        entries.emplace_back(entry.m_name, entry.m_score);
    }
    return entries;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to supply the
// rows for the slot of the same name without the suffix. Most tests build a table or a value, pass
// its address to a dialog and show it with RunModal. The lambda looks at the dialog and works it
// while it is up. What RunModal returns and what the dialog left in the table or value are
// compared afterwards. The tests share no state, as tables and dialogs are locals.
class SideDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void highScoresResultForEachWayOut_data();
    void highScoresResultForEachWayOut();
    void highScoresListTheDefaultTableHighestFirst();
    void highScoresListOfAnEmptyTableHasHeadingsOnly();
    void highScoresListShowsTheLaterOfEqualScoresAbove();
    void highScoresListIsRebuiltAtEachShowing();
    void namesShowAsUtf8OrWindows1252AndNeverAsMarkup();
    void controlCharactersShowAsSignsThatTheListsFontHas();

    void notEnoughResultForEachWayOut_data();
    void notEnoughResultForEachWayOut();
    void notEnoughTextForAScoreOfZero();

    void nameEntryResultAndTableForEachWayOut_data();
    void nameEntryResultAndTableForEachWayOut();
    void nameEntryStartsEmptyWithFocusAtEachShowing();
    void nameEntryStoresTypedTextAsUtf8AndKeepsOldBytes();
    void nameEntryTakesNoMoreThanTheFileHasRoomFor_data();
    void nameEntryTakesNoMoreThanTheFileHasRoomFor();
    void nameEntryWithATieReplacesTheOlderEntry();

    void optionsShowTheDisplayModeAndSound_data();
    void optionsShowTheDisplayModeAndSound();
    void optionsResultAndStoredValues_data();
    void optionsResultAndStoredValues();
};

void SideDialogsTest::highScoresResultForEachWayOut_data() {
    // The column names and types must match the QFETCH lines of the test that reads them, as Qt
    // looks the values up by name at run time.
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << WayOut::Click << Screen::MainMenu;
    QTest::newRow("Enter") << WayOut::Enter << Screen::MainMenu;
    QTest::newRow("Escape shows the list again") << WayOut::Escape << Screen::HighScores;
    QTest::newRow("close request quits") << WayOut::Close << Screen::Quit;
}

void SideDialogsTest::highScoresResultForEachWayOut() {
    QFETCH(WayOut, way);
    QFETCH(int, result);
    CHighScores table;
    FillDefaults(table);
    CHighScoresDlg dialog(&table);
    // The lambda runs while the dialog is up, so the way out has to be taken inside it; RunModal
    // then gives back the dialog's result.
    QCOMPARE(RunModal(dialog, [&](QWidget* window) { Leave(dialog, window, way, IDOK); }), result);
}

void SideDialogsTest::highScoresListTheDefaultTableHighestFirst() {
    CHighScores table;
    FillDefaults(table);
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget* window) {
        // A failed QVERIFY or QCOMPARE in here returns from the lambda only, so code after
        // RunModal in the calling test still runs.
        QVERIFY(!window->windowIcon().isNull());
        auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_SCORE_LIST));
        QVERIFY(list);
        Rows expected;
        // Builds the ten rows from 10000 down to 1000, the reverse of the order FillDefaults
        // leaves in the table.
        for (int score = 10000; score >= 1000; score -= 1000) {
            expected.emplace_back("Player", QString::number(score));
        }
        QCOMPARE(ListedRows(dialog.GetWindow()), expected);

        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Score"));
        // The alignment is tested by a single flag because the value may also carry a vertical
        // alignment, which an equality check would trip over.
        QVERIFY(list->headerItem()->textAlignment(0) & Qt::AlignLeft);
        QVERIFY(list->headerItem()->textAlignment(1) & Qt::AlignRight);
        QVERIFY(list->topLevelItem(0)->textAlignment(0) & Qt::AlignLeft);
        QVERIFY(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
        // Neither selectable nor scrollable by the mouse nor sortable; the keyboard reads it
        // (app_AccessibilityTest).
        QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(list->viewport()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->header()->sectionsClickable());
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    });
}

void SideDialogsTest::highScoresListOfAnEmptyTableHasHeadingsOnly() {
    // FillDefaults is left out on purpose: a new table has no entries, and the headings must not
    // depend on there being a row.
    CHighScores table;
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget*) {
        auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_SCORE_LIST));
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Score"));
    });
}

void SideDialogsTest::highScoresListShowsTheLaterOfEqualScoresAbove() {
    CHighScores table;
    // Early and Late tie at 500 and differ only in the order they are added, so their places in
    // the list show how a tie is settled. The negative score checks that the sign is shown and
    // that it sorts below the rest.
    table.Add("Early", 500);
    table.Add("Low", -5);
    table.Add("Late", 500);
    table.Add("Top", 900);
    table.Sort();
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget*) {
        QCOMPARE(ListedRows(dialog.GetWindow()),
                 (Rows{{"Top", "900"}, {"Late", "500"}, {"Early", "500"}, {"Low", "-5"}}));
    });
}

void SideDialogsTest::highScoresListIsRebuiltAtEachShowing() {
    CHighScores table;
    table.Add("One", 1);
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget*) {
        QCOMPARE(ListedRows(dialog.GetWindow()), (Rows{{"One", "1"}}));
    });
    // The table changes between two showings of the same dialog object. A list filled only once
    // would still have the one row, and a list filled again without being cleared would have three
    // rows instead of two.
    table.Add("Two", 2);
    table.Sort();
    RunModal(dialog, [&](QWidget*) {
        QCOMPARE(ListedRows(dialog.GetWindow()), (Rows{{"Two", "2"}, {"One", "1"}}));
    });
}

void SideDialogsTest::namesShowAsUtf8OrWindows1252AndNeverAsMarkup() {
    CHighScores table;
    table.Add("Zo\xc3\xab", 1);              // UTF-8
    // The byte f6 can't occur in valid UTF-8, so the name has to be read as Windows-1252, where f6
    // is an o with diaeresis, 80 the euro sign and 93 and 94 the curly double quotes.
    table.Add("J\xf6rg \x80 \x93ok\x94", 2); // Windows-1252: not valid UTF-8
    table.Add("<b>bold</b> &amp;", 3);       // shown as typed
    table.Add("", 4);                        // empty
    table.Sort();
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget*) {
        // The scores 1 to 4 are there to fix the row order: the highest comes first, so the rows
        // appear in the reverse of the order they were added.
        QCOMPARE(ListedRows(dialog.GetWindow()),
                 (Rows{{"", "4"},
                       {"<b>bold</b> &amp;", "3"},
                       {QString::fromUtf8("J\u00f6rg \u20ac \u201cok\u201d"), "2"},
                       {QString::fromUtf8("Zo\u00eb"), "1"}}));
    });
}

void SideDialogsTest::controlCharactersShowAsSignsThatTheListsFontHas() {
    CHighScores table;
    table.Add("new\nline", 1);
    table.Add("bell\a", 2);
    table.Add("next\xc2\x85line", 3); // U+0085, a C1 control
    table.Sort();
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget* window) {
        auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_SCORE_LIST));
        QVERIFY(list);
        const QFontMetrics metrics = list->fontMetrics();
        const Rows rows = ListedRows(window);
        // The names without their control characters, in row order: the scores 3, 2 and 1 put the
        // last one added first.
        const QStringList plain = {"nextline", "bell", "newline"};
        // The sizes must agree before the loop, which uses the same index for both lists.
        QCOMPARE(rows.size(), plain.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString& shown = rows[i].first;
            // A longer text than the plain one proves that the control character was replaced by
            // something and not just dropped.
            QVERIFY2(shown.size() > plain[i].size(), qPrintable(shown));
            // Going through whole code points keeps a sign beyond U+FFFF in one piece; as two
            // surrogates it could not be looked up in the font.
            for (const char32_t c : shown.toUcs4()) {
                QVERIFY2(metrics.inFontUcs4(c) && QChar::category(c) != QChar::Other_Control,
                         qPrintable(QStringLiteral("U+%1 in %2").arg(c, 4, 16).arg(shown)));
            }
        }
    });
}

void SideDialogsTest::notEnoughResultForEachWayOut_data() {
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("Continue") << WayOut::Click << Screen::MainMenu;
    QTest::newRow("Enter") << WayOut::Enter << Screen::MainMenu;
    QTest::newRow("Escape") << WayOut::Escape << Screen::HighScores;
    // A close request leads back to the main menu here, whereas the high score list answers it
    // with Screen::Quit.
    QTest::newRow("close request") << WayOut::Close << Screen::MainMenu;
}

void SideDialogsTest::notEnoughResultForEachWayOut() {
    QFETCH(WayOut, way);
    QFETCH(int, result);
    CNoHighScoreDlg dialog;
    // The score has to be set before the dialog is shown, since the message is built from it.
    dialog.m_score = 120;
    QCOMPARE(RunModal(dialog, [&](QWidget* window) { Leave(dialog, window, way, IDOK); }), result);
}

void SideDialogsTest::notEnoughTextForAScoreOfZero() {
    CNoHighScoreDlg dialog;
    dialog.m_score = 0;
    RunModal(dialog, [&](QWidget* window) {
        QVERIFY(!window->windowIcon().isNull());
        const QString text = dialog.GetDlgItemText(IDC_MESSAGE);
        // Comparing with the resource string checks that the right string was formatted; the two
        // checks after it pin down its wording, so a changed resource is noticed too.
        QCOMPARE(text, FormatResourceString(IDS_NOT_ENOUGH, 0));
        QCOMPARE(text.split("\r\n").first(), QStringLiteral("0 Points"));
        QVERIFY(text.contains("not enough to gain a position on the high score table"));
        // The focus starts on "Continue".
        window->activateWindow();
        // QApplication has no focus widget until one of its windows is active, so the focus can
        // only be checked after this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
    });
}

void SideDialogsTest::nameEntryResultAndTableForEachWayOut_data() {
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("added");
    QTest::newRow("OK") << WayOut::Click << "Ann" << Screen::HighScores << true;
    QTest::newRow("Enter") << WayOut::Enter << "Ann" << Screen::HighScores << true;
    // An empty name is no reason to refuse: the entry goes into the table with an empty name.
    QTest::newRow("OK with an empty name") << WayOut::Click << "" << Screen::HighScores << true;
    // Leading, doubled and trailing spaces must all reach the table, so nothing may trim or
    // simplify the typed text.
    QTest::newRow("name kept whole")
        << WayOut::Click << "  Ann  Lee " << Screen::HighScores << true;
    QTest::newRow("Escape") << WayOut::Escape << "Ann" << Screen::HighScores << false;
    QTest::newRow("close request") << WayOut::Close << "Ann" << Screen::MainMenu << false;
}

void SideDialogsTest::nameEntryResultAndTableForEachWayOut() {
    QFETCH(WayOut, way);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(bool, added);
    CHighScores table;
    FillDefaults(table);
    CNewHighScoreDlg dialog(&table);
    dialog.m_score = 4500;
    // The name is typed for each way out, even those that must not store it, so that Escape and
    // the close request are tested with text in the field.
    const int ended = RunModal(dialog, [&](QWidget* window) {
        QTest::keyClicks(dialog.GetDlgItem(IDC_NAME), typed);
        Leave(dialog, window, way, IDOK);
    });
    QCOMPARE(ended, result);

    std::vector<std::pair<std::string, int>> expected;
    // With 4500 added, the 1000 entry drops out and the new one stands just before 5000: 2000,
    // 3000, 4000, 4500, 5000 and so on to 10000, still ten entries. Without it the defaults from
    // 1000 up must be untouched.
    for (int score = added ? 2000 : 1000; score <= 10000; score += 1000) {
        if (added && score == 5000) {
            expected.emplace_back(typed.toStdString(), 4500);
        }
        expected.emplace_back("Player", score);
    }
    QCOMPARE(Entries(table), expected);
}

void SideDialogsTest::nameEntryStartsEmptyWithFocusAtEachShowing() {
    CHighScores table;
    FillDefaults(table);
    CNewHighScoreDlg dialog(&table);
    // One dialog object is shown twice, so the second round finds out whether anything of the
    // first is left. The score 0 also checks that the message is made anew and copes with zero.
    for (int score : {7000, 0}) {
        dialog.m_score = score;
        RunModal(dialog, [&](QWidget* window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QWidget* name = dialog.GetDlgItem(IDC_NAME);
            QCOMPARE(QApplication::focusWidget(), name);
            QCOMPARE(qobject_cast<QLineEdit*>(name)->text(), QString());
            QCOMPARE(dialog.GetDlgItemText(IDC_MESSAGE),
                     FormatResourceString(IDS_NEW_HIGH_SCORE, score));
            QVERIFY(dialog.GetDlgItemText(IDC_MESSAGE)
                        .startsWith(QStringLiteral("%1 Points\r\n").arg(score)));
            // This text is left in the field on purpose: the next showing must start empty in
            // spite of it.
            QTest::keyClicks(name, "left over");
            QTest::keyClick(name, Qt::Key_Escape);
        });
    }
}

void SideDialogsTest::nameEntryTakesNoMoreThanTheFileHasRoomFor_data() {
    QTest::addColumn<int>("longName"); // bytes of the table's top name
    QTest::addColumn<int>("maxLength");
    // A longName of 0 means that no long name is added; 32767 is the limit a QLineEdit has by
    // default.
    QTest::newRow("the default table: the field's own limit") << 0 << 32767;
    // Every character may take three bytes: a third of the room, with the lowest entry gone.
    // The header, the eight short entries that stay, the long one's length and score and a new
    // entry's take 122 bytes besides the long name; the rest, 90000 bytes, is the room.
    QTest::newRow("a table near the limit: what is left")
        << int(CScoresFile::kMaxFileBytes) - 122 - 90000 << 30000;
    // The long name and the 122 other bytes fill the file exactly, so the room is 0 and not a
    // single character may be typed.
    QTest::newRow("a table at the limit: none") << int(CScoresFile::kMaxFileBytes) - 122 << 0;
}

void SideDialogsTest::nameEntryTakesNoMoreThanTheFileHasRoomFor() {
    QFETCH(int, longName);
    QFETCH(int, maxLength);
    CHighScores table;
    FillDefaults(table);
    if (longName > 0) {
        // A score of 20000 lies above the defaults' highest of 10000, so RemoveLowest takes out
        // the 1000 entry and not the long name.
        table.Add(std::string(std::size_t(longName), 'w'), 20000);
        table.RemoveLowest(); // ten entries: 2000 to 10000 and the long one
    }
    CNewHighScoreDlg dialog(&table);
    dialog.m_score = 4500;
    // No row expects -1, so the comparison at the end also fails if the lambda never gets as far
    // as reading the limit.
    int shown = -1;
    RunModal(dialog, [&](QWidget* window) {
        // QLineEdit counts UTF-16 units. One unit takes at most three bytes in UTF-8, and a
        // surrogate pair takes four for its two units, so 30000 units always fit into 90000 bytes.
        shown = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_NAME))->maxLength();
        Leave(dialog, window, WayOut::Escape, IDOK);
    });
    QCOMPARE(shown, maxLength);
}

void SideDialogsTest::nameEntryStoresTypedTextAsUtf8AndKeepsOldBytes() {
    // A table from an old file: a name in Windows-1252 bytes.
    CHighScores table;
    table.Add("J\xf6rg", 100);
    table.Add("Old", 200);
    table.Sort();
    CNewHighScoreDlg dialog(&table);
    dialog.m_score = 300;
    const int ended = RunModal(dialog, [&](QWidget* window) {
        // The text holds a letter outside ASCII, expected in the table as the bytes c3 ab, and
        // angle brackets, expected unchanged.
        TypeText(dialog.GetDlgItem(IDC_NAME), QString::fromUtf8("Zo\u00eb <i>"));
        Leave(dialog, window, WayOut::Click, IDOK);
    });
    QCOMPARE(ended, Screen::HighScores);
    // A table of fewer than ten keeps every entry.
    QCOMPARE(Entries(table), (std::vector<std::pair<std::string, int>>{
                                 {"J\xf6rg", 100}, {"Old", 200}, {"Zo\xc3\xab <i>", 300}}));

    // The old name is shown decoded and goes back into the table as the same bytes.
    CHighScores old;
    old.Add("J\xf6rg", 100);
    old.Add("Low", 50);
    old.Sort();
    CNewHighScoreDlg again(&old);
    again.m_score = 60;
    // Leaves by OK without typing, so an empty name with 60 points goes between 50 and 100. Adding
    // it must not re-encode the neighbouring old name.
    RunModal(again, [&](QWidget* window) { Leave(again, window, WayOut::Click, IDOK); });
    QCOMPARE(Entries(old),
             (std::vector<std::pair<std::string, int>>{{"Low", 50}, {"", 60}, {"J\xf6rg", 100}}));
    CHighScoresDlg list(&old);
    RunModal(list, [&](QWidget*) {
        QCOMPARE(ListedRows(list.GetWindow()),
                 (Rows{{QString::fromUtf8("J\u00f6rg"), "100"}, {"", "60"}, {"Low", "50"}}));
    });
}

void SideDialogsTest::nameEntryWithATieReplacesTheOlderEntry() {
    CHighScores table;
    FillDefaults(table);
    CNewHighScoreDlg dialog(&table);
    // 1000 equals the lowest default score, so the new entry ties with the one that is about to
    // go.
    dialog.m_score = 1000;
    RunModal(dialog, [&](QWidget* window) {
        QTest::keyClicks(dialog.GetDlgItem(IDC_NAME), "New");
        Leave(dialog, window, WayOut::Enter, IDOK);
    });
    QCOMPARE(table.GetCount(), std::size_t{10});
    // If the tie went the other way, the front would still be "Player" with 1000. The entry after
    // it shows that only the one older entry was replaced.
    QCOMPARE(Entries(table).front(), (std::pair<std::string, int>{"New", 1000}));
    QCOMPARE(Entries(table)[1], (std::pair<std::string, int>{"Player", 2000}));
}

void SideDialogsTest::optionsShowTheDisplayModeAndSound_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sound");
    QTest::addColumn<bool>("software");
    QTest::addColumn<bool>("openGL");
    QTest::newRow("software, sound on") << 0 << 1 << true << false;
    QTest::newRow("Open GL, sound off") << 1 << 0 << false << true;
    QTest::newRow("mode 7 selects neither") << 7 << 1 << false << false;
    // The mode -1 matches neither radio button, just like 7, and the sound flag 5 must show as a
    // plain checked box.
    QTest::newRow("any non-zero flag is on") << -1 << 5 << false << false;
}

void SideDialogsTest::optionsShowTheDisplayModeAndSound() {
    QFETCH(int, mode);
    QFETCH(int, sound);
    QFETCH(bool, software);
    QFETCH(bool, openGL);
    // The dialog is given the address of this local, so the variable is declared first and
    // outlives the dialog.
    int displayMode = mode;
    COptionsDlg dialog(&displayMode);
    dialog.m_soundOn = sound;
    RunModal(dialog, [&](QWidget*) {
        QCOMPARE(dialog.IsDlgButtonChecked(IDC_SOFTWARE), software);
        QCOMPARE(dialog.IsDlgButtonChecked(IDC_OPENGL), openGL);
        QCOMPARE(dialog.IsDlgButtonChecked(IDC_SOUND), sound != 0);
    });
}

void SideDialogsTest::optionsResultAndStoredValues_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sound");
    QTest::addColumn<QString>("clicks"); // controls clicked before leaving
    QTest::addColumn<WayOut>("way");
    // The results here are plain numbers and not Screen values: 1 for OK and Enter, 2 for Escape
    // and the close request.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("storedSound");
    QTest::newRow("mode 0, OK unchanged") << 0 << 1 << "" << WayOut::Click << 1 << 0 << 1;
    QTest::newRow("mode 0, Open GL and sound off")
        << 0 << 1 << "gl sound" << WayOut::Click << 1 << 1 << 0;
    QTest::newRow("mode 1, Enter unchanged") << 1 << 0 << "" << WayOut::Enter << 1 << 1 << 0;
    QTest::newRow("mode 1, Software and sound on")
        << 1 << 0 << "sw sound" << WayOut::Click << 1 << 0 << 1;
    // With no radio button chosen, OK has no mode to store and 7 stays. The sound is read back
    // from the check box, so the flag 5 becomes 1.
    QTest::newRow("mode 7, OK keeps the mode, stores sound")
        << 7 << 5 << "" << WayOut::Click << 1 << 7 << 1;
    QTest::newRow("mode 7, OK with sound cleared")
        << 7 << 1 << "sound" << WayOut::Click << 1 << 7 << 0;
    QTest::newRow("mode 7, Software chosen") << 7 << 0 << "sw" << WayOut::Click << 1 << 0 << 0;
    QTest::newRow("mode 0, Escape stores nothing")
        << 0 << 1 << "gl sound" << WayOut::Escape << 2 << 0 << 1;
    QTest::newRow("mode 1, close stores nothing")
        << 1 << 0 << "sw sound" << WayOut::Close << 2 << 1 << 0;
    // Nothing is stored on Escape, so the sound flag stays 5 and is not evened out to 1, and the
    // click on Software has no effect on the mode.
    QTest::newRow("mode 7, Escape") << 7 << 5 << "sw" << WayOut::Escape << 2 << 7 << 5;
}

void SideDialogsTest::optionsResultAndStoredValues() {
    QFETCH(int, mode);
    QFETCH(int, sound);
    QFETCH(QString, clicks);
    QFETCH(WayOut, way);
    QFETCH(int, result);
    QFETCH(int, storedMode);
    QFETCH(int, storedSound);
    int displayMode = mode;
    COptionsDlg dialog(&displayMode);
    dialog.m_soundOn = sound;
    const int ended = RunModal(dialog, [&](QWidget* window) {
        // Skipping empty parts matters for the rows without clicks: splitting "" would otherwise
        // give one empty word, which the next line would take for the sound box and so toggle it.
        for (const QString& click : clicks.split(' ', Qt::SkipEmptyParts)) {
            const int id = click == "gl" ? IDC_OPENGL : click == "sw" ? IDC_SOFTWARE : IDC_SOUND;
            QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton);
        }
        Leave(dialog, window, way, IDOK);
    });
    QCOMPARE(ended, result);
    // The mode comes back through the pointer given to the dialog, while the sound flag is read
    // from the dialog itself, which therefore must still exist after it has closed.
    QCOMPARE(displayMode, storedMode);
    QCOMPARE(dialog.m_soundOn, storedSound);
}

// The macro makes the QApplication that the widgets need and runs the slots. The moc output is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SideDialogsTest)
#include "SideDialogsTest.moc"
