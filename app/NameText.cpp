#include "app/NameText.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves undefined map
// to the C1 controls of the same value, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kCp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

// Far more than the name column shows; the list elides the rest anyway.
constexpr qsizetype kListNameLength = 256;

// C0 controls show as their symbols of the Control Pictures block, DEL as its own; without
// them, in caret notation ("^@" .. "^_", "^?").
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kDelete = 0x7F;
constexpr char16_t kCaretOffset = 0x40; // ^J is 0x0A: 'J' is 0x4A
// C1 controls and the two separators that also end a line of text have no pictures: they show
// as the replacement character, or else as "\u" and four hex digits.
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

bool IsC1OrSeparator(char16_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == kLineSeparator || code == kParagraphSeparator;
}

void AppendVisible(QString& text, QChar c, const HasGlyph& hasGlyph) {
    const char16_t code = c.unicode();
    if (code < 0x20 || code == kDelete) {
        const char16_t picture =
            code == kDelete ? kDeletePicture : static_cast<char16_t>(kControlPictures + code);
        if (hasGlyph(picture)) {
            text.append(QChar(picture));
        } else {
            text.append(u'^');
            text.append(code == kDelete ? QChar(u'?')
                                        : QChar(static_cast<char16_t>(code + kCaretOffset)));
        }
    } else if (IsC1OrSeparator(code)) {
        if (hasGlyph(kReplacement)) {
            text.append(QChar(kReplacement));
        } else {
            text.append(QStringLiteral("\\u"));
            text.append(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        }
    } else {
        text.append(c);
    }
}

} // namespace

QString NameToDisplay(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) {
        return text;
    }
    return DecodeWindows1252(bytes);
}

QString NameForList(const std::string& bytes, const HasGlyph& hasGlyph) {
    QString text = NameToDisplay(bytes);
    if (text.size() > kListNameLength) {
        qsizetype cut = kListNameLength;
        // Never half a surrogate pair.
        if (text[cut - 1].isHighSurrogate()) {
            --cut;
        }
        text.truncate(cut);
    }
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        AppendVisible(shown, c, hasGlyph);
    }
    return shown;
}

std::string NameFromTyped(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
