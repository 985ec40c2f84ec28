#pragma once

#include <QString>
#include <Qt>

class QTextEdit;

// How the texts of templates and dialogs meet Qt's widgets: templates and dialogs keep Windows'
// conventions ("&" before a mnemonic, "\r\n" line breaks), the widgets show Qt's.
namespace DialogText {

// Static text shows "&x" as x (the prefix marks a mnemonic) and "&&" as "&".
QString WithoutPrefixes(const QString& text);
QString ToDisplayLineBreaks(QString text);
QString ToStoredLineBreaks(QString text);
// Replaces the text of a multi-line edit, every paragraph aligned as given.
void SetMultiLineText(QTextEdit* edit, const QString& text, Qt::Alignment alignment);

} // namespace DialogText
