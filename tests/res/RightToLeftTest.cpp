// A language written right to left (the pseudo-translation "ar_XB") mirrors every dialog: each
// control's box lies where the template puts it, seen in a mirror at the window's middle, the
// radio buttons inside their frame too; the window keeps its size.
#include "res/DialogTemplates.h"
#include "res/resource.h"
#include "tests/platform/TemplateChecks.h"
#include "tests/support/CScopedLanguage.h"

#include <QtTest>

namespace {

const QSize kBaseUnits(6, 13);

// The box of an item in the left-to-right layout. Width and height are differences of converted
// edges, not converted sizes: conversion gives whole pixels, so two items that share an edge in
// the template share it here too, without a gap or overlap from rounding.
QRect InPixels(const DialogItem& item) {
    using TemplateChecks::DialogUnitsX;
    using TemplateChecks::DialogUnitsY;
    const int cx = kBaseUnits.width();
    const int cy = kBaseUnits.height();
    return QRect(DialogUnitsX(item.x, cx), DialogUnitsY(item.y, cy),
                 DialogUnitsX(item.x + item.cx, cx) - DialogUnitsX(item.x, cx),
                 DialogUnitsY(item.y + item.cy, cy) - DialogUnitsY(item.y, cy));
}

} // namespace

class RightToLeftTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsMirroredWithinItsDialog_data() {
        QTest::addColumn<int>("templateId");
        QTest::newRow("main menu") << IDD_MAIN_MENU;
        QTest::newRow("game window") << IDD_GAME;
        QTest::newRow("high scores") << IDD_HIGH_SCORES;
        QTest::newRow("not enough") << IDD_NOT_ENOUGH;
        QTest::newRow("new high score") << IDD_NEW_HIGH_SCORE;
        QTest::newRow("options") << IDD_OPTIONS;
    }

    void everyControlIsMirroredWithinItsDialog() {
        QFETCH(int, templateId);
        // Declared before the probe and so destroyed after it: the language is in force for the
        // whole life of the dialog.
        const CScopedLanguage rightToLeft(QStringLiteral("ar_XB"));
        QVERIFY(rightToLeft.Loaded());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        const DialogTemplate& dialog = *FindDialogTemplate(templateId);
        CProbeDialog probe(&dialog);
        RunModal(probe, [&](QWidget* window) {
            const int width = window->width();
            QList<QWidget*> controls;
            // Controls are paired with the template's items by index, so the list must follow
            // template order: each direct child, then at once the radio buttons inside it.
            for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                controls << child;
                for (QWidget* inner : child->findChildren<QRadioButton*>()) {
                    controls << inner;
                }
            }
            // Guards the indexing below, which needs one item for each control.
            QCOMPARE(controls.size(), qsizetype(dialog.items.size()));
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const DialogItem& item = dialog.items[size_t(i)];
                const QRect box = InPixels(item);
                // QRect::right() is the last pixel inside the box, hence the 1. In a window 227
                // wide, a box from 10 to 59 moves to 227 - 1 - 59 = 167 and ends at 216, again 10
                // pixels from the edge.
                const QRect mirrored(width - 1 - box.right(), box.top(), box.width(), box.height());
                QWidget* control = controls[i];
                // A radio button's own position is relative to its frame; mapTo gives it relative
                // to the window, as the template does.
                const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
                QCOMPARE(control->layoutDirection(), Qt::RightToLeft);
                if (item.kind == DialogItemKind::Picture) {
                    // A picture centres itself on its box.
                    QVERIFY(qAbs(shown.center().x() - mirrored.center().x()) <= 1);
                } else {
                    QCOMPARE(shown, mirrored);
                }
            }
        });
    }
};

QTEST_MAIN(RightToLeftTest)
#include "RightToLeftTest.moc"
