#pragma once

#include <span>

class QPixmap;

// A dialog held as data: the window's caption, styles, size and font, its controls in template
// order, which is also the tab order, and where its pictures come from. Positions and sizes are
// in dialog units of the template's font: x in quarters of its average character width, y in
// eighths of its height.

// What a control is.
enum class DialogItemKind {
    PushButton,  // kDefault makes it the default push button
    Text,        // static text, left-aligned unless kCenter
    Picture,     // static picture: bitmap imageId at its size centred on its box, shrunk only to
                 // fit a box clearly smaller
    Edit,        // single-line unless kMultiLine
    ListView,    // report view: columns and rows, filled by the dialog
    GroupBox,    // a titled frame; radio buttons that follow it inside its box are its children
    RadioButton, // automatic: the radio buttons of one group are exclusive; when the group's
                 // first has a tab stop, Tab reaches the checked one and arrows move within
    CheckBox,    // automatic
};

// Styles of the dialog window. The builder reads kSysMenu, kMinimizeBox and kAppWindow; the
// others say what every window it builds is anyway (a visible top-level window with a caption
// and a modal frame), so that a template reads as its dialog was designed.
namespace DialogStyle {
inline constexpr unsigned kPopup = 1u << 0;
inline constexpr unsigned kVisible = 1u << 1;
inline constexpr unsigned kCaption = 1u << 2;
inline constexpr unsigned kSysMenu = 1u << 3; // the close box
inline constexpr unsigned kMinimizeBox = 1u << 4;
inline constexpr unsigned kModalFrame = 1u << 5;
inline constexpr unsigned kAppWindow = 1u << 6; // its own task-bar button
} // namespace DialogStyle

// Styles of a control. A group runs from a control with kGroup (or the first control) up to
// the next control with kGroup. The builder reads all but kAutoHScroll, which every single-line
// edit it builds does anyway.
namespace ItemStyle {
inline constexpr unsigned kTabStop = 1u << 0;
inline constexpr unsigned kGroup = 1u << 1;
inline constexpr unsigned kDisabled = 1u << 2;
inline constexpr unsigned kDefault = 1u << 3; // push button: the default one
inline constexpr unsigned kBorder = 1u << 4;
inline constexpr unsigned kMultiLine = 1u << 5;
inline constexpr unsigned kReadOnly = 1u << 6;
inline constexpr unsigned kCenter = 1u << 7;
inline constexpr unsigned kAutoHScroll = 1u << 8; // edit: scrolls as the text grows
inline constexpr unsigned kReport = 1u << 9;      // list view: report view
inline constexpr unsigned kNoScroll = 1u << 10;
inline constexpr unsigned kNoSortHeader = 1u << 11;
} // namespace ItemStyle

// The id of controls that nothing addresses (labels, frames, pictures).
inline constexpr int kNoId = -1;

struct DialogItem {
    DialogItemKind kind;
    int id;
    const char* text; // UTF-8; "&" marks the mnemonic
    unsigned style;
    int x;
    int y;
    int cx;
    int cy;
    int imageId = 0; // Picture: the bitmap, by the id the template's loadBitmap knows
    // What a screen reader calls the control where its text does not say it; UTF-8. "%1" in
    // it stands for the dialog's caption.
    const char* accessibleName = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;
    unsigned style;
    int x;
    int y;
    int cx; // client area
    int cy;
    int fontPoints;
    const char* fontFace;
    std::span<const DialogItem> items;
    // The bitmap of a Picture item's imageId drawn for `density` device pixels to the logical
    // one (1, 2), with that device pixel ratio; null for an unknown id or a density it was not
    // drawn at. Density 1 gives the picture's size. Without it pictures stay empty.
    QPixmap (*loadBitmap)(int imageId, int density) = nullptr;
    // What a screen reader calls the window, which the caption alone may not tell; UTF-8. "%1"
    // in it stands for the caption.
    const char* accessibleName = nullptr;
    // The translation context of the controls' texts and the screen reader's names: with one,
    // they are shown in the application's language (QCoreApplication::translate); without, as
    // they are. The caption is a name and stays as it is.
    const char* context = nullptr;
};
