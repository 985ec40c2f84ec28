/*
 * Runs a modal dialog from a template and reaches its controls by id. The window lives only inside
 * DoModal, and m_window points to it for that time; the control calls go through m_window and do
 * nothing or return an empty value when it is null. Commands arrive at OnCommand, which turns IDOK
 * and IDCANCEL into OnOK and OnCancel, and these end the run through EndDialog. Timers, repaints
 * and paced frames are passed on to the window in the same guarded way.
 */
#include "platform/CDialog.h"

#include "platform/CDialogWindow.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogText.h"
#include "platform/DialogUnits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <vector>

CDialog::CDialog(const DialogTemplate* dialog) : m_pTemplate(dialog) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // One object runs one window at a time, so a nested call gets -1, as does a missing template.
    if (!m_pTemplate || m_window) {
        return -1;
    }
    auto window = std::make_unique<CWindow>(*this, *m_pTemplate);
    // Set before OnInitDialog, whose control access goes through this pointer.
    m_window = window.get();
    if (!m_icon.isNull()) {
        window->setWindowIcon(m_icon);
    }

    // False leaves the focus where the initialisation put it.
    if (OnInitDialog()) {
        window->FocusFirstTabStop();
    }
    const int result = window->Run();
    // Cleared before the unique_ptr destroys the window on return, so later calls find null, not a
    // dangling pointer.
    m_window = nullptr;
    return result;
}

void CDialog::EndDialog(int result) {
    // m_window stays set here: the window is destroyed only after Run returns, so a handler can
    // still read controls after this call.
    if (m_window) {
        m_window->End(result);
    }
}

void CDialog::EndSession() {
    std::vector<const QWidget*> asked;
    // The active modal widget is the innermost one, so with B opened over A, B is asked first and
    // A once B has gone.
    while (QWidget* window = QApplication::activeModalWidget()) {
        // One that stays open after it was asked would be asked for ever.
        if (std::find(asked.begin(), asked.end(), window) != asked.end()) {
            return;
        }
        asked.push_back(window);
        if (auto* dialog = dynamic_cast<CWindow*>(window)) {
            dialog->EndSession();
        } else {
            window->close();
        }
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
        // The offset is dropped, so the result starts at (0, 0); RepaintClient adds it back.
        return QRect(QPoint(), m_window->ClientRect().size());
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
        // Read from the first block before the text is replaced, so that the new text keeps the
        // alignment.
        const Qt::Alignment alignment = multiLine->document()->begin().blockFormat().alignment();
        DialogText::SetMultiLineText(multiLine, text, alignment);
        // A message is the dialog's to set: its lines have their say in the font too.
        if (m_pTemplate) {
            m_window->FitFont(*m_pTemplate);
        }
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
        // Prefixes removed by SetDlgItemText do not come back here.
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
    // With exclusivity off, checking this button does not clear the others in its group;
    // CheckRadioButton therefore sets every radio button in its range.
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
    for (const CWindow::CControl& control : m_window->Controls()) {
        // For ids 10 to 12 and checkId 11, this clears 10, checks 11 and clears 12; a checkId
        // outside the range clears them all.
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
    for (const CWindow::CControl& control : m_window->Controls()) {
        auto* radio = qobject_cast<QRadioButton*>(control.widget);
        if (control.id >= firstId && control.id <= lastId && radio && radio->isChecked()) {
            return control.id;
        }
    }
    // No window and no checked button both give 0.
    return 0;
}

QRect CDialog::MapDialogRect(const QRect& dialogUnits) const {
    if (!m_pTemplate) {
        return dialogUnits;
    }
    return DialogUnits::ToPixels(dialogUnits, DialogUnits::BaseUnits(*m_pTemplate));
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
    // Closing takes the same path as a command with IDCANCEL.
    OnCommand(IDCANCEL);
}

void CDialog::OnEndSession() {
    OnClose();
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

void CDialog::OnExpose() {}

void CDialog::OnFrame() {}

void CDialog::RepaintClient(const QRect& area) {
    if (m_window) {
        // The area is relative to the client area; with the client at (0, 20), (5, 5) becomes (5,
        // 25) in the window.
        m_window->ShowFrame(area.translated(m_window->ClientRect().topLeft()));
    }
}

bool CDialog::FrameWanted() const {
    return !m_window || m_window->FrameWanted();
}

bool CDialog::FramesPaced() const {
    return m_window ? m_window->FramesPaced() : CFramePacer::Paced();
}

void CDialog::StartFrames() {
    if (m_window && !m_window->Ended()) {
        m_window->StartFrames([this] {
            // Checked again for each frame, because the dialog may have ended since StartFrames.
            if (m_window && !m_window->Ended()) {
                OnFrame();
            }
        });
    }
}

void CDialog::StopFrames() {
    if (m_window) {
        m_window->StopFrames();
    }
}

double CDialog::RefreshRate() const {
    const QScreen* screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
    // Without a screen the rate is 0.0, so check it before dividing by it.
    return screen ? screen->refreshRate() : 0.0;
}
