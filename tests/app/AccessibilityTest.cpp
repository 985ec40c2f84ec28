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
#include <functional>
#include <memory>
#include <string>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) {
    QAccessibleInterface* accessible = Accessible(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

using MakeDialog = std::function<std::unique_ptr<CDialog>()>;

} // namespace

Q_DECLARE_METATYPE(MakeDialog)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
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
            QCOMPARE(Accessible(entry.GetDlgItem(IDC_NAME))->role(), QAccessible::EditableText);
            QCOMPARE(Name(entry.GetDlgItem(IDC_NAME)), QStringLiteral("Please enter your name:"));
        });
    }

    void theDisplayModesAreTwoRadioButtonsInTheDisplayGroup() {
        COptionsDlg options(&m_displayMode);
        RunModal(options, [&](QWidget*) {
            for (const int id : {IDC_SOFTWARE, IDC_OPENGL}) {
                QAccessibleInterface* radio = Accessible(options.GetDlgItem(id));
                QCOMPARE(radio->role(), QAccessible::RadioButton);
                QAccessibleInterface* group = radio->parent();
                QVERIFY(group);
                QCOMPARE(group->role(), QAccessible::Grouping);
                QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Display"));
            }
            QAccessibleInterface* sound = Accessible(options.GetDlgItem(IDC_SOUND));
            QCOMPARE(sound->role(), QAccessible::CheckBox);
        });
    }

    void theDisplayModeIsChosenByTheKeyboardAlone_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reached"); // the button Tab reaches from "OK"
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("stored");
        QTest::newRow("Software, Down") << 0 << IDC_SOFTWARE << int(Qt::Key_Down) << 1;
        QTest::newRow("Open GL, Up") << 1 << IDC_OPENGL << int(Qt::Key_Up) << 0;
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
            const int chosen = stored == 0 ? IDC_SOFTWARE : IDC_OPENGL;
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(chosen));
            if (mode != 0 && mode != 1) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            QVERIFY(options.IsDlgButtonChecked(chosen));
            // On from the group to "Sound", and round to the checked button again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(IDC_SOUND));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), options.GetDlgItem(chosen));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(ended, Screen::MainMenu);
        QCOMPARE(displayMode, stored);
    }

private:
    std::string m_startDir = "/tmp";
    CHighScores m_table;
    int m_displayMode = 0;
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
