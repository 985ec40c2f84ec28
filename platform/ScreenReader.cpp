#include "platform/ScreenReader.h"

#include "platform/DialogText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace ScreenReader {

namespace {

// The description a window quietly described has, as a dynamic property of the window.
constexpr char kQuietDescription[] = "zorvikQuietDescription";

// A dialog window whose description is asked for, never announced.
class CQuietlyDescribed : public QAccessibleWidget {
public:
    explicit CQuietlyDescribed(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return widget()->property(kQuietDescription).toString();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* QuietlyDescribedAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(kQuietDescription).isValid()) {
        return new CQuietlyDescribed(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// Qt before 6.8 has no announcement that reaches AT-SPI (nor does an Alert event), and it sends
// a new name or description without its text, which readers then cannot speak. A reader does
// speak a notification as it appears. Each piece of news is a notification of its own, not a
// widget: it outlives the window it came from, so that the reader can still ask for its text
// when that window has gone (a game window ends at once after its last news, busy all the
// while). Its parent is the application, so that the reader says the news alone.
class CNewsAccessible : public QAccessibleInterface {
public:
    explicit CNewsAccessible(const QString& text) : m_text(text) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString m_text;
};

} // namespace
#endif

void Announce(QWidget& window, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From the control with the focus: readers drop a second event of a kind from one program
    // within a tenth of a second (a new level and the end of the game may come that close)
    // unless it comes from what the player is on.
    QWidget* focused = window.focusWidget();
    QAccessibleAnnouncementEvent announcement(focused ? focused : &window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(window);
    if (!QAccessible::isActive()) {
        return;
    }
    // The news before last goes; the last may still be being read.
    static QAccessible::Id previous = 0;
    static QAccessible::Id last = 0;
    if (previous) {
        QAccessible::deleteAccessibleInterface(previous);
    }
    previous = last;
    auto* news = new CNewsAccessible(text);
    last = QAccessible::registerAccessibleInterface(news);
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void DescribeQuietly(QWidget& window, const QString& words) {
    static const bool installed = (QAccessible::installFactory(QuietlyDescribedAccessible), true);
    Q_UNUSED(installed);
    const bool first = !window.property(kQuietDescription).isValid();
    window.setProperty(kQuietDescription, words);
    if (first) {
        // Qt makes a window's accessible object once, at the first question about it (its
        // name, set as it was built, already asked): the next one comes from the factory.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&window);
        if (made && !dynamic_cast<CQuietlyDescribed*>(made)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

void DescribeWindow(QWidget& window, const QString& message) {
    window.setAccessibleDescription(DialogText::ToDisplayLineBreaks(message));
}

} // namespace ScreenReader
