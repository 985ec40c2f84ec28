#include "platform/DialogFont.h"

#include "platform/DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace {

// The dialog units' resolution: a template's font has its design size at this many dots an inch.
constexpr qreal kDesignDpi = 96;
// How far a face may be made smaller to fit: no text is legible below half its size.
constexpr qreal kSmallestShare = 0.5;
constexpr qreal kPointStep = 0.5;

bool IsWindowsDialogFace(const QString& face) {
    return face.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0;
}

bool Within(QSize needed, const QRect& room) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The part of a button that its style gives the text.
QRect TextRoom(const QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

QStyleOptionGroupBox GroupBoxOption(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// The size of a frame's title and the room the style gives it: the frame's width, less its
// insets on both sides, and the label's height.
QSize TitleNeeds(const QGroupBox& frame) {
    return frame.fontMetrics().size(Qt::TextShowMnemonic, frame.title());
}

QRect TitleRoom(const QGroupBox& frame) {
    const QStyleOptionGroupBox option = GroupBoxOption(frame);
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    // As far from the other edge as from its own; a right-to-left frame puts it at the right.
    const int inset = frame.layoutDirection() == Qt::RightToLeft ? frame.width() - 1 - label.right()
                                                                 : label.left();
    return QRect(inset, label.top(), frame.width() - 2 * inset, label.height());
}

} // namespace

namespace DialogFont {

QFont Font(const DialogTemplate& dialog, qreal points, int logicalDpi) {
    const QString face = QString::fromUtf8(dialog.fontFace);
    QFont font;
    if (IsWindowsDialogFace(face)) {
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    } else {
        font.setFamilies({face, QStringLiteral("Sans Serif")});
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(logicalDpi > 0 ? points * kDesignDpi / logicalDpi : points);
    return font;
}

bool TextFits(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty()) {
            return true;
        }
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return Within(metrics.boundingRect(room, flags, label->text()).size(), room);
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(&control)) {
        // A message: all its lines, wrapped at its width.
        const QRect room = edit->contentsRect();
        QTextDocument* document = edit->document();
        document->setTextWidth(room.width());
        return document->isEmpty() || document->size().height() <= room.height();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frame->title().isEmpty() || Within(TitleNeeds(*frame), TitleRoom(*frame));
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button || button->text().isEmpty()) {
        return true;
    }
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (!qobject_cast<const QPushButton*>(button)) {
        return true;
    }
    return Within(metrics.size(Qt::TextShowMnemonic, button->text()), TextRoom(*button, element));
}

void Choose(QWidget& window, const DialogTemplate& dialog, std::span<QWidget* const> controls) {
    const int dpi = window.logicalDpiY();
    const qreal smallest = dialog.fontPoints * kSmallestShare;
    for (qreal points = dialog.fontPoints;; points -= kPointStep) {
        window.setFont(Font(dialog, points, dpi));
        const bool fits = std::all_of(controls.begin(), controls.end(),
                                      [](const QWidget* control) { return TextFits(*control); });
        if (fits || points - kPointStep < smallest) {
            return;
        }
    }
}

} // namespace DialogFont
