#pragma once

#include "platform/CDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaType>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Shows `dialog` modally and runs `script` once its window is up. What the script leaves open
// ends with kScriptEnded, so a failed check cannot hang the test.
inline constexpr int kScriptEnded = -100;

inline int RunModal(CDialog& dialog, const std::function<void(QWidget* window)>& script) {
    QTimer::singleShot(0, [&] {
        if (QWidget* window = dialog.GetWindow()) {
            script(window);
            dialog.EndDialog(kScriptEnded);
        }
    });
    return dialog.DoModal();
}

// Types `text` into `widget` as key presses, any character, not only those on a key.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The ways out of a dialog that the tests take: a click on a button, its mnemonic (Alt and
// its underlined letter), Enter, Space or Escape on the focused control, the window manager's
// close request, also while the window is minimised.
enum class WayOut { Click, Mnemonic, Enter, Space, Escape, Close, CloseMinimised };
Q_DECLARE_METATYPE(WayOut)

// Activates the window and leaves it the way given; `buttonId` is the button that Click and
// Mnemonic press.
inline void Leave(CDialog& dialog, QWidget* window, WayOut way, int buttonId) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    switch (way) {
    case WayOut::Click:
        QTest::mouseClick(dialog.GetDlgItem(buttonId), Qt::LeftButton);
        break;
    case WayOut::Mnemonic: {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(buttonId));
        QVERIFY(button);
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        QVERIFY(!mnemonic.isEmpty());
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // Through the window system, where shortcuts are matched; a mnemonic animates the
        // click before it sends it.
        QTest::keySequence(window->windowHandle(), mnemonic);
        QTRY_COMPARE(clicked.count(), 1);
        break;
    }
    case WayOut::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case WayOut::Space:
        QTest::keyClick(focus, Qt::Key_Space);
        break;
    case WayOut::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case WayOut::CloseMinimised:
        window->setWindowState(Qt::WindowMinimized);
        window->close();
        break;
    case WayOut::Close:
        window->close();
        break;
    }
}
