#include "platform/CControlBuilder.h"

#include "platform/CPictureControl.h"
#include "platform/CommandIds.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogText.h"
#include "platform/DialogUnits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

Qt::FocusPolicy InputFocus(unsigned style) {
    return (style & ItemStyle::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

Qt::Alignment Horizontal(unsigned style) {
    return (style & ItemStyle::kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The densities a picture may come drawn at, least dense first.
constexpr int kDrawnDensities[] = {1, 2};

} // namespace

CControlBuilder::CControlBuilder(QWidget& window, const DialogTemplate& dialog, QSize baseUnits,
                                 CommandHandler onCommand)
    : m_window(window), m_dialog(dialog), m_baseUnits(baseUnits), m_onCommand(std::move(onCommand)),
      m_defaultId(IDOK) {}

QWidget* CControlBuilder::Build(const DialogItem& item) {
    if (item.style & ItemStyle::kGroup) {
        m_radioGroup = nullptr;
    }
    // A language written right to left reads its dialogs mirrored: the template's left is the
    // window's right. Only the boxes move; what the dialog draws and where it is clicked stay.
    const QRect box = QStyle::visualRect(
        m_window.layoutDirection(), m_window.rect(),
        DialogUnits::ToPixels(QRect(item.x, item.y, item.cx, item.cy), m_baseUnits));
    QWidget* control = nullptr;
    if (item.kind == DialogItemKind::Picture) {
        control = MakePicture(item, box); // places itself around its picture
    } else {
        control = MakeControl(item, DialogText::Translated(m_dialog, item.text));
        // Radio buttons inside a frame belong to it, so that a screen reader names their group.
        if (item.kind == DialogItemKind::RadioButton && m_frame &&
            m_frame->geometry().contains(box)) {
            control->setParent(m_frame);
            control->setGeometry(box.translated(-m_frame->pos()));
        } else {
            control->setGeometry(box);
        }
    }
    if (item.kind == DialogItemKind::GroupBox) {
        m_frame = control;
    }
    control->setEnabled(!(item.style & ItemStyle::kDisabled));
    if (item.accessibleName) {
        control->setAccessibleName(DialogText::AccessibleName(m_dialog, item.accessibleName));
    }
    return control;
}

QWidget* CControlBuilder::MakeControl(const DialogItem& item, const QString& text) {
    switch (item.kind) {
    case DialogItemKind::PushButton:
        return MakePushButton(item, text);
    case DialogItemKind::Text:
        return MakeText(item, text);
    case DialogItemKind::Edit:
        return MakeEdit(item, text);
    case DialogItemKind::ListView:
        return MakeListView(item);
    case DialogItemKind::GroupBox:
        return new QGroupBox(text, &m_window);
    case DialogItemKind::RadioButton:
        return MakeRadioButton(item, text);
    case DialogItemKind::CheckBox:
        return MakeCheckBox(item, text);
    case DialogItemKind::Picture:
        break;
    }
    return new QWidget(&m_window);
}

QWidget* CControlBuilder::MakePushButton(const DialogItem& item, const QString& text) {
    auto* button = new QPushButton(text, &m_window);
    // Enter clicks the focused push button, elsewhere the default one, as in any dialog.
    button->setAutoDefault(true);
    if (item.style & ItemStyle::kDefault) {
        button->setDefault(true);
        m_defaultId = item.id;
    }
    button->setFocusPolicy(InputFocus(item.style));
    QObject::connect(button, &QPushButton::clicked, &m_window,
                     [onCommand = m_onCommand, id = item.id] { onCommand(id); });
    return button;
}

QWidget* CControlBuilder::MakeText(const DialogItem& item, const QString& text) {
    auto* label = new QLabel(DialogText::WithoutPrefixes(text), &m_window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Horizontal(item.style) | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* CControlBuilder::MakePicture(const DialogItem& item, const QRect& box) {
    auto* picture = new CPictureControl(&m_window);
    picture->setAlignment(Qt::AlignCenter);
    if (m_dialog.loadBitmap) {
        QList<QPixmap> densities;
        for (const int density : kDrawnDensities) {
            const QPixmap drawn = m_dialog.loadBitmap(item.imageId, density);
            if (drawn.isNull()) {
                break;
            }
            densities.append(drawn);
        }
        picture->SetPicture(densities, box);
    } else {
        picture->setGeometry(box);
    }
    return picture;
}

QWidget* CControlBuilder::MakeEdit(const DialogItem& item, const QString& text) {
    const unsigned style = item.style;
    const bool readOnly = style & ItemStyle::kReadOnly;
    QWidget* edit = nullptr;
    if (style & ItemStyle::kMultiLine) {
        auto* multiLine = new QTextEdit(&m_window);
        multiLine->setAcceptRichText(false);
        multiLine->setReadOnly(readOnly);
        multiLine->setTabChangesFocus(true);
        multiLine->setLineWrapMode(QTextEdit::WidgetWidth);
        multiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multiLine->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multiLine->setFrameShape((style & ItemStyle::kBorder) ? QFrame::StyledPanel
                                                              : QFrame::NoFrame);
        DialogText::SetMultiLineText(multiLine, text, Horizontal(style));
        edit = multiLine;
    } else {
        auto* singleLine = new QLineEdit(text, &m_window);
        singleLine->setReadOnly(readOnly);
        singleLine->setFrame(style & ItemStyle::kBorder);
        singleLine->setAlignment(Horizontal(style) | Qt::AlignVCenter);
        edit = singleLine;
    }
    if (readOnly) {
        // Read-only edits sit on the dialog's ground, like static text.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
    edit->setFocusPolicy(InputFocus(style));
    return edit;
}

QWidget* CControlBuilder::MakeListView(const DialogItem& item) {
    const unsigned style = item.style;
    auto* list = new QTreeWidget(&m_window);
    list->setColumnCount(0);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setHeaderHidden(!(style & ItemStyle::kReport));
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(!(style & ItemStyle::kNoSortHeader));
    if (style & ItemStyle::kNoScroll) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    list->setFocusPolicy(InputFocus(style));
    return list;
}

QWidget* CControlBuilder::MakeRadioButton(const DialogItem& item, const QString& text) {
    auto* radio = new QRadioButton(text, &m_window);
    // The template's groups decide which buttons exclude each other, not their parents. They
    // stay auto-exclusive all the same: that is what makes them radio buttons to a screen
    // reader and lets the arrow keys move within the group.
    if (!m_radioGroup) {
        m_radioGroup = new QButtonGroup(&m_window);
        m_radioGroup->setExclusive(true);
        m_groupTabStop = item.style & ItemStyle::kTabStop;
        QObject::connect(
            m_radioGroup, &QButtonGroup::buttonToggled, &m_window,
            [group = m_radioGroup, tabStop = m_groupTabStop] { FixGroupFocus(group, tabStop); });
    }
    m_radioGroup->addButton(radio);
    FixGroupFocus(m_radioGroup, m_groupTabStop);
    return radio;
}

// Tab reaches one button of a group whose first has a tab stop: the checked one, or the first
// while none is; the others are reached by the arrow keys or the mouse.
void CControlBuilder::FixGroupFocus(QButtonGroup* group, bool tabStop) {
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* reached = group->checkedButton();
    if (!reached && !buttons.isEmpty()) {
        reached = buttons.first();
    }
    for (QAbstractButton* button : buttons) {
        button->setFocusPolicy(tabStop && button == reached ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QWidget* CControlBuilder::MakeCheckBox(const DialogItem& item, const QString& text) {
    auto* check = new QCheckBox(text, &m_window);
    check->setFocusPolicy(InputFocus(item.style));
    return check;
}
