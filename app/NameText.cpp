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

// C0 controls show as their symbols of the Control Pictures block, DEL as its own.
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
// C1 controls and the two separators that also end a line of text have no pictures.
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

QChar VisibleControl(QChar c) {
    const char16_t code = c.unicode();
    if (code < 0x20) {
        return QChar(static_cast<char16_t>(kControlPictures + code));
    }
    if (code == 0x7F) {
        return QChar(kDeletePicture);
    }
    if ((code >= 0x80 && code <= 0x9F) || code == kLineSeparator || code == kParagraphSeparator) {
        return QChar(kReplacement);
    }
    return c;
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

QString NameForList(const std::string& bytes) {
    QString text = NameToDisplay(bytes);
    if (text.size() > kListNameLength) {
        qsizetype cut = kListNameLength;
        // Never half a surrogate pair.
        if (text[cut - 1].isHighSurrogate()) {
            --cut;
        }
        text.truncate(cut);
    }
    for (QChar& c : text) {
        c = VisibleControl(c);
    }
    return text;
}

std::string NameFromTyped(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
