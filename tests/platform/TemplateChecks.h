#pragma once

// What the dialog layer promises for any template, as checks that run a template's dialog:
// the platform's tests use them on templates of their own, the resources' tests on the
// program's.
#include "platform/DialogTemplate.h"
#include "tests/platform/CProbeDialog.h"
#include "tests/support/ModalScript.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace TemplateChecks {

inline int DialogUnitsX(int units, int averageCharWidth) {
    return (units * averageCharWidth + 2) / 4;
}

inline int DialogUnitsY(int units, int charHeight) {
    return (units * charHeight + 4) / 8;
}

inline bool KindMatches(const DialogItem& item, QWidget* widget) {
    switch (item.kind) {
    case DialogItemKind::PushButton:
        return qobject_cast<QPushButton*>(widget);
    case DialogItemKind::Text:
    case DialogItemKind::Picture:
        return qobject_cast<QLabel*>(widget);
    case DialogItemKind::Edit:
        return (item.style & ItemStyle::kMultiLine) ? qobject_cast<QTextEdit*>(widget) != nullptr
                                                    : qobject_cast<QLineEdit*>(widget) != nullptr;
    case DialogItemKind::ListView:
        return qobject_cast<QTreeWidget*>(widget);
    case DialogItemKind::GroupBox:
        return qobject_cast<QGroupBox*>(widget);
    case DialogItemKind::RadioButton:
        return qobject_cast<QRadioButton*>(widget);
    case DialogItemKind::CheckBox:
        return qobject_cast<QCheckBox*>(widget);
    }
    return false;
}

// The text a control shows, as Qt itself tells it to assistive technology: an edit's value, any
// other control's name.
inline QString ShownText(const DialogItem& item, QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible) {
        return {};
    }
    return accessible->text(item.kind == DialogItemKind::Edit ? QAccessible::Value
                                                              : QAccessible::Name);
}

// The mnemonic that Qt tells assistive technology a control answers to ("Alt+G"), empty for
// none: a button's key for its press, a frame's accelerator.
inline QString ShownMnemonic(const DialogItem& item, QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible) {
        return {};
    }
    if (item.kind == DialogItemKind::GroupBox) {
        return accessible->text(QAccessible::Accelerator);
    }
    QAccessibleActionInterface* actions = accessible->actionInterface();
    return actions
               ? actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(u',')
               : QString();
}

// Buttons and frames answer to the mnemonic that "&" marks in their text.
inline bool TakesMnemonic(DialogItemKind kind) {
    switch (kind) {
    case DialogItemKind::PushButton:
    case DialogItemKind::RadioButton:
    case DialogItemKind::CheckBox:
    case DialogItemKind::GroupBox:
        return true;
    default:
        return false;
    }
}

// The item's text as its control shows it: "&" before a character is the mnemonic's marker,
// which shows as an underline or not at all, and "&&" stands for "&". An edit shows its text
// as it is.
inline QString TextAsShown(const DialogItem& item) {
    const QString text = QString::fromUtf8(item.text);
    if (item.kind == DialogItemKind::Edit) {
        return text;
    }
    static const QRegularExpression kMarked(QStringLiteral("&(.)"));
    return QString(text).replace(kMarked, QStringLiteral("\\1"));
}

// A picture shows its bitmap at the bitmap's size, centred on its box, or shrunk to the box
// with its proportions when it is clearly larger. A box a few pixels short of its bitmap grows
// around its centre to the bitmap's size.
inline void VerifyPicture(QLabel* picture, const QRect& box, const QPixmap& bitmap) {
    QCOMPARE(picture->alignment(), Qt::AlignCenter);
    if (bitmap.isNull()) {
        QCOMPARE(picture->geometry(), box);
        QVERIFY(picture->pixmap().isNull());
        return;
    }
    const QSize size = bitmap.deviceIndependentSize().toSize();
    const QSize shown = picture->pixmap().deviceIndependentSize().toSize();
    constexpr int kFewPixels = 3;
    if (size.width() <= box.width() + kFewPixels && size.height() <= box.height() + kFewPixels) {
        QCOMPARE(shown, size);
        const QRect place = picture->geometry();
        QCOMPARE(place.size(), box.size().expandedTo(size));
        QVERIFY(place.contains(box));
        QVERIFY(qAbs((place.left() + place.right()) - (box.left() + box.right())) <= 1);
        QVERIFY(qAbs((place.top() + place.bottom()) - (box.top() + box.bottom())) <= 1);
        return;
    }
    QCOMPARE(picture->geometry(), box);
    QVERIFY(shown.width() <= box.width() && shown.height() <= box.height());
    QVERIFY(shown.width() == box.width() || shown.height() == box.height());
    // The proportions, to within the rounding of one pixel.
    QVERIFY(qAbs(shown.width() * size.height() - shown.height() * size.width()) <=
            qMax(size.width(), size.height()));
}

// The window has the template's size in dialog units of 6 x 13 pixels (those of its 8-point
// font at 96 dpi, whatever face stands in for it), its caption, and a face of the desktop's at
// the template's size or smaller; its controls are the template's items in template order,
// each of its kind, at its place, with its text, id, state and default.
inline void VerifyBuiltAsTemplate(const DialogTemplate& dialog) {
    CProbeDialog probe(&dialog);
    // Read before the focus lends the default to a focused push button.
    QList<int> defaults;
    probe.m_init = [&] {
        for (const DialogItem& item : dialog.items) {
            auto* button = qobject_cast<QPushButton*>(probe.GetDlgItem(item.id));
            if (item.kind == DialogItemKind::PushButton && button && button->isDefault()) {
                defaults << item.id;
            }
        }
    };
    RunModal(probe, [&](QWidget* window) {
        QCOMPARE(dialog.fontPoints, 8);
        QVERIFY(window->font().pointSizeF() * window->logicalDpiY() / 96.0 <=
                dialog.fontPoints + 0.01);
        // The Windows face is not here: a face of the desktop's is.
        QVERIFY(QFontInfo(window->font()).family() != QStringLiteral("MS Sans Serif"));

        const int cx = 6;
        const int cy = 13;
        qInfo("template %d: client %d x %d (%s)", dialog.id, window->width(), window->height(),
              qPrintable(QFontInfo(window->font()).family()));
        QCOMPARE(window->size(), QSize(DialogUnitsX(dialog.cx, cx), DialogUnitsY(dialog.cy, cy)));
        QCOMPARE(window->windowTitle(), QString::fromUtf8(dialog.caption));

        // The radio buttons inside a frame are its children, so that their group has a name.
        QList<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            controls << child;
            if (qobject_cast<QGroupBox*>(child)) {
                for (QRadioButton* radio :
                     child->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
                    controls << radio;
                }
            }
        }
        QCOMPARE(controls.size(), qsizetype(dialog.items.size()));
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const DialogItem& item = dialog.items[size_t(i)];
            QWidget* control = controls[i];
            const QRect expected(DialogUnitsX(item.x, cx), DialogUnitsY(item.y, cy),
                                 DialogUnitsX(item.x + item.cx, cx) - DialogUnitsX(item.x, cx),
                                 DialogUnitsY(item.y + item.cy, cy) - DialogUnitsY(item.y, cy));
            QVERIFY2(KindMatches(item, control), item.text);
            if (item.kind == DialogItemKind::Picture) {
                VerifyPicture(qobject_cast<QLabel*>(control), expected,
                              dialog.loadBitmap ? dialog.loadBitmap(item.imageId, 1) : QPixmap());
            } else {
                // In the window: the radio buttons inside a frame are placed in it.
                QCOMPARE(QRect(control->mapTo(window, QPoint(0, 0)), control->size()), expected);
            }
            if (item.kind != DialogItemKind::Picture && item.kind != DialogItemKind::ListView) {
                QCOMPARE(ShownText(item, control), TextAsShown(item));
                if (TakesMnemonic(item.kind)) {
                    QCOMPARE(ShownMnemonic(item, control),
                             QKeySequence::mnemonic(QString::fromUtf8(item.text))
                                 .toString(QKeySequence::NativeText));
                }
            }
            if (item.id != kNoId) {
                QCOMPARE(probe.GetDlgItem(item.id), control);
            }
            QCOMPARE(control->isEnabled(), !(item.style & ItemStyle::kDisabled));
        }
    });
    QList<int> expectedDefaults;
    for (const DialogItem& item : dialog.items) {
        if (item.style & ItemStyle::kDefault) {
            expectedDefaults << item.id;
        }
    }
    QCOMPARE(defaults, expectedDefaults);
}

// The window cannot be resized, has a close box and a minimise box only where the template
// asks for one.
inline void VerifyFixedWithTheTemplatesBoxes(const DialogTemplate& dialog) {
    const bool minimizeBox = dialog.style & DialogStyle::kMinimizeBox;
    CProbeDialog probe(&dialog);
    RunModal(probe, [&](QWidget* window) {
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimizeBox);
    });
}

// Tab visits `tabStops` in this order, round and round, from the first one, which has the
// focus when the window opens.
inline void VerifyTabStops(const DialogTemplate& dialog, const QList<int>& tabStops) {
    CProbeDialog probe(&dialog);
    RunModal(probe, [&](QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (int round = 0; round < 2; ++round) {
            for (int id : tabStops) {
                QCOMPARE(QApplication::focusWidget(), probe.GetDlgItem(id));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        }
    });
}

} // namespace TemplateChecks
