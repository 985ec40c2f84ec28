#pragma once

#include <QRect>
#include <QSize>
#include <functional>

class QButtonGroup;
class QPixmap;
class QString;
class QWidget;
struct DialogItem;
struct DialogTemplate;

// Makes the controls of a dialog template on its window, one item at a time in template order:
// the Qt widget of the item's kind with the item's styles, placed at its dialog units. Radio
// buttons from one group style to the next are exclusive among themselves.
class CControlBuilder {
public:
    using CommandHandler = std::function<void(int id)>;

    // `onCommand` receives the id of a push button when it is clicked.
    CControlBuilder(QWidget& window, const DialogTemplate& dialog, QSize baseUnits,
                    CommandHandler onCommand);

    QWidget* Build(const DialogItem& item);
    // The id of the default push button built so far; IDOK while there is none.
    int DefaultId() const { return m_defaultId; }

private:
    QWidget* MakeControl(const DialogItem& item, const QString& text);
    QWidget* MakePushButton(const DialogItem& item, const QString& text);
    QWidget* MakeText(const DialogItem& item, const QString& text);
    QWidget* MakePicture(const DialogItem& item, const QRect& box);
    QWidget* MakeEdit(const DialogItem& item, const QString& text);
    QWidget* MakeListView(const DialogItem& item);
    QWidget* MakeRadioButton(const DialogItem& item, const QString& text);
    QWidget* MakeCheckBox(const DialogItem& item, const QString& text);
    static void FixGroupFocus(QButtonGroup* group, bool tabStop);

    QWidget& m_window;
    const DialogTemplate& m_dialog;
    QSize m_baseUnits;
    CommandHandler m_onCommand;
    int m_defaultId;
    QButtonGroup* m_radioGroup = nullptr; // of the group being built
    bool m_groupTabStop = false;          // its first button has a tab stop
    QWidget* m_frame = nullptr;           // the last group box built
};
