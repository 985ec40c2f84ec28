// The program's six dialog templates as the dialog layer builds them: every control where its
// template puts it, the tab orders the dialogs rely on, the window boxes.
#include "res/DialogTemplates.h"

#include "platform/CommandIds.h"
#include "res/resource.h"
#include "tests/platform/TemplateChecks.h"

#include <QtTest>

class DialogTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    void controlsSitAtTheirDialogUnitsInTemplateOrder_data() {
        QTest::addColumn<int>("templateId");
        for (int id : {IDD_MAIN_MENU, IDD_HIGH_SCORES, IDD_NOT_ENOUGH, IDD_NEW_HIGH_SCORE, IDD_GAME,
                       IDD_OPTIONS}) {
            QTest::addRow("%d", id) << id;
        }
    }

    void controlsSitAtTheirDialogUnitsInTemplateOrder() {
        QFETCH(int, templateId);
        const DialogTemplate* dialog = FindDialogTemplate(templateId);
        QVERIFY(dialog);
        QCOMPARE(dialog->id, templateId);
        QCOMPARE(QString::fromUtf8(dialog->caption), QStringLiteral("Zorvik"));
        QCOMPARE(dialog->fontPoints, 8);
        TemplateChecks::VerifyBuiltAsTemplate(*dialog);
    }

    void windowIsFixedWithTheTemplatesBoxes_data() {
        QTest::addColumn<int>("templateId");
        for (int id : {IDD_MAIN_MENU, IDD_NOT_ENOUGH, IDD_GAME}) {
            QTest::addRow("%d", id) << id;
        }
    }

    void windowIsFixedWithTheTemplatesBoxes() {
        QFETCH(int, templateId);
        TemplateChecks::VerifyFixedWithTheTemplatesBoxes(*FindDialogTemplate(templateId));
    }

    void tabVisitsTheTabStopsInTemplateOrder_data() {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QList<int>>("tabStops");
        QTest::newRow("main menu")
            << IDD_MAIN_MENU
            << QList<int>{IDC_NEW_GAME, IDC_HIGH_SCORES, IDC_INSTRUCTIONS, IDOK, IDC_OPTIONS};
        QTest::newRow("name entry")
            << IDD_NEW_HIGH_SCORE << QList<int>{IDC_NAME, IDOK, IDC_MESSAGE};
        // The display group's tab stop, on "Software" while neither is checked, adds one stop
        // to the template order the dialog was first given.
        QTest::newRow("options") << IDD_OPTIONS << QList<int>{IDOK, IDC_SOFTWARE, IDC_SOUND};
        QTest::newRow("notice") << IDD_NOT_ENOUGH << QList<int>{IDOK};
        // The list's tab stop lets the keyboard reach the entries; the dialog itself starts on
        // "OK".
        QTest::newRow("high scores") << IDD_HIGH_SCORES << QList<int>{IDC_SCORE_LIST, IDOK};
    }

    void tabVisitsTheTabStopsInTemplateOrder() {
        QFETCH(int, templateId);
        QFETCH(QList<int>, tabStops);
        TemplateChecks::VerifyTabStops(*FindDialogTemplate(templateId), tabStops);
    }

    void unknownIdHasNoTemplate() { QVERIFY(!FindDialogTemplate(999)); }
};

QTEST_MAIN(DialogTemplatesTest)
#include "DialogTemplatesTest.moc"
