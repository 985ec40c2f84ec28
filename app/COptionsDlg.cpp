#include "app/COptionsDlg.h"

#include "app/Screen.h"
#include "render/DisplayMode.h"
#include "res/DialogTemplates.h"
#include "res/resource.h"

COptionsDlg::COptionsDlg(int* displayMode)
    : CDialog(FindDialogTemplate(IDD_OPTIONS)), m_pDisplayMode(displayMode) {}

bool COptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A mode from a damaged file selects neither button.
    int selected = 0;
    if (*m_pDisplayMode == DisplayMode::Software) {
        selected = IDC_SOFTWARE;
    } else if (*m_pDisplayMode == DisplayMode::OpenGL) {
        selected = IDC_OPENGL;
    }
    CheckRadioButton(IDC_SOFTWARE, IDC_OPENGL, selected);
    CheckDlgButton(IDC_SOUND, m_soundOn != 0);
    return true; // the focus goes to "OK"
}

void COptionsDlg::OnOK() {
    // Without a selection the mode stays as it was.
    switch (GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL)) {
    case IDC_SOFTWARE:
        *m_pDisplayMode = DisplayMode::Software;
        break;
    case IDC_OPENGL:
        *m_pDisplayMode = DisplayMode::OpenGL;
        break;
    default:
        break;
    }
    m_soundOn = IsDlgButtonChecked(IDC_SOUND) ? 1 : 0;
    EndDialog(Screen::MainMenu);
}
