#include "platform/CDialog.h"

#include "platform/CControlBuilder.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogText.h"
#include "platform/DialogUnits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>
#include <xcb/xcb.h>

namespace {

// A Wayland compositor never tells a client that it was minimised, and it ends the connection
// of a client whose window does not take the size of a maximised state that it configured.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(u"wayland");
}

xcb_atom_t WmStateAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr);
        xcb_atom_t value = XCB_ATOM_NONE;
        if (reply) {
            value = reply->atom;
        }
        std::free(reply);
        return value;
    }();
    return atom;
}

// The window manager's WM_STATE of `window` says IconicState (3).
bool IsIconic(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    constexpr std::uint32_t kIconicState = 3;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    const bool iconic =
        reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    std::free(reply);
    return iconic;
}

constexpr Qt::WindowStates kFillingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

class CDialog::CWindow : public QDialog {
public:
    CWindow(CDialog& owner, const DialogTemplate& dialog);

    QWidget* Item(int id) const;
    void StartTimer(int timerId, int periodMs);
    void StopTimers();

    CDialog& m_owner;
    QSize m_baseUnits;
    int m_defaultId = IDOK;
    bool m_running = false; // inside exec()
    bool m_ended = false;
    int m_result = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // QDialog's own ways out become the dialog's commands.
    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

private:
    struct CControl {
        int id;
        QWidget* widget;
    };

    void Command(int id);
    // Tells the owner that the player can no longer see the window, or sees it again.
    void SetMinimized(bool minimized);

    QSize m_fixedSize;
    bool m_minimized = false;
    bool m_watchingSurface = false;
    bool m_exposed = false; // on screen, as far as the compositor tells

    std::vector<CControl> m_controls;
    std::map<int, int> m_timers; // Qt's timer id to ours
    QWidget* m_firstTabStop = nullptr;

    friend class CDialog;
};

CDialog::CWindow::CWindow(CDialog& owner, const DialogTemplate& dialog) : m_owner(owner) {
    Qt::WindowFlags flags = (dialog.style & DialogStyle::kAppWindow) ? Qt::Window : Qt::Dialog;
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
        setAccessibleName(QString::fromUtf8(dialog.accessibleName));
    }

    const QFont font = DialogUnits::Font(dialog);
    setFont(font);
    m_baseUnits = DialogUnits::BaseUnits(QFontMetrics(font, this));
    m_fixedSize = DialogUnits::ToPixels(QRect(0, 0, dialog.cx, dialog.cy), m_baseUnits).size();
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

void CDialog::CWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_ended) {
        const QPoint point = event->position().toPoint();
        m_owner.OnLButtonDown(point.x(), point.y());
    }
    QDialog::mousePressEvent(event);
}

void CDialog::CWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_ended) {
        return;
    }
    const Qt::WindowStates state = windowState();
    if ((state & kFillingStates) && !OnWayland()) {
        // Every dialog has a fixed size; a window manager that lets it fill the screen anyway
        // is asked at once to give it back its own size. That change comes back here. (A
        // Wayland compositor need not answer such a request, and a window whose size differs
        // from the state it last acknowledged ends the connection: there the window fills the
        // screen until the player restores it.)
        setWindowState(state & ~kFillingStates);
        return;
    }
    if (state & Qt::WindowMinimized) {
        SetMinimized(true);
    } else if (m_minimized || !(state & kFillingStates)) {
        // Shown again after a minimise, whatever else the window manager did meanwhile.
        SetMinimized(false);
    } else {
        m_owner.OnSize(kSizeMaximized, width(), height());
    }
}

void CDialog::CWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Back in its own size after a state that filled the screen: fixed again.
    if (size() == m_fixedSize && !(windowState() & kFillingStates) &&
        minimumSize() != m_fixedSize) {
        setFixedSize(m_fixedSize);
    }
}

bool CDialog::CWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // Qt reports a window as minimised only when the window manager also marks it hidden; a
    // shaded window is only iconic (WM_STATE), and the player cannot see it either.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (eventType == "xcb_generic_event_t" && x11 && !m_ended) {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->atom == WmStateAtom(x11->connection())) {
                const bool iconic = IsIconic(x11->connection(), change->window, change->atom);
                if (iconic != m_minimized) {
                    SetMinimized(iconic);
                }
            }
        }
    }
    return QDialog::nativeEvent(eventType, message, result);
}

void CDialog::CWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWindow* surface = windowHandle();
    if (!surface || !OnWayland() || m_watchingSurface) {
        return;
    }
    m_watchingSurface = true;
    surface->installEventFilter(this);
    // The compositor answers a request to fill the screen (the title bar's maximise button
    // makes one) with a state of its size, which the window must take before its next frame:
    // until it is back in its own size (resizeEvent), the window may take any.
    connect(surface, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state & kFillingStates) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    });
}

bool CDialog::CWindow::eventFilter(QObject* watched, QEvent* event) {
    // Where minimising is never reported, a window the compositor stops showing counts as
    // minimised and one it shows again as restored. Only a window that was on screen once
    // can be hidden: a new one is unexposed until its first frame.
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_ended) {
        const bool exposed = windowHandle()->isExposed();
        if (exposed != m_exposed) {
            m_exposed = exposed;
            if (!exposed || m_minimized) {
                SetMinimized(!exposed);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialog::CWindow::SetMinimized(bool minimized) {
    m_minimized = minimized;
    if (minimized) {
        m_owner.OnSize(kSizeMinimized, 0, 0);
    } else {
        m_owner.OnSize(kSizeRestored, width(), height());
    }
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
    m_owner.OnPaint(painter);
}

CDialog::CDialog(const DialogTemplate* dialog) : m_pTemplate(dialog) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (!m_pTemplate || m_window) {
        return -1;
    }
    auto window = std::make_unique<CWindow>(*this, *m_pTemplate);
    m_window = window.get();
    if (!m_icon.isNull()) {
        window->setWindowIcon(m_icon);
    }

    if (OnInitDialog() && window->m_firstTabStop && !window->m_ended) {
        window->m_firstTabStop->setFocus(Qt::TabFocusReason);
    }
    if (!window->m_ended) {
        window->m_running = true;
        window->exec();
        window->m_running = false;
    }

    const int result = window->m_ended ? window->m_result : -1;
    m_window = nullptr;
    return result;
}

void CDialog::EndDialog(int result) {
    if (!m_window || m_window->m_ended) {
        return;
    }
    m_window->m_ended = true;
    m_window->m_result = result;
    m_window->StopTimers();
    if (m_window->m_running) {
        // Hides the window and leaves exec() when control returns to the loop.
        m_window->done(result);
    }
}

QWidget* CDialog::GetWindow() const {
    return m_window;
}

QWidget* CDialog::GetDlgItem(int id) const {
    return m_window ? m_window->Item(id) : nullptr;
}

void CDialog::SetWindowText(const QString& text) {
    if (m_window) {
        m_window->setWindowTitle(text);
    }
}

QString CDialog::GetWindowText() const {
    return m_window ? m_window->windowTitle() : QString();
}

QRect CDialog::GetClientRect() const {
    if (m_window) {
        return m_window->rect();
    }
    return m_pTemplate ? MapDialogRect(QRect(0, 0, m_pTemplate->cx, m_pTemplate->cy)) : QRect();
}

void CDialog::SetIcon(const QIcon& icon) {
    m_icon = icon;
    if (m_window) {
        m_window->setWindowIcon(icon);
    }
}

void CDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* item = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(text);
    } else if (auto* multiLine = qobject_cast<QTextEdit*>(item)) {
        const Qt::Alignment alignment = multiLine->document()->begin().blockFormat().alignment();
        DialogText::SetMultiLineText(multiLine, text, alignment);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(DialogText::WithoutPrefixes(text));
    } else if (auto* frame = qobject_cast<QGroupBox*>(item)) {
        frame->setTitle(text);
    }
}

QString CDialog::GetDlgItemText(int id) const {
    QWidget* item = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        return edit->text();
    }
    if (auto* multiLine = qobject_cast<QTextEdit*>(item)) {
        return DialogText::ToStoredLineBreaks(multiLine->toPlainText());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(item)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(item)) {
        return frame->title();
    }
    return {};
}

void CDialog::CheckDlgButton(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button) {
        return;
    }
    // An exclusive group would refuse to clear its checked button.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive) {
        group->setExclusive(false);
    }
    button->setChecked(checked);
    if (exclusive) {
        group->setExclusive(true);
    }
}

bool CDialog::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    if (!m_window) {
        return;
    }
    for (const CWindow::CControl& control : m_window->m_controls) {
        if (control.id >= firstId && control.id <= lastId &&
            qobject_cast<QRadioButton*>(control.widget)) {
            CheckDlgButton(control.id, control.id == checkId);
        }
    }
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const {
    if (!m_window) {
        return 0;
    }
    for (const CWindow::CControl& control : m_window->m_controls) {
        auto* radio = qobject_cast<QRadioButton*>(control.widget);
        if (control.id >= firstId && control.id <= lastId && radio && radio->isChecked()) {
            return control.id;
        }
    }
    return 0;
}

QRect CDialog::MapDialogRect(const QRect& dialogUnits) const {
    if (m_window) {
        return DialogUnits::ToPixels(dialogUnits, m_window->m_baseUnits);
    }
    if (!m_pTemplate) {
        return dialogUnits;
    }
    const QSize baseUnits = DialogUnits::BaseUnits(QFontMetrics(DialogUnits::Font(*m_pTemplate)));
    return DialogUnits::ToPixels(dialogUnits, baseUnits);
}

void CDialog::DoDataExchange() {}

bool CDialog::OnInitDialog() {
    DoDataExchange();
    return true;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    OnCommand(IDCANCEL);
}

void CDialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void CDialog::OnTimer(int) {}

void CDialog::OnLButtonDown(int, int) {}

void CDialog::OnSize(int, int, int) {}

void CDialog::OnPaint(QPainter&) {}

void CDialog::SetTimer(int timerId, int periodMs) {
    if (m_window) {
        m_window->StartTimer(timerId, periodMs);
    }
}

void CDialog::RepaintClient(const QRect& area) {
    if (m_window) {
        m_window->repaint(area);
    }
}
