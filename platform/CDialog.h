#pragma once

#include "platform/CommandIds.h"

#include <QIcon>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QWidget;
struct DialogTemplate;

// A modal dialog built from a dialog template that the program gives it. The object lives
// across showings; its window exists only while DoModal runs, so every showing starts from
// fresh controls.
//
// Commands arrive through OnCommand: a push button sends its id, Enter the default button's id
// (or that of the focused push button), Escape IDCANCEL. The close box, the system menu and
// Alt+F4 arrive as OnClose. Once EndDialog has been called no handler runs any more.
class CDialog {
public:
    // `dialog` (not owned) outlives the object; nullptr makes a dialog that cannot be shown.
    explicit CDialog(const DialogTemplate* dialog);
    virtual ~CDialog();

    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Builds the window, calls OnInitDialog, runs the modal loop until EndDialog, destroys the
    // window and returns the result given to EndDialog; -1 when the window could not be made
    // (no template, already showing) or its loop ended otherwise.
    virtual int DoModal();
    // Ends the modal loop with `result` once the running handler returns. The first call of a
    // showing counts; timers stop at once.
    void EndDialog(int result);

    // The session ends: every modal window still open, the top one first, is ended: a CDialog
    // through its OnEndSession, any other (a message box) as by its close box. Each modal loop
    // then returns as control comes back to it.
    static void EndSession();

    // The live window and its controls; nullptr outside DoModal or for an unknown id.
    QWidget* GetWindow() const;
    QWidget* GetDlgItem(int id) const;

    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    // The client area in logical pixels, origin at (0, 0).
    QRect GetClientRect() const;
    void SetIcon(const QIcon& icon);

    // Text of a control: an edit's contents ("\r\n" line breaks in multi-line edits), a button's,
    // label's or frame's text.
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    // Check boxes and radio buttons.
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;
    // Checks the radio button `checkId` and clears the others with ids in [firstId, lastId];
    // an id outside the range clears them all.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked radio button in [firstId, lastId], or 0.
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // Dialog units of this template's font to logical pixels: (x, y, width, height) in, each
    // edge converted on its own.
    QRect MapDialogRect(const QRect& dialogUnits) const;

protected:
    // Binds member controls to the window's items; called by the default OnInitDialog.
    virtual void DoDataExchange();
    // Returns true to give the focus to the first control with a tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();     // ends with IDOK
    virtual void OnCancel(); // ends with IDCANCEL
    // The close request; the default is the cancel command, as for any dialog.
    virtual void OnClose();
    // The session ends under the dialog, which must end; the default is the close request.
    virtual void OnEndSession();
    // IDOK goes to OnOK, IDCANCEL to OnCancel; overrides handle their own ids first.
    virtual void OnCommand(int id);

    // Window messages, for the dialogs that want them.
    virtual void OnTimer(int timerId);
    virtual void OnLButtonDown(int x, int y);
    // sizeType: kSizeRestored, kSizeMinimized or kSizeMaximized.
    virtual void OnSize(int sizeType, int width, int height);
    // Paints the client area behind the controls; the painter is clipped to leave them out.
    virtual void OnPaint(QPainter& painter);
    // The windowing system shows the client area afresh: exposed again, or resized.
    virtual void OnExpose();

    // A precise periodic timer that calls OnTimer(timerId) while the window exists; the same id
    // again restarts it. Virtual so that a test double can drive time itself.
    virtual void SetTimer(int timerId, int periodMs);
    // Repaints `area` of the client area now. OnPaint covers every pixel of it that no control
    // covers, so the ground is not filled in first where it would be painted over anyway.
    void RepaintClient(const QRect& area);
    // Whether the windowing system wants the next frame: where it paces frames (Wayland), only
    // once it has asked for one since the last RepaintClient or has shown the window afresh;
    // elsewhere always. Virtual so that a test double can decide.
    virtual bool FrameWanted() const;

public:
    static constexpr int kSizeRestored = 0;
    static constexpr int kSizeMinimized = 1;
    static constexpr int kSizeMaximized = 2;

private:
    class CWindow;
    friend class CWindow;

    const DialogTemplate* m_pTemplate; // not owned
    QIcon m_icon;
    CWindow* m_window = nullptr; // owned while DoModal runs
};
