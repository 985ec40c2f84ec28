// The session ending under the game: SIGTERM, SIGHUP or SIGINT wherever the player is, and the
// saves that keep a new name and a changed option on disk however the run ends later. The
// program in this process for the screens it passes (signals sent to this process), and as a
// process of its own for its exit status.
#include "scores/CScoresFile.h"
#include "tests/support/FakeXdgOpen.h"
#include "tests/whole/ProgramPlayer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000; // the sanitizer build starts slowly

// Types `keys` into `window` through the X server, as a player would.
void TypeThroughServer(QWidget* window, const QStringList& keys) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(XDoTool(QStringList{"key", "--clearmodifiers", "--delay", "20"} + keys));
}

void ToggleSoundBox(QWidget* options) {
    auto* sound = options->findChild<QCheckBox*>();
    QVERIFY(sound);
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(5, sound->height() / 2));
}

struct Stored {
    bool read = false;
    int displayMode = -1;
    int soundOn = -1;
    QStringList names;
};

Stored ReadStored(const QString& path) {
    Stored stored;
    const QByteArray bytes = ReadAll(path);
    stored.read = !bytes.isEmpty();
    CHighScores table;
    CScoresFile::Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())),
                      stored.displayMode, stored.soundOn, table);
    for (const CScoreEntry& entry : table) {
        stored.names << QString::fromStdString(entry.m_name);
    }
    return stored;
}

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = NewStartDirectory();
        QVERIFY(m_dir);
    }
    void cleanup() { m_dir.reset(); }

    void anEndingSessionSavesWhatIsHeldAndEndsTheFlow_data();
    void anEndingSessionSavesWhatIsHeldAndEndsTheFlow();
    void aSignalAtTheSaveFailureBoxEndsTheRunWithoutAnotherBox();
    void theProgramEndsWithStatusZeroAndReleasesItsLock_data();
    void theProgramEndsWithStatusZeroAndReleasesItsLock();

private:
    QString ScoresPath() const { return m_dir->filePath("scores.dat"); }
    QString LockPath() const { return m_dir->filePath("scores.dat.lock"); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SessionEndTest::anEndingSessionSavesWhatIsHeldAndEndsTheFlow_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("signal"); // 0: the session manager's word to end
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("soundOn");  // in the file at the end
    QTest::addColumn<QString>("kept"); // the new entry's name in the file; none when empty
    // Options changed with OK are on disk before the menu is back; the signal ends the menu.
    QTest::newRow("SIGTERM at the menu after the options changed")
        << "menu" << SIGTERM << QStringList{"menu", "options", "menu"} << 0 << "";
    // The game is abandoned: no notice, no name entry, the table as it was.
    QTest::newRow("SIGHUP in a game") << "game" << SIGHUP << QStringList{"menu", "game"} << 1 << "";
    // The name typed and entered is on disk before the list shows.
    QTest::newRow("SIGINT at the list after a name was entered")
        << "list" << SIGINT << QStringList{"menu", "game", "entry", "list"} << 1 << "Zed";
    // A dialog left open stores nothing: the close request is its cancel.
    QTest::newRow("SIGTERM in the options with the box ticked off")
        << "options" << SIGTERM << QStringList{"menu", "options"} << 1 << "";
    // The player did not choose to leave the name entry: the name as typed so far goes in.
    for (const auto& [how, signal] : {std::pair{"SIGHUP", SIGHUP}, {"the session manager", 0}}) {
        QTest::addRow("%s in the name entry with a name half typed", how)
            << "entry" << signal << QStringList{"menu", "game", "entry"} << 1 << "Ze";
        // Both the box and the menu under it end.
        QTest::addRow("%s at the help page's failure box over the menu", how)
            << "help box" << signal << QStringList{"menu", "message"} << 1 << "";
    }
}

void SessionEndTest::anEndingSessionSavesWhatIsHeldAndEndsTheFlow() {
    QFETCH(QString, where);
    QFETCH(int, signal);
    QFETCH(QStringList, seen);
    QFETCH(int, soundOn);
    QFETCH(QString, kept);
    // Sound on, and a table whose lowest score a game ended at once reaches.
    {
        CHighScores table;
        for (int i = 0; i < 10; ++i) {
            table.Add("Earlier", 100 * i);
        }
        const std::vector<std::uint8_t> bytes = CScoresFile::Encode(0, 1, table);
        QFile file(ScoresPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    const auto end = [signal](QWidget*) {
        if (signal == 0) {
            // What Qt makes of the session manager's word to end.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            QCOMPARE(::kill(::getpid(), signal), 0);
        }
    };
    // The help page's opener starts, then finds no viewer, as xdg-open without a browser.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QVERIFY(WriteFakeXdgOpen(bin.path(), "exit 3"));
    const QByteArray path = qgetenv("PATH");
    if (where == "help box") {
        qputenv("PATH", QFile::encodeName(bin.path()));
    }

    CPlayer player;
    if (where == "menu" || where == "options") {
        player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
    } else if (where == "help box") {
        player.Then("menu", [](QWidget* menu) { Click(menu, "&Instructions"); });
    } else {
        player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    }
    if (where == "menu") {
        player.Then("options", [](QWidget* options) {
            ToggleSoundBox(options);
            Click(options, "OK");
        });
        player.Then("menu", [&](QWidget* menu) {
            QCOMPARE(ReadStored(ScoresPath()).soundOn, 0); // saved by the OK
            end(menu);
        });
    } else if (where == "options") {
        player.Then("options", [&](QWidget* options) {
            ToggleSoundBox(options);
            end(options);
        });
    } else if (where == "game") {
        player.Then("game", end);
    } else if (where == "help box") {
        player.Then("message", end);
    } else if (where == "entry") {
        player.Then("game", [](QWidget* game) { Click(game, "E&xit Game"); });
        player.Then("entry", [&](QWidget* entry) {
            TypeThroughServer(entry, {"shift+z", "e"});
            QTRY_COMPARE(entry->findChild<QLineEdit*>()->text(), QStringLiteral("Ze"));
            end(entry);
        });
    } else {
        player.Then("game", [](QWidget* game) { Click(game, "E&xit Game"); });
        player.Then("entry", [](QWidget* entry) {
            TypeThroughServer(entry, {"shift+z", "e", "d", "Return"});
        });
        player.Then("list", [&](QWidget* list) {
            QVERIFY(ReadStored(ScoresPath()).names.contains("Zed")); // saved before it showed
            end(list);
        });
    }
    // A program that stays open after the end is closed by the test, and fails it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        player.m_seen << "<still open>";
        while (QWidget* window = QApplication::activeModalWidget()) {
            window->close();
            QCoreApplication::processEvents();
        }
    });
    watchdog.start(kWaitMs);
    RunProgramIn(m_dir->path(), player);
    qputenv("PATH", path);

    QCOMPARE(player.m_seen, seen);
    QVERIFY(player.Finished());
    const Stored stored = ReadStored(ScoresPath());
    QVERIFY(stored.read);
    QCOMPARE(stored.soundOn, soundOn);
    if (kept.isEmpty()) {
        QCOMPARE(stored.names, QStringList(10, QStringLiteral("Earlier")));
    } else {
        QVERIFY2(stored.names.contains(kept), qPrintable(stored.names.join(", ")));
    }
    QCOMPARE(stored.names.size(), 10);
    QVERIFY(!QFileInfo::exists(LockPath()));
}

// A FIFO under the file's name: every save fails (and none blocks); the signal closes the box
// that the first failure shows, and the save at the end, failing too, shows none.
void SessionEndTest::aSignalAtTheSaveFailureBoxEndsTheRunWithoutAnotherBox() {
    QVERIFY(::mkfifo(QFile::encodeName(ScoresPath()).constData(), 0600) == 0);
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
    player.Then("options", [](QWidget* options) {
        ToggleSoundBox(options);
        Click(options, "OK");
    });
    player.Then("message", [](QWidget*) { QCOMPARE(::kill(::getpid(), SIGTERM), 0); });
    RunProgramIn(m_dir->path(), player);

    QCOMPARE(player.m_seen, (QStringList{"menu", "options", "message"}));
    QVERIFY(player.Finished());
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(ScoresPath()).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    QVERIFY(!QFileInfo::exists(LockPath()));
}

void SessionEndTest::theProgramEndsWithStatusZeroAndReleasesItsLock_data() {
    QTest::addColumn<bool>("inGame");
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM at the menu") << false << SIGTERM;
    QTest::newRow("SIGTERM in a game") << true << SIGTERM;
    QTest::newRow("SIGHUP in a game") << true << SIGHUP;
    QTest::newRow("SIGINT at the menu") << false << SIGINT;
}

void SessionEndTest::theProgramEndsWithStatusZeroAndReleasesItsLock() {
    QFETCH(bool, inGame);
    QFETCH(int, signal);
    QProcess program;
    program.setWorkingDirectory(m_dir->path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
    QVERIFY(program.waitForStarted(kWaitMs));
    const QString pid = QString::number(program.processId());
    QVERIFY(XDoTool({"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Zorvik$",
                     "windowfocus", "--sync"}));
    QVERIFY(QFileInfo::exists(LockPath()));
    if (inGame) {
        QVERIFY(XDoTool({"key", "--clearmodifiers", "alt+g"}));
        // The game window's caption, once its first tick has run.
        QVERIFY(
            XDoTool({"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Zorvik : "}));
    }
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(kWaitMs));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(LockPath()));
    QCOMPARE(ReadAll(ScoresPath()).size(), 122); // the defaults: the game was not judged
}

QTEST_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
