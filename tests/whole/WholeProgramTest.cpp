// The whole program on the X server: start-up in a fresh directory, the main menu, a game ended
// by its button, the name entry, the list, quitting, and "scores.dat" between two runs.
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "tests/whole/ProgramPlayer.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// The -1 values match no setting the tests expect, so a load that leaves the fields untouched
// cannot pass for a good one.
struct Saved {
    int displayMode = -1;
    int soundOn = -1;
    QList<QPair<QString, int>> entries; // ascending, as the file holds them
};

// Decodes through the program's own reader, so the tests compare values, not bytes. The span only
// views `bytes`, so the array has to live until the call returns; a temporary passed straight from
// ReadAll does.
Saved Load(const QByteArray& bytes) {
    Saved saved;
    CHighScores table;
    CScoresFile::Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())),
                      saved.displayMode, saved.soundOn, table);
    for (const CScoreEntry& entry : table) {
        saved.entries << qMakePair(QString::fromStdString(entry.m_name), entry.m_score);
    }
    return saved;
}

// Only Open GL clears the margins around the play area, to its dark green.
bool IsOpenGLPicture(QWidget* game) {
    // Pixel (1, 1) lies just inside the top left corner, in the margin, so the picture drawn in
    // the play area does not affect the answer.
    return game->grab().toImage().pixelColor(1, 1) == QColor(0, 102, 0);
}

} // namespace

// Qt Test runs the private slots as separate tests. A test makes a temporary directory of its own,
// queues steps on a CPlayer in the order in which the windows should appear, and passes both to
// RunProgramIn. The checks on the windows sit in the steps; those on the order of windows and on
// "scores.dat" follow once the program has ended.
class WholeProgramTest : public QObject {
    Q_OBJECT

private slots:
    void aNewPlayerSeesTheDefaultsPlaysAndQuits();
    void aGameEndsWithANameInTheTableThatSurvivesARestart();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row, so the two have to be renamed together.
    void aTableOfFewerThanTenKeepsEveryNewNameUntilItIsFull_data();
    void aTableOfFewerThanTenKeepsEveryNewNameUntilItIsFull();
    void aScoresFileThatCannotBeWrittenShowsItsPath();
    void instructionsWithNoViewerOnPathSayWhereThePageIs();
};

void WholeProgramTest::aNewPlayerSeesTheDefaultsPlaysAndQuits() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));

    // Then() only queues a step. The lambdas run later, inside RunProgramIn, so whatever they
    // capture by reference must outlive that call.
    CPlayer player;
    player.Then("menu", [](QWidget* menu) {
        QLabel* picture = nullptr;
        for (QLabel* label : menu->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                picture = label;
            }
        }
        // A failing QVERIFY returns from the enclosing function, which here is the lambda: the
        // click below is then skipped, but the test function itself goes on.
        QVERIFY(picture && picture->isVisible());
        QVERIFY(!menu->windowIcon().isNull());
        Click(menu, "High &Scores");
    });
    player.Then("list", [](QWidget* list) {
        Rows rows;
        // Ten rows, from 10000 down to 1000: the window lists the best score first, while the file
        // holds the lowest first.
        for (int score = 10000; score >= 1000; score -= 1000) {
            rows << qMakePair(QStringLiteral("Player"), QString::number(score));
        }
        QCOMPARE(ListedRows(list), rows);
        Click(list, "OK");
    });
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    // Sound is on by default; the player plays on OpenAL Soft's null device.
    player.Then("game", [](QWidget* game) {
        QVERIFY(game->windowTitle().startsWith("Zorvik : 1-0-"));
        QVERIFY(!IsOpenGLPicture(game)); // software drawing
        Click(game, "E&xit Game");
    });
    player.Then("notice", [](QWidget* notice) {
        auto* message = notice->findChild<QTextEdit*>();
        QVERIFY(message);
        // Leaving at once scores 0, below the lowest default of 1000 in a full table, so this
        // notice comes up in place of the name entry.
        QVERIFY(message->toPlainText().startsWith("0 Points"));
        Click(notice, "Continue");
    });
    player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
    player.Then("options", [](QWidget* options) {
        QRadioButton* software = nullptr;
        for (QRadioButton* radio : options->findChildren<QRadioButton*>()) {
            // Found by its text, so the order of the buttons in the dialog does not matter.
            if (radio->text() == "Software") {
                software = radio;
            }
        }
        QVERIFY(software && software->isChecked());
        auto* sound = options->findChild<QCheckBox*>();
        QVERIFY(sound && sound->isChecked());
        // Five pixels from the left edge and halfway down hits the box itself. Without a point the
        // click would go to the centre of the widget, which can lie past the end of the label,
        // where a check box does not react.
        QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(5, sound->height() / 2));
        QVERIFY(!sound->isChecked());
        Click(options, "OK");
    });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir.path(), player);

    // The parentheses around the list keep the macro from taking the commas inside the braces as
    // separators between its arguments.
    QCOMPARE(player.m_seen,
             (QStringList{"menu", "list", "menu", "game", "notice", "menu", "options", "menu"}));
    QVERIFY(player.Finished());
    // The defaults, with the sound switched off in the options.
    const Saved saved = Load(ReadAll(dir.filePath("scores.dat")));
    QCOMPARE(saved.displayMode, 0);
    QCOMPARE(saved.soundOn, 0);
    QCOMPARE(saved.entries.size(), 10);
    QCOMPARE(saved.entries.first(), qMakePair(QStringLiteral("Player"), 1000));
    // The count ends at byte 12, which leaves 110 bytes for ten entries, or 11 for each "Player"
    // with its score.
    QCOMPARE(ReadAll(dir.filePath("scores.dat")).size(), 122);
}

void WholeProgramTest::aGameEndsWithANameInTheTableThatSurvivesARestart() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    // An earlier run left a table whose lowest score is 0, Open GL drawing and sound off.
    {
        CHighScores table;
        // Ten entries, 0 to 900, so the table is full and a new name has to push one out.
        for (int score = 0; score < 1000; score += 100) {
            table.Add("Old", score);
        }
        const std::vector<std::uint8_t> bytes = CScoresFile::Encode(1, 0, table);
        // The file object goes out of scope at the end of this block, which flushes and closes it
        // before the program starts and reads it.
        QFile file(dir.filePath("scores.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    Rows expected;
    // Stops at 100: the old entry with 0 points is the one that gives way to "Tester", which also
    // has 0.
    for (int score = 900; score >= 100; score -= 100) {
        expected << qMakePair(QStringLiteral("Old"), QString::number(score));
    }
    expected << qMakePair(QStringLiteral("Tester"), QStringLiteral("0"));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", [](QWidget* game) {
        QVERIFY(IsOpenGLPicture(game));
        Click(game, "E&xit Game");
    });
    // A score of 0 ties with the lowest entry: good enough.
    player.Then("entry", [](QWidget* entry) {
        auto* name = entry->findChild<QLineEdit*>();
        QVERIFY(name);
        // The typed keys add to what the field holds, so the name comes out as "Tester" only if it
        // starts empty.
        QCOMPARE(name->text(), QString());
        QTest::keyClicks(name, "Tester");
        Click(entry, "OK");
    });
    player.Then("list", [&](QWidget* list) {
        QCOMPARE(ListedRows(list), expected);
        Click(list, "OK");
    });
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir.path(), player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "entry", "list", "menu"}));

    // Kept as raw bytes too, for the comparison after the second run.
    const QByteArray written = ReadAll(dir.filePath("scores.dat"));
    const Saved saved = Load(written);
    QCOMPARE(saved.displayMode, 1);
    QCOMPARE(saved.soundOn, 0);
    // The lowest entry comes first in the file, so this is the last row of the list.
    QCOMPARE(saved.entries.first(), qMakePair(QStringLiteral("Tester"), 0));
    QCOMPARE(saved.entries.size(), 10);

    // The next run shows the same table, and its close box quits.
    CPlayer again;
    again.Then("menu", [](QWidget* menu) { Click(menu, "High &Scores"); });
    again.Then("list", [&](QWidget* list) {
        QCOMPARE(ListedRows(list), expected);
        list->close();
    });
    RunProgramIn(dir.path(), again);
    // No second "menu": closing the list ends the program, whereas OK in the first test leads back
    // to the menu.
    QCOMPARE(again.m_seen, (QStringList{"menu", "list"}));
    // A run that only looks at the list must leave the file the same, byte for byte.
    QCOMPARE(ReadAll(dir.filePath("scores.dat")), written);
}

void WholeProgramTest::aTableOfFewerThanTenKeepsEveryNewNameUntilItIsFull_data() {
    QTest::addColumn<int>("count"); // as the file says
    QTest::addColumn<QList<int>>("scores");
    QTest::newRow("an empty table (count 0)") << 0 << QList<int>{};
    QTest::newRow("an empty table (count -1)") << -1 << QList<int>{};
    // A score of 0 belongs between -10 and 5, so the new names go into the middle of the table.
    QTest::newRow("three entries") << 3 << QList<int>{-10, 5, 7};
    // All nine are below 0: the first new name fills the table and the second has to push out the
    // -9.
    QTest::newRow("nine entries: full after one")
        << 9 << QList<int>{-9, -8, -7, -6, -5, -4, -3, -2, -1};
}

// Two games of 0 points, each name entered: every one stays until the table holds ten.
void WholeProgramTest::aTableOfFewerThanTenKeepsEveryNewNameUntilItIsFull() {
    QFETCH(int, count);
    QFETCH(QList<int>, scores);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    {
        CHighScores table;
        for (int score : scores) {
            table.Add("Old", score);
        }
        std::vector<std::uint8_t> bytes = CScoresFile::Encode(0, 0, table);
        // Overwrites the count that Encode wrote, so that an empty table can also be stored as -1.
        // A count of 9 gives the bytes 09 00 00 00, and -1 gives FF FF FF FF. Encode has to return
        // at least 12 bytes, even for an empty table.
        bytes[8] = static_cast<std::uint8_t>(count); // the count, little-endian
        bytes[9] = bytes[10] = bytes[11] = count < 0 ? 0xFF : 0;
        QFile file(dir.filePath("scores.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    QList<int> listed;
    CPlayer player;
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
        player.Then("game", [](QWidget* game) { Click(game, "E&xit Game"); });
        // `name` is captured by value because the loop variable is gone when the step runs;
        // `listed` lives on past the run and can be captured by reference.
        player.Then("entry", [name](QWidget* entry) {
            QTest::keyClicks(entry->findChild<QLineEdit*>(), name);
            Click(entry, "OK");
        });
        player.Then("list", [&listed](QWidget* list) {
            listed << ListedRows(list).size();
            Click(list, "OK");
        });
    }
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(dir.path(), player);
    QVERIFY(player.Finished());

    const int before = int(scores.size());
    // Three entries give lists of 4 and 5 rows; nine give 10 and 10, since the table stops growing
    // at ten.
    QCOMPARE(listed, (QList<int>{std::min(before + 1, 10), std::min(before + 2, 10)}));
    const Saved saved = Load(ReadAll(dir.filePath("scores.dat")));
    QCOMPARE(saved.entries.size(), std::min(before + 2, 10));
    QVERIFY(saved.entries.contains(qMakePair(QStringLiteral("Second"), 0)));
}

void WholeProgramTest::aScoresFileThatCannotBeWrittenShowsItsPath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    // A directory in the file's place: it can be neither read nor replaced.
    QVERIFY(QDir(dir.path()).mkdir("scores.dat"));

    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    // Filled in by the step and compared after the run.
    QString text;
    player.Then("message", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // standardButtons() does not report custom buttons, so the number of buttons is checked as
        // well.
        QCOMPARE(box->buttons().size(), 1);
        // As plain text, a path with characters that look like markup is shown unchanged.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    RunProgramIn(dir.path(), player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "message"}));
    // canonicalPath() resolves symbolic links, so the expected path is the real one even if the
    // temporary directory is reached through a link.
    QCOMPARE(text, QDir(dir.path()).canonicalPath() + "/scores.dat");
}

void WholeProgramTest::instructionsWithNoViewerOnPathSayWhereThePageIs() {
    QTemporaryDir dir;
    QTemporaryDir emptyPath;
    QVERIFY(dir.isValid() && emptyPath.isValid());
    QVERIFY(PrepareStartDirectory(dir.path()));
    // Neither xdg-open nor a browser to be found, and no desktop whose own opener Qt would try.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const char* desktopVariables[] = {"BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                      "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    QList<QPair<const char*, QByteArray>> saved;
    for (const char* name : desktopVariables) {
        // Only variables that were set are remembered; restoring the others would leave them set
        // but empty.
        if (qEnvironmentVariableIsSet(name)) {
            saved << qMakePair(name, qgetenv(name));
            qunsetenv(name);
        }
    }

    CPlayer player;
    // Clicked once the step is over: the box that it opens is watched for by the same poll.
    player.Then("menu", [](QWidget* menu) {
        QTimer::singleShot(0, menu, [menu] { Click(menu, "&Instructions"); });
    });
    QString text;
    player.Then("message", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        // Over the menu, which goes on once the box is gone.
        QWidget* menu = box->parentWidget();
        QVERIFY(menu && Identify(menu) == "menu");
        box->button(QMessageBox::Ok)->click();
        // The menu is not reported as a new window after the box, so a further "menu" step would
        // not run and the exit has to be queued here. The timer delays the click until this step
        // has returned.
        QTimer::singleShot(0, menu, [menu] { Click(menu, "E&xit"); });
    });
    RunProgramIn(dir.path(), player);

    // Restored before the comparisons, because a failing QCOMPARE returns from the function at
    // once.
    qputenv("PATH", path);
    for (const auto& [name, value] : saved) {
        qputenv(name, value);
    }
    QCOMPARE(player.m_seen, (QStringList{"menu", "message"}));
    QCOMPARE(text, "The help page could not be opened:\n" + QDir(dir.path()).canonicalPath() +
                       "/help.htm");
}

QTEST_MAIN(WholeProgramTest)
#include "WholeProgramTest.moc"
