#include "app/CHighScoresDlg.h"

#include "app/NameText.h"
#include "app/Screen.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/resource.h"
#include "scores/CHighScores.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kNameColumn = 0;
constexpr int kScoreColumn = 1;
// The rows the box must show whole: a full table.
constexpr int kVisibleRows = 10;
// How far an edge of the list may move to land on a whole device pixel.
constexpr int kMaxSnap = 5;

// The logical coordinate nearest `value`, within kMaxSnap, that falls on a whole device pixel
// at `ratio`, ties going `outward` (-1 or +1); `value` itself when there is none.
int OnWholeDevicePixel(int value, qreal ratio, int outward) {
    for (int distance = 0; distance <= kMaxSnap; ++distance) {
        for (const int candidate : {value + outward * distance, value - outward * distance}) {
            const qreal device = candidate * ratio;
            if (std::abs(device - std::round(device)) < 1e-6) {
                return candidate;
            }
        }
    }
    return value;
}

// The list's edges on the nearest whole device pixels, never inward: at a fractional scale Qt
// rounds a child widget's device position but not its size, so an edge between two pixels
// either clips what is drawn along it or lets the child paint a pixel past it.
QRect OnWholeDevicePixels(const QRect& rect, qreal ratio) {
    const int left = OnWholeDevicePixel(rect.left(), ratio, -1);
    const int top = OnWholeDevicePixel(rect.top(), ratio, -1);
    const int right = OnWholeDevicePixel(rect.left() + rect.width(), ratio, +1);
    const int bottom = OnWholeDevicePixel(rect.top() + rect.height(), ratio, +1);
    return QRect(left, top, right - left, bottom - top);
}

// Wide enough for any score: a minus sign and as many of the font's widest digit as a signed
// 32-bit score can have.
QString WidestScoreText(const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    constexpr int kMostDigits = std::numeric_limits<std::int32_t>::digits10 + 1; // 2147483648
    return QStringLiteral("-") + QString(kMostDigits, widest);
}

// The width the style gives a cell of the list that shows `text`, margins included.
int CellWidth(const QTreeWidget& list, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    return list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list).width();
}

} // namespace

CHighScoresDlg::CHighScoresDlg(const CHighScores* scores)
    : CDialog(FindDialogTemplate(IDD_HIGH_SCORES)), m_pScores(scores), m_hIcon(LoadIcon(IDI_APP)) {}

void CHighScoresDlg::DoDataExchange() {
    m_scoreList = qobject_cast<QTreeWidget*>(GetDlgItem(IDC_SCORE_LIST));
}

bool CHighScoresDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    if (!m_scoreList) {
        return true;
    }
    m_scoreList->setColumnCount(2);
    m_scoreList->setHeaderLabels({
        //: Heading of the table's column of names, left of the scores.
        QCoreApplication::translate("HighScores", "Name"),
        //: Heading of the table's column of scores, as wide as a score of ten digits or more.
        QCoreApplication::translate("HighScores", "Score"),
    });
    QTreeWidgetItem* header = m_scoreList->headerItem();
    header->setTextAlignment(kNameColumn, Qt::AlignLeft | Qt::AlignVCenter);
    header->setTextAlignment(kScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_scoreList->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Read by the keyboard alone: Tab reaches it and the arrow keys go from entry to entry,
    // which a screen reader speaks; the mouse neither selects nor scrolls nor takes the focus
    // there (the view passes the events it gets outside its viewport on).
    m_scoreList->setSelectionMode(QAbstractItemView::NoSelection);
    m_scoreList->setFocusPolicy(Qt::TabFocus);
    m_scoreList->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The dialog draws the list's frame around it (OnPaint). The list's own frame is a logical
    // pixel wide, so at a scale of 1.5 either its outer or its inner edge falls between device
    // pixels, and Qt either clips the frame's line there or lets the heading and the rows
    // paint over it.
    const int frame = m_scoreList->frameWidth();
    m_scoreList->setFrameShape(QFrame::NoFrame);
    m_scoreList->setGeometry(
        OnWholeDevicePixels(m_scoreList->geometry().adjusted(frame, frame, -frame, -frame),
                            m_scoreList->devicePixelRatioF()));
    m_frameWidth = frame;
    const int rowHeight = FitRows();
    SizeColumns();

    // The table is ascending; walking it backwards puts the highest score on top, and of equal
    // scores the later entry above the earlier one.
    const QFontMetrics metrics = m_scoreList->fontMetrics();
    const HasGlyph hasGlyph = [&metrics](char32_t c) { return metrics.inFontUcs4(c); };
    for (auto entry = m_pScores->rbegin(); entry != m_pScores->rend(); ++entry) {
        auto* row = new QTreeWidgetItem(m_scoreList);
        row->setText(kNameColumn, NameForList(entry->m_name, hasGlyph));
        row->setText(kScoreColumn, QString::number(entry->m_score));
        row->setTextAlignment(kNameColumn, Qt::AlignLeft | Qt::AlignVCenter);
        row->setTextAlignment(kScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
        for (const int column : {kNameColumn, kScoreColumn}) {
            row->setSizeHint(column, QSize(0, rowHeight));
        }
    }
    // No entry is current until an arrow key is pressed, which makes the top one current: a
    // screen reader speaks the row that becomes current, and not one current already when Tab
    // arrives at the list, so every entry is heard from the top down.
    m_scoreList->setCurrentIndex(QModelIndex());
    // The focus starts on "OK", as before the list had a tab stop.
    if (QWidget* ok = GetDlgItem(IDOK)) {
        ok->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void CHighScoresDlg::OnOK() {
    EndDialog(Screen::MainMenu);
}

void CHighScoresDlg::OnClose() {
    EndDialog(Screen::Quit);
}

void CHighScoresDlg::OnPaint(QPainter& painter) {
    if (!m_scoreList || m_frameWidth <= 0) {
        return;
    }
    // The frame that the list would draw for itself, just outside it.
    QStyleOptionFrame option;
    option.initFrom(m_scoreList);
    const int frame = m_frameWidth;
    option.rect = m_scoreList->geometry().adjusted(-frame, -frame, frame, frame);
    option.frameShape = QFrame::StyledPanel;
    option.lineWidth = frame;
    option.state |= QStyle::State_Sunken;
    m_scoreList->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, m_scoreList);
}

int CHighScoresDlg::FitRows() {
    QHeaderView* header = m_scoreList->header();
    const int textHeight = m_scoreList->fontMetrics().height();
    const int naturalHeader = std::max(header->sizeHint().height(), textHeight);
    // The style's own row: a probe row, measured and removed again.
    auto* probe = new QTreeWidgetItem(m_scoreList, {QStringLiteral("Player"), QStringLiteral("0")});
    const int naturalRow = std::max(m_scoreList->sizeHintForRow(0), textHeight);
    delete probe;

    // Rows shrink towards the text's own height, then the heading towards its text, until ten
    // rows fit; a font too large for the box even so keeps that much.
    const int inside = m_scoreList->contentsRect().height();
    const int rowHeight =
        std::clamp((inside - naturalHeader) / kVisibleRows, textHeight, naturalRow);
    const int headerHeight =
        std::clamp(inside - kVisibleRows * rowHeight, textHeight, naturalHeader);
    header->setMaximumHeight(headerHeight);
    return rowHeight;
}

void CHighScoresDlg::SizeColumns() {
    const int score = std::max(CellWidth(*m_scoreList, WidestScoreText(m_scoreList->fontMetrics())),
                               m_scoreList->header()->sectionSizeHint(kScoreColumn));
    const int inside = m_scoreList->contentsRect().width();
    m_scoreList->setColumnWidth(kScoreColumn, score);
    m_scoreList->setColumnWidth(kNameColumn, std::max(inside - score, 0));
}
