// The program's six dialogs with each face a desktop may give them. CTest runs the program once
// per font configuration (FONTCONFIG_FILE) and names the face the dialogs must show their texts
// in (ZORVIK_TEST_FACE): every window has the size of its template in dialog units of 6 x 13
// pixels, whatever the face, and every text of a label, push button, check box or radio button
// shows whole in its control.
#include "res/DialogTemplates.h"
#include "res/resource.h"
#include "tests/platform/TemplateChecks.h"

#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

const QSize kBaseUnits(6, 13);

// Where `text` lies when drawn with `flags` in `room`, at the control's font.
QRect TextPlace(const QWidget& control, const QRect& room, int flags, const QString& text) {
    return QFontMetrics(control.font()).boundingRect(room, flags, text);
}

QRect ButtonTextRoom(const QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

// Why the text of `control` does not show whole; empty when it does or the control has none.
QString Clipped(const QWidget& control) {
    QRect room;
    QRect text;
    QString shown;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        shown = label->text();
        room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        text = TextPlace(control, room, flags, shown);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        shown = button->text();
        const QStyle::SubElement element =
            qobject_cast<const QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
            : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                        : QStyle::SE_PushButtonContents;
        room = ButtonTextRoom(*button, element);
        text = TextPlace(
            control, room,
            Qt::AlignVCenter | Qt::TextShowMnemonic |
                (element == QStyle::SE_PushButtonContents ? Qt::AlignHCenter : Qt::AlignLeft),
            shown);
    }
    if (shown.isEmpty() || room.contains(text)) {
        return {};
    }
    return QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
        .arg(shown)
        .arg(text.width())
        .arg(text.height())
        .arg(room.width())
        .arg(room.height());
}

} // namespace

class DialogFontsTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextShowsWholeAndEveryWindowKeepsItsSize_data() {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QSize>("size");
        // The two that the play and the title picture depend on are given in pixels.
        QTest::newRow("main menu") << IDD_MAIN_MENU << QSize(227, 288);
        QTest::newRow("game window") << IDD_GAME << QSize(353, 470);
        QTest::newRow("high scores") << IDD_HIGH_SCORES << QSize();
        QTest::newRow("not enough") << IDD_NOT_ENOUGH << QSize();
        QTest::newRow("new high score") << IDD_NEW_HIGH_SCORE << QSize();
        QTest::newRow("options") << IDD_OPTIONS << QSize();
    }

    void everyTextShowsWholeAndEveryWindowKeepsItsSize() {
        QFETCH(int, templateId);
        QFETCH(QSize, size);
        const QString face = qEnvironmentVariable("ZORVIK_TEST_FACE");
        QVERIFY2(!face.isEmpty(), "ZORVIK_TEST_FACE names the face expected");
        const DialogTemplate& dialog = *FindDialogTemplate(templateId);
        if (!size.isValid()) {
            size = QSize(TemplateChecks::DialogUnitsX(dialog.cx, kBaseUnits.width()),
                         TemplateChecks::DialogUnitsY(dialog.cy, kBaseUnits.height()));
        }
        CProbeDialog probe(&dialog);
        RunModal(probe, [&](QWidget* window) {
            const QFontInfo shownFace(window->font());
            QVERIFY2(shownFace.family() == face,
                     qPrintable(QStringLiteral("%1 instead of %2 (is its package installed?)")
                                    .arg(shownFace.family(), face)));
            QCOMPARE(window->size(), size);
            QCOMPARE(probe.GetClientRect(), QRect(QPoint(), size));
            // Sized as at 96 dpi: a smaller size only where the texts need it, never
            // illegibly small.
            const qreal points = window->font().pointSizeF() * window->logicalDpiY() / 96.0;
            QVERIFY(points <= dialog.fontPoints + 0.01 && points >= dialog.fontPoints / 2.0);
            QStringList clipped;
            for (const QWidget* control :
                 window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QString why = Clipped(*control);
                if (!why.isEmpty()) {
                    clipped << why;
                }
            }
            qInfo("%s: %d x %d at %.1f points", qPrintable(face), window->width(), window->height(),
                  points);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        });
    }
};

QTEST_MAIN(DialogFontsTest)
#include "DialogFontsTest.moc"
