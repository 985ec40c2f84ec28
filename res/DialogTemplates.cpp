#include "res/DialogTemplates.h"

#include "platform/CommandIds.h"
#include "res/Pictures.h"
#include "res/ProgramName.h"
#include "res/resource.h"

namespace {

using namespace DialogStyle;
using namespace ItemStyle;
using Kind = DialogItemKind;

constexpr int kFontPoints = 8;
constexpr const char* kFontFace = "MS Sans Serif";
constexpr const char* kCaption = kProgramName;

constexpr unsigned kSideDialog = kPopup | DialogStyle::kCaption | kSysMenu | kModalFrame;

constexpr DialogItem kMainMenuItems[] = {
    {Kind::PushButton, IDC_NEW_GAME, "New &Game", kTabStop, 12, 94, 50, 14},
    {Kind::PushButton, IDC_HIGH_SCORES, "High &Scores", kTabStop, 88, 94, 50, 14},
    {Kind::PushButton, IDC_INSTRUCTIONS, "&Instructions", kTabStop, 88, 113, 50, 14},
    {Kind::PushButton, IDOK, "E&xit", kDefault | kTabStop, 51, 156, 50, 14},
    {Kind::Picture, kNoId, "", 0, 9, 12, 133, 62, IDB_TITLE, ZORVIK_PROGRAM_NAME " title picture"},
    {Kind::PushButton, IDC_OPTIONS, "&Options", kTabStop, 12, 113, 50, 14},
};

// The list has a tab stop, so that the keyboard and a screen reader reach the entries; the
// dialog keeps the mouse out of it, and the focus starts on "OK".
constexpr DialogItem kHighScoresItems[] = {
    {Kind::Text, kNoId, "High Scores", kGroup, 73, 13, 40, 8},
    {Kind::ListView, IDC_SCORE_LIST, "List1", kReport | kNoScroll | kNoSortHeader | kTabStop, 37,
     30, 111, 90, 0, "High scores"},
    {Kind::PushButton, IDOK, "OK", kDefault | kTabStop, 69, 140, 50, 14},
};

constexpr DialogItem kNotEnoughItems[] = {
    {Kind::PushButton, IDOK, "Continue", kDefault | kTabStop, 64, 125, 50, 14},
    {Kind::Edit, IDC_MESSAGE, "", kMultiLine | kCenter | kReadOnly, 25, 19, 129, 95},
};

constexpr DialogItem kNewHighScoreItems[] = {
    {Kind::Edit, IDC_NAME, "", kBorder | kAutoHScroll | kTabStop, 57, 85, 70, 14},
    {Kind::PushButton, IDOK, "OK", kDefault | kTabStop, 67, 106, 50, 14},
    {Kind::Edit, IDC_MESSAGE, "", kMultiLine | kCenter | kReadOnly | kTabStop, 34, 18, 117, 60},
};

constexpr DialogItem kGameItems[] = {
    {Kind::PushButton, IDOK, "E&xit Game", kDefault | kTabStop, 92, 268, 50, 14},
};

// No control has the group style, so the two radio buttons form one group. Its first button
// has a tab stop, so that the display mode can be chosen by the keyboard alone: Tab reaches
// the checked button and the arrow keys move between the two.
constexpr DialogItem kOptionsItems[] = {
    {Kind::PushButton, IDOK, "OK", kDefault | kTabStop, 65, 98, 50, 14},
    {Kind::GroupBox, kNoId, "Display", 0, 28, 13, 61, 41},
    {Kind::RadioButton, IDC_SOFTWARE, "Software", kTabStop, 33, 25, 44, 10},
    {Kind::RadioButton, IDC_OPENGL, "Open GL", 0, 33, 40, 45, 10},
    {Kind::CheckBox, IDC_SOUND, "Sound", kTabStop, 128, 20, 37, 10},
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN_MENU, kCaption,
     kPopup | kVisible | DialogStyle::kCaption | kSysMenu | kMinimizeBox | kModalFrame | kAppWindow,
     0, 0, 151, 177, kFontPoints, kFontFace, kMainMenuItems, LoadBitmap,
     ZORVIK_PROGRAM_NAME ": main menu"},
    {IDD_HIGH_SCORES, kCaption, kSideDialog | kMinimizeBox, 0, 0, 186, 161, kFontPoints, kFontFace,
     kHighScoresItems, LoadBitmap, ZORVIK_PROGRAM_NAME ": high scores"},
    {IDD_NOT_ENOUGH, kCaption, kSideDialog, 0, 0, 179, 146, kFontPoints, kFontFace, kNotEnoughItems,
     LoadBitmap, ZORVIK_PROGRAM_NAME ": game over"},
    {IDD_NEW_HIGH_SCORE, kCaption, kSideDialog, 0, 0, 186, 127, kFontPoints, kFontFace,
     kNewHighScoreItems, LoadBitmap, ZORVIK_PROGRAM_NAME ": new high score"},
    {IDD_GAME, kCaption, kSideDialog | kMinimizeBox, 0, 0, 235, 289, kFontPoints, kFontFace,
     kGameItems, LoadBitmap, ZORVIK_PROGRAM_NAME ": game"},
    {IDD_OPTIONS, kCaption, kSideDialog, 0, 0, 186, 119, kFontPoints, kFontFace, kOptionsItems,
     LoadBitmap, ZORVIK_PROGRAM_NAME ": options"},
};

} // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}
