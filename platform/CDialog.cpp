#include "platform/CDialog.h"

#include "platform/CPictureControl.h"
#include "platform/DialogTemplate.h"
#include "res/DialogTemplates.h"
#include "res/resource.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The faces that Windows dialogs name; the desktop's sans-serif stands in for them.
bool IsWindowsDialogFace(const QString& face) {
    return face.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0;
}

QFont DialogFont(const DialogTemplate& dialog) {
    const QString face = QString::fromUtf8(dialog.fontFace);
    QFont font(IsWindowsDialogFace(face) ? QStringLiteral("Sans Serif") : face);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialog.fontPoints);
    return font;
}

// The dialog base units of a font: the average width of the letters, rounded, and the height.
QSize BaseUnits(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t rounded = (std::llabs(product) * 2 + c) / (std::int64_t{c} * 2);
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

QRect MapRect(const QRect& units, QSize base) {
    const int left = MulDiv(units.x(), base.width(), 4);
    const int top = MulDiv(units.y(), base.height(), 8);
    const int right = MulDiv(units.x() + units.width(), base.width(), 4);
    const int bottom = MulDiv(units.y() + units.height(), base.height(), 8);
    return {left, top, right - left, bottom - top};
}

// Static text shows "&x" as x (the prefix marks a mnemonic) and "&&" as "&".
QString WithoutPrefixes(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        result += text[i];
    }
    return result;
}

QString ToDisplayLineBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToStoredLineBreaks(QString text) {
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

void SetMultiLineText(QTextEdit* edit, const QString& text, Qt::Alignment alignment) {
    edit->setPlainText(ToDisplayLineBreaks(text));
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

// Where a picture control finds bitmap `id` among the program's Qt resources: "<id>", and the
// same drawing at twice the density as "<id>@2x" where there is one.
QList<QPixmap> LoadBitmap(int id) {
    QList<QPixmap> densities{QPixmap(QStringLiteral(":/res/bitmaps/%1").arg(id))};
    QPixmap dense(QStringLiteral(":/res/bitmaps/%1@2x").arg(id));
    if (!densities.first().isNull() && !dense.isNull()) {
        dense.setDevicePixelRatio(2);
        densities.append(dense);
    }
    return densities;
}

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
    void paintEvent(QPaintEvent* event) override;
    // QDialog's own ways out become the dialog's commands.
    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

private:
    struct CControl {
        int id;
        QWidget* widget;
    };

    QWidget* CreateControl(const DialogItem& item, QButtonGroup*& radioGroup);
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

    const QFont font = DialogFont(dialog);
    setFont(font);
    m_baseUnits = BaseUnits(QFontMetrics(font, this));
    setFixedSize(MapRect(QRect(0, 0, dialog.cx, dialog.cy), m_baseUnits).size());

    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    for (const DialogItem& item : dialog.items) {
        if (item.style & ItemStyle::kGroup) {
            radioGroup = nullptr;
        }
        QWidget* widget = CreateControl(item, radioGroup);
        widget->setGeometry(MapRect(QRect(item.x, item.y, item.cx, item.cy), m_baseUnits));
        if (auto* picture = qobject_cast<QLabel*>(widget);
            picture && item.kind == DialogItemKind::Picture && !picture->pixmap().isNull()) {
            // A picture control takes the size of its bitmap, whatever the template says.
            picture->resize(picture->pixmap().deviceIndependentSize().toSize());
        }
        widget->setEnabled(!(item.style & ItemStyle::kDisabled));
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
}

QWidget* CDialog::CWindow::CreateControl(const DialogItem& item, QButtonGroup*& radioGroup) {
    const QString text = QString::fromUtf8(item.text);
    const unsigned style = item.style;
    const Qt::FocusPolicy inputFocus =
        (style & ItemStyle::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    const Qt::Alignment horizontal =
        (style & ItemStyle::kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;

    switch (item.kind) {
    case DialogItemKind::PushButton: {
        auto* button = new QPushButton(text, this);
        // Enter clicks the focused push button, elsewhere the default one, as in any dialog.
        button->setAutoDefault(true);
        if (style & ItemStyle::kDefault) {
            button->setDefault(true);
            m_defaultId = item.id;
        }
        button->setFocusPolicy(inputFocus);
        const int id = item.id;
        connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
        return button;
    }
    case DialogItemKind::Text: {
        auto* label = new QLabel(WithoutPrefixes(text), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(horizontal | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case DialogItemKind::Picture: {
        auto* picture = new CPictureControl(this);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->SetPicture(LoadBitmap(item.imageId));
        return picture;
    }
    case DialogItemKind::Edit: {
        const bool readOnly = style & ItemStyle::kReadOnly;
        QWidget* edit = nullptr;
        if (style & ItemStyle::kMultiLine) {
            auto* multiLine = new QTextEdit(this);
            multiLine->setAcceptRichText(false);
            multiLine->setReadOnly(readOnly);
            multiLine->setTabChangesFocus(true);
            multiLine->setLineWrapMode(QTextEdit::WidgetWidth);
            multiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            multiLine->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            multiLine->setFrameShape((style & ItemStyle::kBorder) ? QFrame::StyledPanel
                                                                  : QFrame::NoFrame);
            SetMultiLineText(multiLine, text, horizontal);
            edit = multiLine;
        } else {
            auto* singleLine = new QLineEdit(text, this);
            singleLine->setReadOnly(readOnly);
            singleLine->setFrame(style & ItemStyle::kBorder);
            singleLine->setAlignment(horizontal | Qt::AlignVCenter);
            edit = singleLine;
        }
        if (readOnly) {
            // Read-only edits sit on the dialog's ground, like static text.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        edit->setFocusPolicy(inputFocus);
        return edit;
    }
    case DialogItemKind::ListView: {
        auto* list = new QTreeWidget(this);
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
        list->setFocusPolicy(inputFocus);
        return list;
    }
    case DialogItemKind::GroupBox:
        return new QGroupBox(text, this);
    case DialogItemKind::RadioButton: {
        auto* radio = new QRadioButton(text, this);
        // Qt would group every radio button of the window; the template's groups decide.
        radio->setAutoExclusive(false);
        if (!radioGroup) {
            radioGroup = new QButtonGroup(this);
            radioGroup->setExclusive(true);
        }
        radioGroup->addButton(radio);
        radio->setFocusPolicy(inputFocus);
        return radio;
    }
    case DialogItemKind::CheckBox: {
        auto* check = new QCheckBox(text, this);
        check->setFocusPolicy(inputFocus);
        return check;
    }
    }
    return new QWidget(this);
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

CDialog::CDialog(int templateId) : m_templateId(templateId) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
    if (!dialog || m_window) {
        return -1;
    }
    auto window = std::make_unique<CWindow>(*this, *dialog);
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
    const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
    return dialog ? MapDialogRect(QRect(0, 0, dialog->cx, dialog->cy)) : QRect();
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
        SetMultiLineText(multiLine, text, alignment);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(WithoutPrefixes(text));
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
        return ToStoredLineBreaks(multiLine->toPlainText());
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
        return MapRect(dialogUnits, m_window->m_baseUnits);
    }
    const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
    if (!dialog) {
        return dialogUnits;
    }
    return MapRect(dialogUnits, BaseUnits(QFontMetrics(DialogFont(*dialog))));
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
