#pragma once

#include <QString>
#include <Qt>

class QTextEdit;
struct DialogTemplate;

// How the texts of templates and dialogs meet Qt's widgets: templates and dialogs keep Windows'
// conventions ("&" before a mnemonic, "\r\n" line breaks), the widgets show Qt's.
namespace DialogText {

// A text of `dialog` in the application's language, by the template's context.
QString Translated(const DialogTemplate& dialog, const char* text);
// A screen reader's name of `dialog` or its control, translated, with the caption for "%1".
QString AccessibleName(const DialogTemplate& dialog, const char* name);
// Static text shows "&x" as x (the prefix marks a mnemonic) and "&&" as "&".
QString WithoutPrefixes(const QString& text);
QString ToDisplayLineBreaks(QString text);
QString ToStoredLineBreaks(QString text);
// Replaces the text of a multi-line edit, every paragraph aligned as given.
void SetMultiLineText(QTextEdit* edit, const QString& text, Qt::Alignment alignment);

} // namespace DialogText
