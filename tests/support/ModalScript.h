#pragma once

#include "platform/CDialog.h"

#include <QApplication>
#include <QKeyEvent>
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

// The ways out of a dialog that the tests take.
enum class WayOut { Ok, Enter, Escape, Close };

// Activates the window and leaves it the way given; `okId` is the button that OK means.
inline void Leave(CDialog& dialog, QWidget* window, WayOut way, int okId) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    switch (way) {
    case WayOut::Ok:
        QTest::mouseClick(dialog.GetDlgItem(okId), Qt::LeftButton);
        break;
    case WayOut::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case WayOut::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case WayOut::Close:
        window->close();
        break;
    }
}
