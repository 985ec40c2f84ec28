// The program in the player's language: which catalogue the player's languages choose, the
// messages' plural forms, and the texts that the dialogs make themselves (the table's headings,
// the message boxes) showing whole in every shipped language.
#include "app/CHighScoresDlg.h"
#include "app/Translations.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "tests/support/CScopedLanguage.h"
#include "tests/support/CatalogueMessages.h"
#include "tests/support/ModalScript.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The macro holds the languages separated by commas: "de,fr" would give two rows in each test that
// goes through this list.
QStringList ShippedLanguages() {
    return QString::fromUtf8(ZORVIK_TEST_LANGUAGES).split(u',');
}

// The English texts of the message boxes, as the catalogue's template holds them.
QStringList MessageBoxTexts() {
    QString failure;
    QStringList texts;
    for (const CatalogueMessage& message :
         ReadCatalogue(QStringLiteral(ZORVIK_CATALOGUE_DIR "/zorvik.ts"), &failure)) {
        // The same context name is used to look the texts up in theMessageBoxesShowWhole, so the
        // two have to agree.
        if (message.context == u"Messages") {
            texts << message.source;
        }
    }
    return texts;
}

// A message's text with long, plausible names in its places.
QString Filled(QString text) {
    // The order is that of the places: the first entry stands for %1, the last for %4.
    const QString places[] = {
        QStringLiteral("Zorvik"),
        QStringLiteral("/home/a-rather-long-player-name/.local/share/zorvik"),
        QStringLiteral("workstation-in-the-third-floor-office"),
        QStringLiteral("/home/a-rather-long-player-name/.local/share/zorvik/scores.dat.lock"),
    };
    for (int i = 0; i < 4; ++i) {
        // In "%%1" arg() replaces only the "%1" and leaves the first percent sign, so i = 0 gives
        // "%1" and i = 3 gives "%4". Plain replacement does nothing where a message lacks a place,
        // while arg() on the message itself would warn.
        text.replace(QStringLiteral("%%1").arg(i + 1), places[i]);
    }
    return text;
}

// Compares the size of the text with the area that the style leaves inside the button's frame. A
// style clips or crowds a text larger than that without any error, so it has to be measured.
bool ButtonTextFits(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    // initFrom takes over the widget's general state, such as its rectangle and font metrics, but
    // not the text.
    option.text = button.text();
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // With TextShowMnemonic the "&" before an access key is not measured as a character.
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return text.width() <= room.width() && text.height() <= room.height();
}

} // namespace

// QtTest runs each private slot as a test and fills its rows from the slot of the same name ending
// in _data. Renaming one means renaming the other.
class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void thePlayersFirstLanguageWithACatalogueIsChosen_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a language") << QStringList{"de"} << "de";
        QTest::newRow("with its region") << QStringList{"de-AT", "de"} << "de";
        QTest::newRow("region only") << QStringList{"pl-PL"} << "pl";
        QTest::newRow("one without, then one with") << QStringList{"pt-BR", "fr"} << "fr";
        // English needs no catalogue, since the source texts are English. It ends the search with
        // an empty choice, although "de" further on has a catalogue.
        QTest::newRow("English first") << QStringList{"en-US", "de"} << "";
        QTest::newRow("the C locale") << QStringList{"C"} << "";
        QTest::newRow("none of them") << QStringList{"x-test", "ja"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }

    void thePlayersFirstLanguageWithACatalogueIsChosen() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, chosen);
        QCOMPARE(Translations::Choose(uiLanguages), chosen);
    }

    void theMessagesTakeTheLanguagesPluralForms_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("firstLine");
        // Polish: one; two to four (not 12 to 14); the rest. French: 0 and 1 are singular.
        const std::pair<int, const char*> polish[] = {
            {0, "0 punktów"}, {1, "1 punkt"}, {2, "2 punkty"}, {5, "5 punktów"}, {22, "22 punkty"}};
        const std::pair<int, const char*> french[] = {
            {0, "0 point"}, {1, "1 point"}, {2, "2 points"}, {5, "5 points"}, {22, "22 points"}};
        // The English text does not vary with the number, so even 1 gives "1 Points".
        const std::pair<int, const char*> english[] = {
            {0, "0 Points"}, {1, "1 Points"}, {2, "2 Points"}, {5, "5 Points"}, {22, "22 Points"}};
        for (const auto& [score, line] : polish) {
            QTest::addRow("pl %d", score) << "pl" << score << QString::fromUtf8(line);
        }
        for (const auto& [score, line] : french) {
            QTest::addRow("fr %d", score) << "fr" << score << QString::fromUtf8(line);
        }
        // The English source as it always was.
        for (const auto& [score, line] : english) {
            QTest::addRow("en %d", score) << "" << score << QString::fromUtf8(line);
        }
    }

    void theMessagesTakeTheLanguagesPluralForms() {
        QFETCH(QString, language);
        QFETCH(int, score);
        QFETCH(QString, firstLine);
        // Has to stand before the text is fetched and live as long as texts are compared. An empty
        // language means the English source, for which Loaded() has to be true as well.
        const CScopedLanguage inLanguage(language);
        QVERIFY(inLanguage.Loaded());
        for (const int message : {IDS_NOT_ENOUGH, IDS_NEW_HIGH_SCORE}) {
            const QString text = FormatResourceString(message, score);
            // Field 0 is everything before the first CR LF. A translation with bare line feeds
            // would give the whole text here and fail.
            QCOMPARE(text.section(QStringLiteral("\r\n"), 0, 0), firstLine);
            // The empty lines and the last, the name field's prompt, stay.
            QCOMPARE(text.count(QStringLiteral("\r\n\r\n")), 2);
        }
    }

    void theTablesHeadingsShowWhole_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : ShippedLanguages()) {
            QTest::newRow(qPrintable(language)) << language;
        }
    }

    void theTablesHeadingsShowWhole() {
        QFETCH(QString, language);
        const CScopedLanguage inLanguage(language);
        QVERIFY(inLanguage.Loaded());
        CHighScores table;
        for (int i = 0; i < 10; ++i) {
            // Ten entries fill the table, so the columns are measured as they are with a full
            // list.
            table.Add("Player", 99999);
        }
        CHighScoresDlg dialog(&table);
        RunModal(dialog, [&](QWidget* window) {
            auto* list = window->findChild<QTreeWidget*>();
            QVERIFY(list);
            QHeaderView* header = list->header();
            for (int column = 0; column < 2; ++column) {
                const QString heading = list->headerItem()->text(column);
                QVERIFY2(!heading.isEmpty(), "a heading");
                // The hint is the width that the heading asks for with its margins, the size is
                // what the column got. A heading with less than its hint may be cut short.
                QVERIFY2(header->sectionSizeHint(column) <= header->sectionSize(column),
                         qPrintable(QStringLiteral("\"%1\" needs %2 of %3")
                                        .arg(heading)
                                        .arg(header->sectionSizeHint(column))
                                        .arg(header->sectionSize(column))));
            }
        });
    }

    void theMessageBoxesShowWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        const QStringList texts = MessageBoxTexts();
        for (const QString& language : ShippedLanguages()) {
            for (qsizetype i = 0; i < texts.size(); ++i) {
                // The row's name holds the text's index among the message box texts, as in "de 0",
                // so a failing row can be traced to its message.
                QTest::addRow("%s %d", qPrintable(language), int(i)) << language << texts[i];
            }
        }
    }

    void theMessageBoxesShowWhole() {
        QFETCH(QString, language);
        QFETCH(QString, source);
        const CScopedLanguage inLanguage(language);
        QVERIFY(inLanguage.Loaded());
        // The English source is the key of the lookup. The places are filled only afterwards, as a
        // filled text would match no entry.
        const QString text =
            Filled(QCoreApplication::translate("Messages", source.toUtf8().constData()));
        // translate() returns the source where the catalogue has no entry. Both sides carry the
        // same filled-in names, so only the wording can make them differ.
        QVERIFY2(text != Filled(source), "translated");
        // As the program shows them: plain text, an OK button.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zorvik"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The name that QMessageBox itself gives the label with its text.
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QRect room = label->contentsRect();
        // Lays the text out again at the label's width. A text that needs more lines than there is
        // height, or a long path that cannot be broken, gives a rectangle reaching beyond `room`.
        const QRect needs = label->fontMetrics().boundingRect(
            room, int(label->alignment()) | Qt::TextWordWrap, label->text());
        QVERIFY2(room.contains(needs), qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                                      .arg(needs.width())
                                                      .arg(needs.height())
                                                      .arg(room.width())
                                                      .arg(room.height())));
        auto* ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
        QVERIFY(ok && !ok->text().isEmpty());
        QVERIFY2(ButtonTextFits(*ok), qPrintable(ok->text()));
        // expandedTo takes the larger width and the larger height, so the result equals the
        // available size only if the box exceeds it in neither. A box of 500 x 700 on 800 x 600
        // gives 800 x 700 and fails.
        QVERIFY(box.screen()->availableGeometry().size().expandedTo(box.size()) ==
                box.screen()->availableGeometry().size());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source and not in
// a header.
QTEST_MAIN(LanguagesTest)
#include "LanguagesTest.moc"
