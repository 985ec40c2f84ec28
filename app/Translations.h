#pragma once

#include <QString>
#include <QStringList>

// The program's texts in the player's language: its own catalogue, built into the program, and
// Qt's for Qt's own texts (a message box's button, an edit's context menu).
namespace Translations {

// The language of the program's catalogues that the player's languages, most wanted first
// (QLocale::uiLanguages: "de-AT", "fr"), ask for: the first that has one, trying each without
// its region too; empty for English, the texts' own language, or for none of them.
QString Choose(const QStringList& uiLanguages);
// Installs the catalogues of `language` ("de", "pt_BR") in the application in place of those
// installed before, Qt's where it has them; Qt then lays the windows out right to left for a
// language written so. False, and English, where the program has no catalogue of it.
bool Install(const QString& language);
// The language whose catalogues are installed; empty for English.
QString Current();
// The help page's name in the start directory for `language`: "help.<language>.htm", or
// "help.htm" for English.
QString HelpPageName(const QString& language);
// Installs the catalogues of the player's languages (QLocale(), which honours LANGUAGE).
void InstallForPlayer();

} // namespace Translations
