// Names are bytes: valid UTF-8 shows as UTF-8, anything else as Windows-1252; typed names go
// back as UTF-8, whole.
#include "app/NameText.h"

#include <QTest>
#include <string>

namespace {

// Stands in for a font that can draw every symbol, so NameForList picks the sign characters and
// not the spelled-out forms.
const HasGlyph kEveryGlyph = [](char32_t) { return true; };

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. Q_OBJECT in a .cpp file is why the generated .moc is included at the end.
class NameTextTest : public QObject {
    Q_OBJECT

private slots:
    void bytesShowAsUtf8WhenValidElseAsWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("Player") << "Player";
        QTest::newRow("UTF-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac")
                               << QString::fromUtf8("Zo\u00eb \u20ac");
        // The mark is kept as the character U+FEFF, not dropped, so the shown name still has two
        // characters.
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbfX") << QString(QChar(0xfeff)) + "X";
        QTest::newRow("Latin letters of Windows-1252")
            << QByteArray("J\xf6rg") << QString::fromUtf8("J\u00f6rg");
        QTest::newRow("0x80..0x9F of Windows-1252")
            << QByteArray("\x80\x8a\x93\x94\x99\x9f")
            << QString::fromUtf8("\u20ac\u0160\u201c\u201d\u2122\u0178");
        // These five bytes have no character in Windows-1252. Each becomes the code point of the
        // same value, so 0x81 shows as U+0081 and no byte is lost.
        QTest::newRow("bytes Windows-1252 leaves undefined")
            << QByteArray("\x81\x8d\x8f\x90\x9d")
            << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("an overlong sequence is not UTF-8")
            << QByteArray("\xc0\xaf") << QString::fromUtf8("\u00c0\u00af");
        // ED A0 80 would decode to U+D800, half of a surrogate pair. The fallback then reads each
        // byte by itself, and 0x80 is the euro sign there.
        QTest::newRow("a surrogate is not UTF-8")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf8("\u00ed\u00a0\u20ac");
        // E2 82 lacks the third byte that would make a euro sign. One bad sequence sends the whole
        // name to Windows-1252, where 0x82 is U+201A.
        QTest::newRow("a cut sequence is not UTF-8")
            << QByteArray("ab\xe2\x82") << QString::fromUtf8("ab\u00e2\u201a");
        // The length 3 is given because QByteArray would otherwise stop at the NUL and hold only
        // "a".
        QTest::newRow("NUL bytes stay")
            << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + "b");
    }

    void bytesShowAsUtf8WhenValidElseAsWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(NameToDisplay(bytes.toStdString()), shown);
    }

    // Each case as a font with every symbol shows it, and as one without any shows it.
    void theListShowsEveryControlCharacterAsAVisibleSign_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("withSymbols");
        QTest::addColumn<QString>("withoutSymbols");
        QTest::newRow("line breaks")
            << QByteArray("a\nb\r\nc") << QString::fromUtf8("a\u240ab\u240d\u240ac") << "a^Jb^M^Jc";
        QTest::newRow("tab, bell, escape")
            << QByteArray("\t\a\x1b[31m") << QString::fromUtf8("\u2409\u2407\u241b[31m")
            << "^I^G^[[31m";
        // NUL becomes U+2400 and 0x1F becomes U+241F, an offset of 0x2400. DEL falls outside that
        // run and has its own sign, U+2421. In caret form the control value is raised by 0x40, so
        // 0x1F gives ^_.
        QTest::newRow("NUL, unit separator and DEL")
            << QByteArray("a\0b\x1f\x7f", 5) << QString::fromUtf8("a\u2400b\u241f\u2421")
            << "a^@b^_^?";
        QTest::newRow("C1 controls, in UTF-8 and in Windows-1252")
            << QByteArray("\xc2\x85\xc2\x9b") << QString::fromUtf8("\ufffd\ufffd")
            << "\\u0085\\u009B";
        // F6 followed by "r" is not UTF-8, so the name is read as Windows-1252. The letter U+00F6
        // stays as it is even when the font check refuses everything; only the control character
        // is replaced.
        QTest::newRow("bytes Windows-1252 leaves undefined")
            << QByteArray("J\xf6rg\x81") << QString::fromUtf8("J\u00f6rg\ufffd")
            << QString::fromUtf8("J\u00f6rg\\u0081");
        // The literal is split before "b" because b is a hex digit and would otherwise be read as
        // part of the \xa8 escape.
        QTest::newRow("line and paragraph separators")
            << QByteArray("a\xe2\x80\xa8"
                          "b\xe2\x80\xa9")
            << QString::fromUtf8("a\ufffdb\ufffd") << "a\\u2028b\\u2029";
        QTest::newRow("markup is text") << QByteArray("<b>x</b>") << "<b>x</b>"
                                        << "<b>x</b>";
    }

    void theListShowsEveryControlCharacterAsAVisibleSign() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, withSymbols);
        QFETCH(QString, withoutSymbols);
        QCOMPARE(NameForList(bytes.toStdString(), kEveryGlyph), withSymbols);
        QCOMPARE(NameForList(bytes.toStdString(), [](char32_t) { return false; }), withoutSymbols);
    }

    void theListShowsTheStartOfAHugeNameAndNeverHalfACharacter() {
        const QString shown = NameForList(std::string(1 << 20, 'm'), kEveryGlyph);
        // The limit itself is left open: any length from 100 to 1000 passes, out of 1048576
        // characters given.
        QVERIFY(shown.size() >= 100 && shown.size() <= 1000);
        QCOMPARE(shown, QString(shown.size(), u'm'));
        // A name of characters outside the BMP: two UTF-16 units each, never cut in between.
        std::string clefs;
        for (int i = 0; i < 100000; ++i) {
            clefs += "\xf0\x9d\x84\x9e"; // U+1D11E
        }
        // The leading "x" moves every pair by one UTF-16 unit. A cut at a fixed count of units
        // would therefore split a pair in one of the two names.
        for (const std::string& name : {clefs, "x" + clefs}) {
            const QString text = NameForList(name, kEveryGlyph);
            QVERIFY(!text.isEmpty() && text.size() < 1000);
            QVERIFY(!text.back().isHighSurrogate());
            QVERIFY(NameToDisplay(name).startsWith(text));
        }
        QCOMPARE(NameForList("Player", kEveryGlyph), QStringLiteral("Player"));
    }

    void typedNamesAreStoredAsTheirUtf8Bytes() {
        QCOMPARE(NameFromTyped(QString()), std::string());
        QCOMPARE(NameFromTyped("  two  spaces "), std::string("  two  spaces "));
        QCOMPARE(NameFromTyped(QString::fromUtf8("Zo\u00eb \u20ac")),
                 std::string("Zo\xc3\xab \xe2\x82\xac"));
        // U+00E9 takes two bytes in UTF-8, so 5000 characters must give 10000 bytes; a length
        // limit on typed names would show here.
        const QString longName(5000, QChar(0x00e9));
        QCOMPARE(NameFromTyped(longName).size(), std::size_t{10000});
        QCOMPARE(NameToDisplay(NameFromTyped(longName)), longName);
    }
};

QTEST_APPLESS_MAIN(NameTextTest)
#include "NameTextTest.moc"
