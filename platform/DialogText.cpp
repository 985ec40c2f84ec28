/*
 * Turns a template's strings into what Qt's widgets and screen readers show, and converts line
 * breaks between the stored and the displayed form. Each function works on its arguments alone.
 */
#include "platform/DialogText.h"

#include "platform/DialogTemplate.h"

#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace DialogText {

QString Translated(const DialogTemplate& dialog, const char* text) {
    if (!dialog.context || !text || !*text) {
        return QString::fromUtf8(text);
    }
    return QCoreApplication::translate(dialog.context, text);
}

QString AccessibleName(const DialogTemplate& dialog, const char* name) {
    QString text = Translated(dialog, name);
    // The program's name comes from the build, so the catalogue holds a place for it.
    text.replace(QStringLiteral("%1"), QString::fromUtf8(dialog.caption));
    return text;
}

// The character after a "&" is copied without being examined, so "E&xit && &Go" gives "Exit & Go";
// a "&" that ends the text is kept.
QString WithoutPrefixes(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        result += text[i];
    }
    return result;
}

QString ToDisplayLineBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare "\n" breaks: an existing "\r\n" would become "\r\r\n".
QString ToStoredLineBreaks(QString text) {
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

void SetMultiLineText(QTextEdit* edit, const QString& text, Qt::Alignment alignment) {
    edit->setPlainText(ToDisplayLineBreaks(text));
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Merging sets the alignment alone and leaves the paragraphs' other formatting.
    cursor.mergeBlockFormat(format);
}

} // namespace DialogText
