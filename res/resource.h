#pragma once

// Identifiers of the program's resources: dialog templates, controls, strings, icon, bitmap, timer.

// Dialog templates
inline constexpr int IDD_MAIN_MENU = 102;
inline constexpr int IDD_HIGH_SCORES = 130;
inline constexpr int IDD_NOT_ENOUGH = 131;
inline constexpr int IDD_NEW_HIGH_SCORE = 132;
inline constexpr int IDD_GAME = 133;
inline constexpr int IDD_OPTIONS = 144;

// The standard command ids IDOK and IDCANCEL are the dialog layer's: platform/CommandIds.h.

// Controls
inline constexpr int IDC_INSTRUCTIONS = 1000;
inline constexpr int IDC_HIGH_SCORES = 1001;
inline constexpr int IDC_NEW_GAME = 1002;
inline constexpr int IDC_SCORE_LIST = 1003;
inline constexpr int IDC_MESSAGE = 1009;
inline constexpr int IDC_NAME = 1011;
inline constexpr int IDC_SOFTWARE = 1015;
inline constexpr int IDC_OPENGL = 1016;
inline constexpr int IDC_OPTIONS = 1016; // the main menu's "&Options" shares 1016 with "Open GL"
inline constexpr int IDC_SOUND = 1017;

// Strings
inline constexpr int IDS_NOT_ENOUGH = 104;
inline constexpr int IDS_NEW_HIGH_SCORE = 105;

// Pictures
inline constexpr int IDI_APP = 128;
inline constexpr int IDB_TITLE = 134;

// Timer
inline constexpr int IDT_GAME = 2004;
