#include "res/StringTable.h"

#include "res/resource.h"

namespace {

struct StringResource {
    int id;
    const char* text;
};

constexpr StringResource kStrings[] = {
    {IDS_NOT_ENOUGH, "%d Points\r\n\r\nYour score is not enough to gain a position on the high "
                     "score table.\r\n\r\nBetter luck next time."},
    {IDS_NEW_HIGH_SCORE,
     "%d Points\r\n\r\nCongratulations, you have a new high score!\r\n\r\nPlease enter your name:"},
};

} // namespace

QString LoadResourceString(int id) {
    for (const StringResource& string : kStrings) {
        if (string.id == id) {
            return QString::fromUtf8(string.text);
        }
    }
    return {};
}

QString FormatResourceString(int id, int value) {
    // Only the conversions the resources use; the format never reaches a printf.
    const QString format = LoadResourceString(id);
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
