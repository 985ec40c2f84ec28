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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <map>
#include <vector>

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

    const QFont font = DialogUnits::Font(dialog);
    setFont(font);
    m_baseUnits = DialogUnits::BaseUnits(QFontMetrics(font, this));
    setFixedSize(DialogUnits::ToPixels(QRect(0, 0, dialog.cx, dialog.cy), m_baseUnits).size());

    CControlBuilder builder(*this, dialog, m_baseUnits, [this](int id) { Command(id); });
    QWidget* previousTabStop = nullptr;
    for (const DialogItem& item : dialog.items) {
        QWidget* widget = builder.Build(item);
        if (item.style & ItemStyle::kTabStop) {
            if (previousTabStop) {
                setTabOrder(previousTabStop, widget);
            } else {
                m_firstTabStop = widget;
            }
            previousTabStop = widget;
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
    if (state & Qt::WindowMinimized) {
        m_owner.OnSize(kSizeMinimized, 0, 0);
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        m_owner.OnSize(kSizeMaximized, width(), height());
    } else {
        m_owner.OnSize(kSizeRestored, width(), height());
    }
}

void CDialog::CWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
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

int CDialog::TemplateId() const {
    return m_pTemplate ? m_pTemplate->id : 0;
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
