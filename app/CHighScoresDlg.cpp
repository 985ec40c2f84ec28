#include "app/CHighScoresDlg.h"

#include "app/NameText.h"
#include "app/Screen.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/resource.h"
#include "scores/CHighScores.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeWidget>

namespace {

constexpr int kNameColumnWidth = 100;
constexpr int kScoreColumnWidth = 60;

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
    m_scoreList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Score")});
    QTreeWidgetItem* header = m_scoreList->headerItem();
    header->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    header->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_scoreList->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_scoreList->setColumnWidth(0, kNameColumnWidth);
    m_scoreList->setColumnWidth(1, kScoreColumnWidth);
    // Disabled only so that nothing can be selected or scrolled: the scores stay readable.
    QPalette palette = m_scoreList->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    m_scoreList->setPalette(palette);
    m_scoreList->header()->setPalette(palette);

    // The table is ascending; walking it backwards puts the highest score on top, and of equal
    // scores the later entry above the earlier one.
    for (auto entry = m_pScores->rbegin(); entry != m_pScores->rend(); ++entry) {
        auto* row = new QTreeWidgetItem(m_scoreList);
        row->setText(0, NameForList(entry->m_name));
        row->setText(1, QString::number(entry->m_score));
        row->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    return true; // the focus goes to "OK"
}

void CHighScoresDlg::OnOK() {
    EndDialog(Screen::MainMenu);
}

void CHighScoresDlg::OnClose() {
    EndDialog(Screen::Quit);
}
