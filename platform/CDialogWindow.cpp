#include "platform/CDialogWindow.h"

#include "platform/CControlBuilder.h"
#include "platform/DialogFont.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogText.h"
#include "platform/DialogUnits.h"
#include "platform/WindowingSystem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>

CDialog::CWindow::CWindow(CDialog& owner, const DialogTemplate& dialog)
    : m_owner(owner), m_baseUnits(DialogUnits::BaseUnits(dialog)),
      m_fixedSize(DialogUnits::ToPixels(QRect(0, 0, dialog.cx, dialog.cy), m_baseUnits).size()),
      m_stateWatcher(
          *this, [this](CWindowStateWatcher::Seen seen) { Report(seen); },
          WindowingSystem::Current()),
      m_sizeKeeper(*this, m_fixedSize, WindowingSystem::Current().wayland),
      m_framePacer(*this, CFramePacer::Paced(), [this] {
          if (!m_ended) {
              m_owner.OnExpose();
          }
      }) {
    // Where the window manager minimises no dialog, a window with a minimise box is a normal
    // one, so that the player can still hide (and so pause) it.
    const bool normal =
        (dialog.style & DialogStyle::kAppWindow) || ((dialog.style & DialogStyle::kMinimizeBox) &&
                                                     WindowingSystem::Current().minimisesNoDialog);
    Qt::WindowFlags flags = normal ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.style & DialogStyle::kSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (dialog.style & DialogStyle::kMinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setSizeGripEnabled(false);
    setWindowTitle(QString::fromUtf8(dialog.caption));
    if (dialog.accessibleName) {
        setAccessibleName(DialogText::AccessibleName(dialog, dialog.accessibleName));
    }

    setFixedSize(m_fixedSize);

    CControlBuilder builder(*this, dialog, m_baseUnits, [this](int id) { Command(id); });
    // Every control takes its place in the focus chain in template order; which of them Tab
    // stops at is their focus policy's business (a radio group's tab stop moves to its checked
    // button).
    QWidget* previous = nullptr;
    for (const DialogItem& item : dialog.items) {
        QWidget* widget = builder.Build(item);
        if (item.style & ItemStyle::kTabStop && !m_firstTabStop) {
            m_firstTabStop = widget;
        }
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous) {
                setTabOrder(previous, widget);
            }
            previous = widget;
        }
        m_controls.push_back({item.id, widget});
    }
    m_defaultId = builder.DefaultId();
    FitFont(dialog);
}

void CDialog::CWindow::FitFont(const DialogTemplate& dialog) {
    std::vector<QWidget*> widgets;
    for (const CControl& control : m_controls) {
        widgets.push_back(control.widget);
    }
    DialogFont::Choose(*this, dialog, widgets);
}

int CDialog::CWindow::Run() {
    if (!m_ended) {
        m_running = true;
        exec();
        m_running = false;
    }
    return m_ended ? m_result : -1;
}

void CDialog::CWindow::End(int result) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_stateWatcher.Stop();
    m_sizeKeeper.Stop();
    m_result = result;
    StopTimers();
    m_framePacer.StopFrames();
    if (m_running) {
        // Long enough for a compositor's repaint or two, short enough to pass unnoticed.
        constexpr int kSettleLimitMs = 100;
        m_framePacer.Settle(kSettleLimitMs);
        // Hides the window and leaves exec() when control returns to the loop.
        done(result);
    }
}

void CDialog::CWindow::FocusFirstTabStop() {
    if (m_firstTabStop && !m_ended) {
        m_firstTabStop->setFocus(Qt::TabFocusReason);
    }
}

QWidget* CDialog::CWindow::Item(int id) const {
    for (const CControl& control : m_controls) {
        if (control.id == id) {
            return control.widget;
        }
    }
    return nullptr;
}

void CDialog::CWindow::StartTimer(int timerId, int periodMs) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second == timerId) {
            killTimer(it->first);
            m_timers.erase(it);
            break;
        }
    }
    const int qtId = startTimer(periodMs, Qt::PreciseTimer);
    if (qtId != 0) {
        m_timers[qtId] = timerId;
    }
}

void CDialog::CWindow::StopTimers() {
    for (const auto& [qtId, timerId] : m_timers) {
        killTimer(qtId);
    }
    m_timers.clear();
}

void CDialog::CWindow::EndSession() {
    if (!m_ended) {
        m_owner.OnEndSession();
    }
}

void CDialog::CWindow::Command(int id) {
    if (!m_ended) {
        m_owner.OnCommand(id);
    }
}

void CDialog::CWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Command(m_defaultId);
            return;
        case Qt::Key_Escape:
            Command(IDCANCEL);
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void CDialog::CWindow::closeEvent(QCloseEvent* event) {
    // The window goes only through EndDialog; a close request is the dialog's to answer.
    event->ignore();
    if (!m_ended) {
        m_owner.OnClose();
    }
}

void CDialog::CWindow::timerEvent(QTimerEvent* event) {
    const auto it = m_timers.find(event->timerId());
    if (it == m_timers.end()) {
        QDialog::timerEvent(event);
        return;
    }
    if (!m_ended) {
        m_owner.OnTimer(it->second);
    }
}

void CDialog::CWindow::ShowFrame(const QRect& area) {
    // Qt fills the ground under a repaint before the owner paints; where the owner paints all
    // of it, that fill is wasted work every frame. A control in the area may leave ground of
    // its own showing (a push button's rounded corners), so the fill stays there.
    const bool covered = std::none_of(m_controls.begin(), m_controls.end(), [&](const CControl& c) {
        return c.widget->isVisible() && c.widget->parentWidget() == this &&
               c.widget->geometry().intersects(area);
    });
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
    repaint(area);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_framePacer.FrameShown();
}

QRect CDialog::CWindow::ClientRect() const {
    return QRect(m_origin, m_fixedSize);
}

void CDialog::CWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_ended) {
        const QPoint point = event->position().toPoint() - m_origin;
        m_owner.OnLButtonDown(point.x(), point.y());
    }
    QDialog::mousePressEvent(event);
}

void CDialog::CWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The owner paints only the window's own ground: a control keeps it also where it leaves
    // pixels of its own unpainted, such as a push button's rounded corners.
    QRegion ground = event->region();
    for (const CControl& control : m_controls) {
        if (control.widget->isVisible() && control.widget->parentWidget() == this) {
            ground -= control.widget->geometry();
        }
    }
    QPainter painter(this);
    painter.setClipRegion(ground);
    painter.translate(m_origin);
    m_owner.OnPaint(painter);
}

void CDialog::CWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A compositor may hold the window larger than its own size (maximised, full screen): the
    // client area then sits in the middle of the window's ground, controls and all.
    const QPoint origin(std::max(0, (width() - m_fixedSize.width()) / 2),
                        std::max(0, (height() - m_fixedSize.height()) / 2));
    if (origin == m_origin) {
        return;
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            child->move(child->pos() + origin - m_origin);
        }
    }
    m_origin = origin;
    update();
}

bool CDialog::CWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    m_stateWatcher.NativeEvent(eventType, message);
    return QDialog::nativeEvent(eventType, message, result);
}

void CDialog::CWindow::Report(CWindowStateWatcher::Seen seen) {
    switch (seen) {
    case CWindowStateWatcher::Seen::Minimized:
        m_owner.OnSize(kSizeMinimized, 0, 0);
        break;
    case CWindowStateWatcher::Seen::Restored:
        m_owner.OnSize(kSizeRestored, width(), height());
        break;
    case CWindowStateWatcher::Seen::Filling:
        m_owner.OnSize(kSizeMaximized, width(), height());
        break;
    }
}
