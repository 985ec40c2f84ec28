// What a screen reader learns of the dialogs, read through Qt's accessibility interface (the
// one its AT-SPI bridge reads), and the display mode chosen by the keyboard alone.
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "app/Screen.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "tests/support/ModalScript.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

namespace {

// Qt owns the interface and keeps it in its cache, so callers must not delete it. Null when there
// is no object or no interface for it.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) {
    QAccessibleInterface* accessible = Accessible(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

using MakeDialog = std::function<std::unique_ptr<CDialog>()>;

} // namespace

// QTest's columns and QFETCH carry values by their meta type, which a std::function gets here. The
// macro has to stand at global scope, hence below the unnamed namespace.
Q_DECLARE_METATYPE(MakeDialog)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds a function that makes the dialog, not the dialog itself, so a window is built
    // only when its own row runs and is destroyed with it.
    void eachDialogSaysWhichItIs_data() {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<QString>("name");
        QTest::newRow("main menu")
            << MakeDialog([this] { return std::make_unique<CMainMenuDlg>(&m_startDir); })
            << "Zorvik: main menu";
        QTest::newRow("high scores")
            << MakeDialog([this] { return std::make_unique<CHighScoresDlg>(&m_table); })
            << "Zorvik: high scores";
        QTest::newRow("options") << MakeDialog([this] {
            return std::make_unique<COptionsDlg>(&m_displayMode);
        }) << "Zorvik: options";
        QTest::newRow("name entry")
            << MakeDialog([this] { return std::make_unique<CNewHighScoreDlg>(&m_table); })
            << "Zorvik: new high score";
        QTest::newRow("notice") << MakeDialog([] { return std::make_unique<CNoHighScoreDlg>(); })
                                << "Zorvik: game over";
    }

    void eachDialogSaysWhichItIs() {
        QFETCH(MakeDialog, make);
        QFETCH(QString, name);
        const std::unique_ptr<CDialog> dialog = make();
        // A failed QVERIFY or QCOMPARE in the script returns from the lambda alone; the test
        // function goes on after RunModal.
        RunModal(*dialog, [&](QWidget* window) {
            QAccessibleInterface* accessible = Accessible(window);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Dialog);
            QCOMPARE(accessible->text(QAccessible::Name), name);
            // The caption stays the game's name alone.
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));
        });
    }

    void theTitlePictureTheTableAndTheNameFieldAreNamed() {
        CMainMenuDlg menu(&m_startDir);
        RunModal(menu, [&](QWidget* window) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                // Only labels that show a picture are held to the name; those with text are passed
                // over.
                if (!label->pixmap().isNull()) {
                    QCOMPARE(Name(label), QStringLiteral("Zorvik title picture"));
                }
            }
        });
        CHighScoresDlg list(&m_table);
        RunModal(list, [&](QWidget*) {
            QCOMPARE(Name(list.GetDlgItem(IDC_SCORE_LIST)), QStringLiteral("High scores"));
        });
        CNewHighScoreDlg entry(&m_table);
        entry.m_score = 1455;
        RunModal(entry, [&](QWidget*) {
            // The field has no text of its own to be named by: its name is the prompt, the same
            // words that end the dialog's message.
            QCOMPARE(Accessible(entry.GetDlgItem(IDC_NAME))->role(), QAccessible::EditableText);
            QCOMPARE(Name(entry.GetDlgItem(IDC_NAME)), QStringLiteral("Please enter your name:"));
        });
    }

    // A reader says a window's description after its name as the window opens: the whole
    // message, every line, as it would a message box's.
    void theNoticeAndTheNameEntrySayTheirWholeMessageAsTheyOpen_data() {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<QString>("message");
        QTest::newRow("notice, score 0")
            << MakeDialog([] {
                   // The score goes in before the dialog is shown, because the message read at the
                   // opening already quotes it. Zero is written out as "0 Points" like any other
                   // score.
                   auto notice = std::make_unique<CNoHighScoreDlg>();
                   notice->m_score = 0;
                   return notice;
               })
            << "0 Points\n\nYour score is not enough to gain a position on the high score "
               "table.\n\nBetter luck next time.";
        QTest::newRow("name entry, score 1455")
            << MakeDialog([this] {
                   auto entry = std::make_unique<CNewHighScoreDlg>(&m_table);
                   entry->m_score = 1455;
                   return entry;
               })
            << "1455 Points\n\nCongratulations, you have a new high score!\n\nPlease enter your "
               "name:";
    }

    void theNoticeAndTheNameEntrySayTheirWholeMessageAsTheyOpen() {
        QFETCH(MakeDialog, make);
        QFETCH(QString, message);
        const std::unique_ptr<CDialog> dialog = make();
        RunModal(*dialog, [&](QWidget* window) {
            QCOMPARE(Accessible(window)->text(QAccessible::Description), message);
            // The dialog's item text breaks lines with "\r\n" where the description has "\n", so
            // "0 Points\n\nYour" is expected as "0 Points\r\n\r\nYour". The replacement edits in
            // place, hence the copy of the message.
            QCOMPARE(dialog->GetDlgItemText(IDC_MESSAGE), QString(message).replace("\n", "\r\n"));
        });
    }

    // Tab goes from "OK", where the focus starts, to the list and back; the arrow keys make one
    // entry current after the other from the top, and a reader reads its row, name and score.
    void theHighScoresAreReadEntryByEntryByTheKeyboard() {
        // Added out of order on purpose: only a sorted table can give the order High, Middle, Low
        // expected below.
        CHighScores table;
        table.Add("Low", 100);
        table.Add("High", 300);
        table.Add("Middle", 200);
        table.Sort();
        CHighScoresDlg dialog(&table);
        RunModal(dialog, [&](QWidget* window) {
            // Qt reports a focus widget only while one of its windows is active, so the focus
            // checks and the keys sent to that widget have to wait for the activation.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QWidget* list = dialog.GetDlgItem(IDC_SCORE_LIST);
            QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), list);
            QAccessibleInterface* tree = Accessible(list);
            QCOMPARE(tree->role(), QAccessible::Tree);
            QVERIFY(tree->state().focused);
            QVERIFY(!tree->focusChild()); // nothing current yet, so the first key reads the top
            QStringList heard;
            for (int row = 0; row < 3; ++row) {
                QTest::keyClick(list, Qt::Key_Down);
                // Asked for again after each key, since the current cell is a different one each
                // time. The first Down leads to row 0, the third to row 2.
                QAccessibleInterface* cell = tree->focusChild();
                QVERIFY(cell);
                QAccessibleTableCellInterface* position = cell->tableCellInterface();
                QVERIFY(position);
                QCOMPARE(position->rowIndex(), row);
                QAccessibleTableInterface* rows = tree->tableInterface();
                // Both columns are read by row number, whichever cell of the row is current: row 0
                // gives "High" and "300", joined to "High 300".
                heard << rows->cellAt(row, 0)->text(QAccessible::Name) + " " +
                             rows->cellAt(row, 1)->text(QAccessible::Name);
            }
            QCOMPARE(heard, (QStringList{"High 300", "Middle 200", "Low 100"}));
            // One Tab leaves the list from its last entry; it does not step through cells, so the
            // keyboard cannot get stuck inside.
            QTest::keyClick(list, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
        });
    }

    // The list stays unselectable by the mouse: a click neither makes an entry current nor
    // selects one, nor does it take the focus.
    void aClickOnTheHighScoresSelectsNothing() {
        // A table of its own with one entry, so that there is a row to click on and the shared
        // m_table stays as it was.
        CHighScores table;
        table.Add("Only", 100);
        CHighScoresDlg dialog(&table);
        RunModal(dialog, [&](QWidget* window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_SCORE_LIST));
            QVERIFY(list);
            // Through the window, which picks the widget under the pointer, as for real input.
            const QPoint row = list->viewport()->mapTo(
                window, list->visualItemRect(list->topLevelItem(0)).center());
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, row);
            // Item views handle a double click as an event of its own, so it is tried as well
            // before the state is checked.
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, row);
            // An item view keeps the current entry and the selection apart, and either can be set
            // without the other; both have to be empty.
            QVERIFY(!list->currentIndex().isValid());
            QVERIFY(list->selectedItems().isEmpty());
            QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
        });
    }

    void theDisplayModesAreTwoRadioButtonsInTheDisplayGroup() {
        COptionsDlg options(&m_displayMode);
        RunModal(options, [&](QWidget*) {
            for (const int id : {IDC_SOFTWARE, IDC_OPENGL}) {
                QAccessibleInterface* radio = Accessible(options.GetDlgItem(id));
                QCOMPARE(radio->role(), QAccessible::RadioButton);
                // The group must be the button's parent in the accessibility tree, not merely
                // drawn around it: that is how a reader can tell that the button belongs to
                // "Display".
                QAccessibleInterface* group = radio->parent();
                QVERIFY(group);
                QCOMPARE(group->role(), QAccessible::Grouping);
                QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Display"));
            }
            QAccessibleInterface* sound = Accessible(options.GetDlgItem(IDC_SOUND));
            QCOMPARE(sound->role(), QAccessible::CheckBox);
        });
    }

    // A mode of 0 stands for the Software button and 1 for the OpenGL one; 7 matches neither, so
    // the dialog opens with no button checked.
    void theDisplayModeIsChosenByTheKeyboardAlone_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reached"); // the button Tab reaches from "OK"
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("stored");
        // Traced: mode 0 has Software checked, Tab from "OK" lands on it, Down moves to OpenGL and
        // checks it, and Return stores 1.
        QTest::newRow("Software, Down") << 0 << IDC_SOFTWARE << int(Qt::Key_Down) << 1;
        QTest::newRow("Open GL, Up") << 1 << IDC_OPENGL << int(Qt::Key_Up) << 0;
        // The arrows do not wrap round: Down on the last button of the group leaves it checked,
        // and 1 is stored again.
        QTest::newRow("Open GL, Down stays") << 1 << IDC_OPENGL << int(Qt::Key_Down) << 1;
        // With none checked the arrow only moves; Space checks, as a click would.
        QTest::newRow("neither: the first, Down and Space")
            << 7 << IDC_SOFTWARE << int(Qt::Key_Down) << 1;
    }

    void theDisplayModeIsChosenByTheKeyboardAlone() {
        QFETCH(int, mode);
        QFETCH(int, reached);
        QFETCH(int, arrow);
        QFETCH(int, stored);
        // The dialog gets the address of this copy and changes it, so the result can be read after
        // the dialog has ended while `mode` still tells what the row began with.
        int displayMode = mode;
        COptionsDlg options(&displayMode);
        options.m_soundOn = 1;
        const int ended = RunModal(options, [&](QWidget* window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(IDOK));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(reached));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(arrow));
            // The button expected to end up checked follows from the value to be stored, so the
            // same checks serve all rows.
            const int chosen = stored == 0 ? IDC_SOFTWARE : IDC_OPENGL;
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(chosen));
            // Only the row with mode 7 comes here. In the others the arrow has checked the button
            // already, or left it checked.
            if (mode != 0 && mode != 1) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            QVERIFY(options.IsDlgButtonChecked(chosen));
            // On from the group to "Sound", and round to the checked button again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(IDC_SOUND));
            // Two Tabs, since "OK" lies between "Sound" and the group. The group is entered at its
            // checked button, which need not be the first one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(chosen));
            // Pressed on a radio button, not on "OK": Return has to accept the dialog from there
            // too, or the chosen mode would not be stored.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Checked after RunModal has returned, when the dialog has handed back the next screen and
        // written the mode through its pointer.
        QCOMPARE(ended, Screen::MainMenu);
        QCOMPARE(displayMode, stored);
    }

private:
    // The dialogs take these members by address, so they have to outlive each dialog. QTest runs
    // all the test functions on one object: what one of them leaves here, the next one finds.
    std::string m_startDir = "/tmp";
    CHighScores m_table;
    int m_displayMode = 0;
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
