#include "app/CNewHighScoreDlg.h"

#include "app/NameText.h"
#include "app/Screen.h"
#include "platform/ScreenReader.h"
#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cstddef>

namespace {

// The most bytes that one character of the field takes in the table (UTF-8 of a UTF-16 unit).
constexpr std::size_t kBytesPerCharacter = 3;
// A line edit's own limit, which the field keeps while there is room.
constexpr std::size_t kMaxNameLength = 32767;

} // namespace

CNewHighScoreDlg::CNewHighScoreDlg(CHighScores* scores)
    : CDialog(FindDialogTemplate(IDD_NEW_HIGH_SCORE)), m_pScores(scores),
      m_hIcon(LoadIcon(IDI_APP)) {}

bool CNewHighScoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    const QString message = FormatResourceString(IDS_NEW_HIGH_SCORE, m_score);
    SetDlgItemText(IDC_MESSAGE, message);
    // Said whole as the window opens; Tab to the message reads it a line at a time.
    if (QWidget* window = GetWindow()) {
        ScreenReader::DescribeWindow(*window, message);
    }
    // A screen reader names the field after the message's last line, its prompt.
    if (QWidget* name = GetDlgItem(IDC_NAME)) {
        name->setAccessibleName(
            message.section(QStringLiteral("\r\n"), -1, -1, QString::SectionSkipEmpty).trimmed());
    }
    // The field takes no more than the scores file has room for, so that the next start reads
    // the table back whole; the player sees the typing stop where the name ends.
    if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(IDC_NAME))) {
        const std::size_t room = CScoresFile::NameRoom(*m_pScores) / kBytesPerCharacter;
        name->setMaxLength(static_cast<int>(std::min<std::size_t>(room, kMaxNameLength)));
    }
    return true; // the focus goes to the (fresh, empty) name field
}

void CNewHighScoreDlg::OnOK() {
    // The name as typed: no trimming, empty allowed.
    m_pScores->AddHighScore(NameFromTyped(GetDlgItemText(IDC_NAME)), m_score);
    EndDialog(Screen::HighScores);
}

void CNewHighScoreDlg::OnClose() {
    EndDialog(Screen::MainMenu);
}

void CNewHighScoreDlg::OnEndSession() {
    OnOK();
}
