// Writes a pseudo-translation of the program's catalogue, for the tests only:
//   zorvik_pseudo_locale long|rtl LANGUAGE FORMS IN.ts OUT.ts
// "long" makes every text 40 % longer, its letters accented and the whole in brackets
// ("[Ñéŵ &Gåmé ~~~~]"), so that a text that was not translated, not extracted or cut off
// shows; "rtl" writes every text right to left and says the language is written so. Mnemonics,
// placeholders ("%1", "%n", "%d") and line breaks stay. FORMS is the number of plural forms
// that LANGUAGE has.
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kGrowth = 0.4;
// The text by which Qt reads a language's direction.
constexpr char16_t kLayoutDirection[] = u"QT_LAYOUT_DIRECTION";

QChar Accented(QChar c) {
    static const QString plain = QStringLiteral("aceinouyszACEINOUYSZ");
    static const QString accented = QStringLiteral("åçéîñöüýšžÅÇÉÎÑÖÜÝŠŽ");
    const qsizetype at = plain.indexOf(c);
    return at < 0 ? c : accented[at];
}

// One line made longer: its letters accented, placeholders and the mnemonic's marker kept.
QString Lengthened(const QString& line) {
    QString result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'%' && i + 1 < line.size()) {
            result += line.mid(i, 2);
            ++i;
            continue;
        }
        result += Accented(line[i]);
    }
    if (!line.isEmpty()) {
        result += u' ' + QString(qsizetype(std::ceil(line.size() * kGrowth)), u'~');
    }
    return result;
}

QString Pseudo(const QString& source, bool rightToLeft) {
    if (source == kLayoutDirection) {
        return rightToLeft ? QStringLiteral("RTL") : QStringLiteral("LTR");
    }
    if (rightToLeft) {
        // Each line from right to left, the letters of a left-to-right script too.
        QStringList lines = source.split(u'\n');
        for (QString& line : lines) {
            if (!line.isEmpty()) {
                line = QChar(0x202E) + line + QChar(0x202C);
            }
        }
        return lines.join(u'\n');
    }
    QStringList lines = source.split(u'\n');
    for (QString& line : lines) {
        line = Lengthened(line);
    }
    return u'[' + lines.join(u'\n') + u']';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: zorvik_pseudo_locale long|rtl LANGUAGE FORMS IN.ts OUT.ts\n");
        return EXIT_FAILURE;
    }
    const bool rightToLeft = QString::fromUtf8(argv[1]) == u"rtl";
    const QString language = QString::fromUtf8(argv[2]);
    const int forms = std::atoi(argv[3]);
    QFile in(QString::fromLocal8Bit(argv[4]));
    QFile out(QString::fromLocal8Bit(argv[5]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "zorvik_pseudo_locale: cannot open %s or %s\n", argv[4], argv[5]);
        return EXIT_FAILURE;
    }
    QXmlStreamReader reader(&in);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    writer.writeAttribute(QStringLiteral("language"), language);
    int count = 0;
    QString source;
    bool numerus = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            if (reader.isEndElement() && reader.name() == u"context") {
                writer.writeEndElement();
            }
            continue;
        }
        if (reader.name() == u"context") {
            writer.writeStartElement(QStringLiteral("context"));
        } else if (reader.name() == u"name") {
            writer.writeTextElement(QStringLiteral("name"), reader.readElementText());
        } else if (reader.name() == u"message") {
            numerus = reader.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (reader.name() == u"source") {
            source = reader.readElementText();
        } else if (reader.name() == u"comment" || reader.name() == u"translation") {
            const bool comment = reader.name() == u"comment";
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            writer.writeStartElement(QStringLiteral("message"));
            if (numerus) {
                writer.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
            }
            writer.writeTextElement(QStringLiteral("source"), source);
            if (comment) {
                writer.writeTextElement(QStringLiteral("comment"), text);
                // The translation follows the comment.
                while (!reader.atEnd() &&
                       !(reader.isStartElement() && reader.name() == u"translation")) {
                    reader.readNext();
                }
                reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            writer.writeStartElement(QStringLiteral("translation"));
            if (numerus) {
                for (int i = 0; i < forms; ++i) {
                    writer.writeTextElement(QStringLiteral("numerusform"),
                                            Pseudo(source, rightToLeft));
                }
            } else {
                writer.writeCharacters(Pseudo(source, rightToLeft));
            }
            writer.writeEndElement();
            writer.writeEndElement();
            ++count;
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (reader.hasError()) {
        std::fprintf(stderr, "zorvik_pseudo_locale: %s: %s\n", argv[4],
                     qPrintable(reader.errorString()));
        return EXIT_FAILURE;
    }
    return count > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
