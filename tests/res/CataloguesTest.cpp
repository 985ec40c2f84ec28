// Every shipped language's catalogue is finished and keeps what the program relies on: each
// text translated, with as many plural forms as the language has; the placeholders, the line
// breaks and the mnemonic of the English; mnemonics unique within a dialog; "OK" and the
// layout direction as Qt's own catalogue of the language says them.
#include "tests/support/CatalogueMessages.h"

#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

// The placeholders of a text, "%1" to "%9", sorted; a plural form's count as "%n".
QStringList Placeholders(QString text, bool numerus) {
    if (numerus) {
        text.replace(QStringLiteral("%d"), QStringLiteral("%n"));
    }
    static const QRegularExpression kPlaceholder(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(text)) {
        found << match.captured();
    }
    found.sort();
    return found;
}

// The mnemonic's letter, lower case, empty for none; "&&" is a plain "&".
QStringList Mnemonics(const QString& text) {
    QStringList found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                found << text.mid(i + 1, 1).toLower();
            }
            ++i;
        }
    }
    return found;
}

// How many plural forms each shipped language has, as Qt counts them.
const QMap<QString, int> kPluralForms{
    {QStringLiteral("de"), 2}, {QStringLiteral("es"), 2}, {QStringLiteral("fr"), 2},
    {QStringLiteral("he"), 2}, {QStringLiteral("pl"), 3},
};

} // namespace

class CataloguesTest : public QObject {
    Q_OBJECT

private slots:
    void everyLanguageIsFinishedAndSound_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : QString::fromUtf8(ZORVIK_TEST_LANGUAGES).split(u',')) {
            QTest::newRow(qPrintable(language)) << language;
        }
    }

    void everyLanguageIsFinishedAndSound() {
        QFETCH(QString, language);
        QString failure;
        const QString dir = QString::fromUtf8(ZORVIK_CATALOGUE_DIR);
        const QList<CatalogueMessage> source =
            ReadCatalogue(dir + QStringLiteral("/zorvik.ts"), &failure);
        const QList<CatalogueMessage> messages =
            ReadCatalogue(QStringLiteral("%1/zorvik_%2.ts").arg(dir, language), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!source.isEmpty());
        QVERIFY2(kPluralForms.contains(language), "a new language: how many plural forms?");
        // Every text of the template, and no other.
        QCOMPARE(messages.size(), source.size());
        QTranslator qt;
        QVERIFY2(qt.load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's own catalogues (qt6-translations-l10n)");
        QMap<QString, QStringList> mnemonicsOfDialog;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            const CatalogueMessage& message = messages[i];
            const QString where = message.context + QStringLiteral(": ") + message.source;
            QCOMPARE(message.context, source[i].context);
            QCOMPARE(message.source, source[i].source);
            QVERIFY2(message.type.isEmpty(),
                     qPrintable(message.type + QStringLiteral(" ") + where));
            QCOMPARE(message.numerus, source[i].numerus);
            QCOMPARE(message.translations.size(), message.numerus ? kPluralForms[language] : 1);
            for (const QString& translation : message.translations) {
                QVERIFY2(!translation.isEmpty(), qPrintable(where));
                QCOMPARE(Placeholders(translation, message.numerus),
                         Placeholders(message.source, message.numerus));
                QCOMPARE(translation.count(u'\n'), message.source.count(u'\n'));
                QCOMPARE(Mnemonics(translation).size(), Mnemonics(message.source).size());
            }
            const QStringList mnemonics = Mnemonics(message.translations.first());
            for (const QString& mnemonic : mnemonics) {
                QVERIFY2(!mnemonicsOfDialog[message.context].contains(mnemonic),
                         qPrintable(QStringLiteral("%1 again in %2").arg(mnemonic, where)));
                mnemonicsOfDialog[message.context] << mnemonic;
            }
            if (message.source == u"OK") {
                QCOMPARE(message.translations.first(), qt.translate("QPlatformTheme", "OK"));
            }
            if (message.source == u"QT_LAYOUT_DIRECTION") {
                QCOMPARE(message.translations.first(),
                         qt.translate("QGuiApplication", "QT_LAYOUT_DIRECTION"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(CataloguesTest)
#include "CataloguesTest.moc"
