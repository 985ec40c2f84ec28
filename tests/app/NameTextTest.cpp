// Names are bytes: valid UTF-8 shows as UTF-8, anything else as Windows-1252; typed names go
// back as UTF-8, whole.
#include "app/NameText.h"

#include <QTest>
#include <string>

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
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbfX") << QString(QChar(0xfeff)) + "X";
        QTest::newRow("Latin letters of Windows-1252")
            << QByteArray("J\xf6rg") << QString::fromUtf8("J\u00f6rg");
        QTest::newRow("0x80..0x9F of Windows-1252")
            << QByteArray("\x80\x8a\x93\x94\x99\x9f")
            << QString::fromUtf8("\u20ac\u0160\u201c\u201d\u2122\u0178");
        QTest::newRow("bytes Windows-1252 leaves undefined")
            << QByteArray("\x81\x8d\x8f\x90\x9d")
            << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("an overlong sequence is not UTF-8")
            << QByteArray("\xc0\xaf") << QString::fromUtf8("\u00c0\u00af");
        QTest::newRow("a surrogate is not UTF-8")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf8("\u00ed\u00a0\u20ac");
        QTest::newRow("a cut sequence is not UTF-8")
            << QByteArray("ab\xe2\x82") << QString::fromUtf8("ab\u00e2\u201a");
        QTest::newRow("NUL bytes stay")
            << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + "b");
    }

    void bytesShowAsUtf8WhenValidElseAsWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(NameToDisplay(bytes.toStdString()), shown);
    }

    void typedNamesAreStoredAsTheirUtf8Bytes() {
        QCOMPARE(NameFromTyped(QString()), std::string());
        QCOMPARE(NameFromTyped("  two  spaces "), std::string("  two  spaces "));
        QCOMPARE(NameFromTyped(QString::fromUtf8("Zo\u00eb \u20ac")),
                 std::string("Zo\xc3\xab \xe2\x82\xac"));
        const QString longName(5000, QChar(0x00e9));
        QCOMPARE(NameFromTyped(longName).size(), std::size_t{10000});
        QCOMPARE(NameToDisplay(NameFromTyped(longName)), longName);
    }
};

QTEST_APPLESS_MAIN(NameTextTest)
#include "NameTextTest.moc"
