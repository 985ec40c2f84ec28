// Names nobody would type, from a scores file, in the whole program on the X server: control
// characters, 64 KiB and 1 MiB names, bytes that are not UTF-8. The list shows them as plain
// text and keeps its layout; and a name typed as long as the name field allows is kept whole.
#include "app/CHighScoresDlg.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/whole/ProgramPlayer.h"

#include <QTemporaryDir>

namespace {

void WriteScores(const QString& path, const CHighScores& table) {
    const std::vector<std::uint8_t> bytes = CScoresFile::Encode(0, 0, table);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
             qint64(bytes.size()));
}

// The names of the table in `bytes`, in file order.
std::vector<std::string> SavedNames(const QByteArray& bytes) {
    int displayMode = 0;
    int soundOn = 0;
    CHighScores table;
    CScoresFile::Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())),
                      displayMode, soundOn, table);
    std::vector<std::string> names;
    for (const CScoreEntry& entry : table) {
        names.push_back(entry.m_name);
    }
    return names;
}

// How the file writes a name's length: one byte below 255, then 0xFF and 16 bits below 65534,
// then 0xFF, 0xFFFF and 32 bits, all little-endian.
QByteArray LengthPrefix(std::size_t length) {
    QByteArray prefix;
    const auto put = [&](std::size_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            prefix.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    if (length < 255) {
        put(length, 1);
    } else if (length < 65534) {
        put(0xFF, 1);
        put(length, 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(length, 4);
    }
    return prefix;
}

} // namespace

class BadNamesTest : public QObject {
    Q_OBJECT

private slots:
    void badNamesAreListedAsPlainTextInAListThatKeepsItsLayout();
    void aNameTypedAsLongAsTheFieldAllowsIsStoredWhole();
};

void BadNamesTest::badNamesAreListedAsPlainTextInAListThatKeepsItsLayout() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    CHighScores table;
    table.Add("new\nline", 100);
    table.Add(std::string("nul\0byte", 8), 200);
    table.Add("tab\tcr\rbell\a", 300);
    table.Add("\x1b[31mred", 400);
    table.Add(std::string(64 * 1024, 'k'), 500);
    // Half of the first mebibyte, all of a file that is read.
    table.Add(std::string(512 * 1024, 'm'), 600);
    table.Add("\xff\xfe not utf8 \xc3", 700);
    table.Add("<b>bold</b>", 800);
    table.Add("Zo\xc3\xab", 900);
    table.Add("Player", 1000);
    WriteScores(dir.filePath("scores.dat"), table);

    // Where the template puts the window, the list and the button.
    const CHighScoresDlg layout(&table);
    const QSize windowSize = layout.MapDialogRect(QRect(0, 0, 186, 161)).size();
    const QRect listRect = layout.MapDialogRect(QRect(37, 30, 111, 90));
    const QRect okRect = layout.MapDialogRect(QRect(69, 140, 50, 14));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "High &Scores"); });
    player.Then("list", [&](QWidget* list) {
        QVERIFY(QTest::qWaitForWindowExposed(list));
        auto* tree = list->findChild<QTreeWidget*>();
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 10);
        // A control character shows as its symbol where the list's font has one.
        const QFontMetrics metrics = tree->fontMetrics();
        const auto sign = [&](char16_t symbol, const char* escape) {
            return metrics.inFontUcs4(symbol) ? QString(QChar(symbol)) : QString(escape);
        };
        const QStringList start = {"Player",
                                   QString::fromUtf8("Zo\u00eb"),
                                   "<b>bold</b>",
                                   QString::fromUtf8("\u00ff\u00fe not utf8 \u00c3"),
                                   "mmmmmmmm",
                                   "kkkkkkkk",
                                   sign(0x241b, "^[") + "[31mred",
                                   "tab" + sign(0x2409, "^I") + "cr" + sign(0x240d, "^M") + "bell" +
                                       sign(0x2407, "^G"),
                                   "nul" + sign(0x2400, "^@") + "byte",
                                   "new" + sign(0x240a, "^J") + "line"};
        const int rowHeight = tree->visualItemRect(tree->topLevelItem(0)).height();
        for (int row = 0; row < 10; ++row) {
            const QTreeWidgetItem* item = tree->topLevelItem(row);
            QVERIFY2(item->text(0).startsWith(start[row]), qPrintable(item->text(0).left(40)));
            // One line each; the huge names only as much as a row could show.
            QCOMPARE(tree->visualItemRect(item).height(), rowHeight);
            QVERIFY(item->text(0).size() <= 1000);
            QCOMPARE(item->text(1), QString::number(1000 - 100 * row));
        }
        QCOMPARE(list->size(), windowSize);
        // The list keeps to the template's box, leaving room only for the frame around it.
        QVERIFY(listRect.contains(tree->geometry()));
        QVERIFY(tree->geometry().marginsAdded(QMargins(2, 2, 2, 2)).contains(listRect));
        QCOMPARE(Button(list, "OK")->geometry(), okRect);
        QCOMPARE(QApplication::activeModalWidget(), list);
        Click(list, "OK");
    });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir.path(), player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "list", "menu"}));
    QVERIFY(player.Finished());
    // The names go back to the file as they came.
    std::vector<std::string> names;
    for (const CScoreEntry& entry : table) {
        names.push_back(entry.m_name);
    }
    QVERIFY(SavedNames(ReadAll(dir.filePath("scores.dat"))) == names);
}

// The name field takes as many characters as the edit control allows; each "é" is two bytes
// of UTF-8, so the longest name is 65534 bytes, the first length that the file writes in its
// longest form.
void BadNamesTest::aNameTypedAsLongAsTheFieldAllowsIsStoredWhole() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    // A table whose lowest score is 0: a game ended at once is good enough.
    CHighScores table;
    for (int i = 0; i < 10; ++i) {
        table.Add("Old", 0);
    }
    WriteScores(dir.filePath("scores.dat"), table);

    int maxLength = 0;
    QString typed;
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", [](QWidget* game) { Click(game, "E&xit Game"); });
    player.Then("entry", [&](QWidget* entry) {
        auto* name = entry->findChild<QLineEdit*>();
        QVERIFY(name);
        maxLength = name->maxLength();
        QVERIFY(maxLength > 0);
        // All but the last character at once, the last two typed: one fits, one no longer.
        name->setText(QString(maxLength - 1, QChar(0x00e9)));
        for (int i = 0; i < 2; ++i) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, name, Qt::Key_unknown,
                                QString(QChar(0x00e9)), Qt::NoModifier);
        }
        typed = name->text();
        Click(entry, "OK");
    });
    player.Then("list", [](QWidget* list) { Click(list, "OK"); });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir.path(), player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "entry", "list", "menu"}));
    QCOMPARE(typed, QString(maxLength, QChar(0x00e9)));

    const QByteArray saved = ReadAll(dir.filePath("scores.dat"));
    const std::vector<std::string> names = SavedNames(saved);
    QCOMPARE(names.size(), std::size_t{10});
    std::string expected;
    for (int i = 0; i < maxLength; ++i) {
        expected += "\xc3\xa9";
    }
    QVERIFY(names.back() == expected);
    // The new entry is the last in the file (the latest of the equal scores), behind its length
    // in the form the file gives that length.
    QVERIFY(saved.endsWith(LengthPrefix(expected.size()) + QByteArray::fromStdString(expected) +
                           QByteArray(4, '\0')));
}

QTEST_MAIN(BadNamesTest)
#include "BadNamesTest.moc"
