// The program's six dialogs in every language it speaks and with each face a desktop may give
// them. CTest runs the program once per font configuration (FONTCONFIG_FILE) and names the face
// the dialogs must show their texts in (ZORVIK_TEST_FACE): every window has the size of its
// template in dialog units of 6 x 13 pixels, whatever the face and the language, and every text
// shows whole in its control: labels, push buttons, check boxes, the radio buttons inside their
// frame, the frame's title and the message with a five-digit score. A shipped language is shown
// at 7 points or more; the long pseudo-translation (40 % longer, bracketed) finds texts that
// were not translated or would be cut, at whatever size fits them.
#include "res/DialogTemplates.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "tests/platform/TemplateChecks.h"
#include "tests/support/CScopedLanguage.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QtTest>

namespace {

const QSize kBaseUnits(6, 13);
// The smallest size a shipped language may need, at 96 dpi.
constexpr qreal kLeastPoints = 7;
// The long pseudo-translation's: half the template's, as small as the font gets.
constexpr qreal kLeastPseudoPoints = 4;
const QString kLongPseudo = QStringLiteral("en_XA");
// The widest score the messages show in practice.
constexpr int kLongScore = 99999;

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

QString Needs(const QString& shown, QSize text, QSize room) {
    return QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
        .arg(shown)
        .arg(text.width())
        .arg(text.height())
        .arg(room.width())
        .arg(room.height());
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
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        // The title, from the frame's left inset to as far from its right edge.
        shown = frame->title();
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = shown;
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        const int inset = frame->layoutDirection() == Qt::RightToLeft
                              ? frame->width() - 1 - label.right()
                              : label.left();
        room = QRect(inset, label.top(), frame->width() - 2 * inset, label.height());
        text = QRect(room.topLeft(), QFontMetrics(frame->font()).size(Qt::TextShowMnemonic, shown));
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(&control)) {
        // Every line of the message, wrapped at the edit's width, a layout of its own.
        shown = edit->toPlainText();
        room = edit->contentsRect();
        QTextDocument document;
        document.setDefaultFont(edit->font());
        document.setDocumentMargin(edit->document()->documentMargin());
        document.setPlainText(shown);
        document.setTextWidth(room.width());
        text = QRect(room.topLeft(), document.size().toSize());
    }
    if (shown.isEmpty() || room.contains(text)) {
        return {};
    }
    return Needs(shown, text.size(), room.size());
}

// Every control of `window`, those inside a frame too.
QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->parentWidget() == window || qobject_cast<QGroupBox*>(child->parentWidget())) {
            controls << child;
        }
    }
    return controls;
}

QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frame->title();
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(&control)) {
        return edit->toPlainText();
    }
    return {};
}

bool Bracketed(const QString& text) {
    return text.startsWith(u'[') && text.endsWith(u']');
}

// The message a dialog of the template shows, as the dialog makes it; 0 for none.
int MessageOf(int templateId) {
    switch (templateId) {
    case IDD_NOT_ENOUGH:
        return IDS_NOT_ENOUGH;
    case IDD_NEW_HIGH_SCORE:
        return IDS_NEW_HIGH_SCORE;
    default:
        return 0;
    }
}

QStringList Languages() {
    QStringList languages{QString()};
    languages << QString::fromUtf8(ZORVIK_TEST_LANGUAGES).split(u',');
    languages << kLongPseudo;
    return languages;
}

} // namespace

class DialogFontsTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextShowsWholeAndEveryWindowKeepsItsSize_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QSize>("size");
        struct Dialog {
            const char* name;
            int templateId;
            QSize size; // the two that the play and the title picture depend on, in pixels
        };
        const Dialog dialogs[] = {
            {"main menu", IDD_MAIN_MENU, QSize(227, 288)},
            {"game window", IDD_GAME, QSize(353, 470)},
            {"high scores", IDD_HIGH_SCORES, QSize()},
            {"not enough", IDD_NOT_ENOUGH, QSize()},
            {"new high score", IDD_NEW_HIGH_SCORE, QSize()},
            {"options", IDD_OPTIONS, QSize()},
        };
        for (const QString& language : Languages()) {
            for (const Dialog& dialog : dialogs) {
                const QString name = language.isEmpty() ? QStringLiteral("en") : language;
                QTest::addRow("%s %s", qPrintable(name), dialog.name)
                    << language << dialog.templateId << dialog.size;
            }
        }
    }

    void everyTextShowsWholeAndEveryWindowKeepsItsSize() {
        QFETCH(QString, language);
        QFETCH(int, templateId);
        QFETCH(QSize, size);
        const QString face = qEnvironmentVariable("ZORVIK_TEST_FACE");
        QVERIFY2(!face.isEmpty(), "ZORVIK_TEST_FACE names the face expected");
        const CScopedLanguage inLanguage(language);
        QVERIFY2(inLanguage.Loaded(), qPrintable(language));
        const bool pseudo = language == kLongPseudo;
        const DialogTemplate& dialog = *FindDialogTemplate(templateId);
        if (!size.isValid()) {
            size = QSize(TemplateChecks::DialogUnitsX(dialog.cx, kBaseUnits.width()),
                         TemplateChecks::DialogUnitsY(dialog.cy, kBaseUnits.height()));
        }
        CProbeDialog probe(&dialog);
        if (const int message = MessageOf(templateId)) {
            probe.m_init = [&probe, message] {
                probe.SetDlgItemText(IDC_MESSAGE, FormatResourceString(message, kLongScore));
            };
        }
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
            qInfo("%s: %d x %d at %.1f points", qPrintable(face), window->width(), window->height(),
                  points);
            QVERIFY(points <= dialog.fontPoints + 0.01);
            if (points < (pseudo ? kLeastPseudoPoints : kLeastPoints) - 0.01) {
                // What a translator must shorten: the texts cut at the least size.
                QFont least = window->font();
                least.setPointSizeF(kLeastPoints * 96.0 / window->logicalDpiY());
                window->setFont(least);
                QStringList tooLong;
                for (const QWidget* control : Controls(window)) {
                    if (const QString why = Clipped(*control); !why.isEmpty()) {
                        tooLong << why;
                    }
                }
                QFAIL(qPrintable(QStringLiteral("%1 points; at %2: %3")
                                     .arg(points)
                                     .arg(kLeastPoints)
                                     .arg(tooLong.join(", "))));
            }
            QStringList clipped;
            QStringList untranslated;
            for (const QWidget* control : Controls(window)) {
                const QString why = Clipped(*control);
                if (!why.isEmpty()) {
                    clipped << why;
                }
                const QString text = TextOf(*control);
                if (pseudo && !text.isEmpty() && !Bracketed(text)) {
                    untranslated << text;
                }
                if (pseudo && !control->accessibleName().isEmpty() &&
                    !Bracketed(control->accessibleName())) {
                    untranslated << control->accessibleName();
                }
            }
            if (pseudo && !Bracketed(window->accessibleName())) {
                untranslated << window->accessibleName();
            }
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
            QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(", ")));
        });
    }
};

QTEST_MAIN(DialogFontsTest)
#include "DialogFontsTest.moc"
