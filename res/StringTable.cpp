#include "res/StringTable.h"

#include "res/resource.h"

#include <QCoreApplication>

namespace {

struct StringResource {
    int id;
    // The translation context: the dialog that shows the string.
    const char* context;
    // "\n" breaks its lines here; the catalogue keeps them readable so.
    const char* text;
};

constexpr StringResource kStrings[] = {
    {IDS_NOT_ENOUGH, "GameOver",
     //: The message after a game whose score is too low for the table; %n is the score. Room:
     //: 185 x 146 px, 11 lines, wrapped. Keep the empty lines.
     QT_TRANSLATE_N_NOOP("GameOver", "%d Points\n\nYour score is not enough to gain a position on "
                                     "the high score table.\n\nBetter luck next time.")},
    {IDS_NEW_HIGH_SCORE, "NewHighScore",
     //: The message above the name field after a game that reaches the table; %n is the score.
     //: Room: 168 x 90 px, 6 lines, wrapped. Its last line is the field's name to a screen
     //: reader. Keep the empty lines.
     QT_TRANSLATE_N_NOOP("NewHighScore", "%d Points\n\nCongratulations, you have a new high "
                                         "score!\n\nPlease enter your name:")},
};

const StringResource* Find(int id) {
    for (const StringResource& string : kStrings) {
        if (string.id == id) {
            return &string;
        }
    }
    return nullptr;
}

// The string in the application's language, its plural form chosen by `count` (Qt puts the
// count for "%n"; the English source keeps its "%d"), with the stored "\r\n" breaks.
QString Translated(const StringResource& string, int count) {
    return QCoreApplication::translate(string.context, string.text, nullptr, count)
        .replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

QString LoadResourceString(int id) {
    const StringResource* string = Find(id);
    return string ? Translated(*string, -1) : QString();
}

QString FormatResourceString(int id, int value) {
    const StringResource* string = Find(id);
    if (!string) {
        return {};
    }
    // Only the conversions the resources use; the format never reaches a printf.
    const QString format = Translated(*string, value);
    QString result;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            if (format[i + 1] == u'd') {
                result += QString::number(value);
                ++i;
                continue;
            }
            if (format[i + 1] == u'%') {
                result += u'%';
                ++i;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}
