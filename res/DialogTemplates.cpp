#include "res/DialogTemplates.h"

#include "platform/CommandIds.h"
#include "res/Pictures.h"
#include "res/ProgramName.h"
#include "res/resource.h"

#include <QtGlobal>

namespace {

using namespace DialogStyle;
using namespace ItemStyle;
using Kind = DialogItemKind;

constexpr int kFontPoints = 8;
constexpr const char* kFontFace = "MS Sans Serif";
constexpr const char* kCaption = kProgramName;

constexpr unsigned kSideDialog = kPopup | DialogStyle::kCaption | kSysMenu | kModalFrame;

// The texts are translated in the context their dialog's template names; each translator's
// comment (//:) gives the room a text has in pixels at the template's font, 8 points at 96 dpi.
// The dialog's font shrinks to 7 points at most for a text that needs more. "&" marks the
// mnemonic, unique within its dialog.

constexpr DialogItem kMainMenuItems[] = {
    //: Button that starts a game. Room: 73 px.
    {Kind::PushButton, IDC_NEW_GAME, QT_TRANSLATE_NOOP("MainMenu", "New &Game"), kTabStop, 12, 94,
     50, 14},
    //: Button that shows the high-score table. Room: 73 px.
    {Kind::PushButton, IDC_HIGH_SCORES, QT_TRANSLATE_NOOP("MainMenu", "High &Scores"), kTabStop, 88,
     94, 50, 14},
    //: Button that opens the help page. Room: 73 px.
    {Kind::PushButton, IDC_INSTRUCTIONS, QT_TRANSLATE_NOOP("MainMenu", "&Instructions"), kTabStop,
     88, 113, 50, 14},
    //: Button that ends the program. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("MainMenu", "E&xit"), kDefault | kTabStop, 51, 156,
     50, 14},
    {Kind::Picture, kNoId, "", 0, 9, 12, 133, 62, IDB_TITLE,
     //: What a screen reader calls the picture of the program's name; %1 is that name.
     QT_TRANSLATE_NOOP("MainMenu", "%1 title picture")},
    //: Button that opens the options. Room: 73 px.
    {Kind::PushButton, IDC_OPTIONS, QT_TRANSLATE_NOOP("MainMenu", "&Options"), kTabStop, 12, 113,
     50, 14},
};

// The list has a tab stop, so that the keyboard and a screen reader reach the entries; the
// dialog keeps the mouse out of it, and the focus starts on "OK".
constexpr DialogItem kHighScoresItems[] = {
    //: Heading above the table. Room: 60 px wide, one line.
    {Kind::Text, kNoId, QT_TRANSLATE_NOOP("HighScores", "High Scores"), kGroup, 73, 13, 40, 8},
    {Kind::ListView, IDC_SCORE_LIST, "List1", kReport | kNoScroll | kNoSortHeader | kTabStop, 37,
     30, 111, 90, 0,
     //: What a screen reader calls the table of names and scores.
     QT_TRANSLATE_NOOP("HighScores", "High scores")},
    //: Button that closes the table, as Qt's own dialogs say it. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("HighScores", "OK"), kDefault | kTabStop, 69, 140,
     50, 14},
};

constexpr DialogItem kNotEnoughItems[] = {
    //: Button under the message that the score is too low. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("GameOver", "Continue"), kDefault | kTabStop, 64,
     125, 50, 14},
    {Kind::Edit, IDC_MESSAGE, "", kMultiLine | kCenter | kReadOnly, 25, 19, 129, 95},
};

constexpr DialogItem kNewHighScoreItems[] = {
    {Kind::Edit, IDC_NAME, "", kBorder | kAutoHScroll | kTabStop, 57, 85, 70, 14},
    //: Button that enters the name, as Qt's own dialogs say it. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("NewHighScore", "OK"), kDefault | kTabStop, 67, 106,
     50, 14},
    {Kind::Edit, IDC_MESSAGE, "", kMultiLine | kCenter | kReadOnly | kTabStop, 34, 18, 117, 60},
};

constexpr DialogItem kGameItems[] = {
    //: Button under the play area that ends the game. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("GameWindow", "E&xit Game"), kDefault | kTabStop, 92,
     268, 50, 14},
};

// No control has the group style, so the two radio buttons form one group. Its first button
// has a tab stop, so that the display mode can be chosen by the keyboard alone: Tab reaches
// the checked button and the arrow keys move between the two.
constexpr DialogItem kOptionsItems[] = {
    //: Button that closes the options, as Qt's own dialogs say it. Room: 73 px.
    {Kind::PushButton, IDOK, QT_TRANSLATE_NOOP("Options", "OK"), kDefault | kTabStop, 65, 98, 50,
     14},
    //: Title of the frame around the two ways of drawing. Room: 80 px.
    {Kind::GroupBox, kNoId, QT_TRANSLATE_NOOP("Options", "Display"), 0, 28, 13, 61, 41},
    //: Drawing the bubbles flat, without OpenGL. Room: 46 px.
    {Kind::RadioButton, IDC_SOFTWARE, QT_TRANSLATE_NOOP("Options", "Software"), kTabStop, 33, 25,
     44, 10},
    //: Drawing the bubbles as lit spheres with OpenGL. Room: 47 px.
    {Kind::RadioButton, IDC_OPENGL, QT_TRANSLATE_NOOP("Options", "Open GL"), 0, 33, 40, 45, 10},
    //: Check box: sound effects on or off. Room: 36 px.
    {Kind::CheckBox, IDC_SOUND, QT_TRANSLATE_NOOP("Options", "Sound"), kTabStop, 128, 20, 37, 10},
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN_MENU, kCaption,
     kPopup | kVisible | DialogStyle::kCaption | kSysMenu | kMinimizeBox | kModalFrame | kAppWindow,
     0, 0, 151, 177, kFontPoints, kFontFace, kMainMenuItems, LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("MainMenu", "%1: main menu"), "MainMenu"},
    {IDD_HIGH_SCORES, kCaption, kSideDialog | kMinimizeBox, 0, 0, 186, 161, kFontPoints, kFontFace,
     kHighScoresItems, LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("HighScores", "%1: high scores"), "HighScores"},
    {IDD_NOT_ENOUGH, kCaption, kSideDialog, 0, 0, 179, 146, kFontPoints, kFontFace, kNotEnoughItems,
     LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("GameOver", "%1: game over"), "GameOver"},
    {IDD_NEW_HIGH_SCORE, kCaption, kSideDialog, 0, 0, 186, 127, kFontPoints, kFontFace,
     kNewHighScoreItems, LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("NewHighScore", "%1: new high score"), "NewHighScore"},
    {IDD_GAME, kCaption, kSideDialog | kMinimizeBox, 0, 0, 235, 289, kFontPoints, kFontFace,
     kGameItems, LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("GameWindow", "%1: game"), "GameWindow"},
    {IDD_OPTIONS, kCaption, kSideDialog, 0, 0, 186, 119, kFontPoints, kFontFace, kOptionsItems,
     LoadBitmap,
     //: What a screen reader calls the window; %1 is the program's name.
     QT_TRANSLATE_NOOP("Options", "%1: options"), "Options"},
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
