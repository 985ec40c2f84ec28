// The whole program on the X server when things around it fail: no audio device, sound files
// missing, no OpenGL, a scores file that cannot be written, no help page, the start directory
// gone. Every game still plays and every way out still works; only the failed save speaks.
//
// Some cases need a process of their own, started without an audio device or without OpenGL;
// they skip elsewhere (see CMakeLists.txt).
#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "game/CGame.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "scores/CScoresFile.h"
#include "sound/CSoundPlayer.h"
#include "tests/fakes/CSteppedGameDlg.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CWithoutDacOverride.h"
#include "tests/support/CanCreateFileIn.h"
#include "tests/whole/ProgramPlayer.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The game window, watched: how its sound player came up and which cues sounded when tried at
// the first tick.
class CWatchedGameDlg : public CSteppedGameDlg {
public:
    // Played one after the other at the first tick of each game, before anything else sounds.
    std::vector<SoundCue> m_probe;

    CSoundPlayer::State m_soundState = CSoundPlayer::State::Off;
    std::vector<bool> m_sounded; // per cue of m_probe: sounding right after its Play
    int m_glSurfaces = -1;
    bool m_glContextCurrent = false;

protected:
    bool OnInitDialog() override {
        m_firstTick = true;
        return CSteppedGameDlg::OnInitDialog();
    }

    void OnTimer(int timerId) override {
        if (timerId == IDT_GAME && m_firstTick && m_soundPlayer) {
            m_firstTick = false;
            m_soundState = m_soundPlayer->GetState();
            m_sounded.clear();
            for (SoundCue cue : m_probe) {
                m_soundPlayer->Play(cue, 0.0f, 0.0f);
                m_sounded.push_back(m_soundPlayer->IsSounding());
            }
            m_glSurfaces = 0;
            for (QWindow* window : QGuiApplication::allWindows()) {
                m_glSurfaces += window->surfaceType() == QSurface::OpenGLSurface;
            }
            m_glContextCurrent = QOpenGLContext::currentContext() != nullptr;
        }
        CSteppedGameDlg::OnTimer(timerId);
    }

private:
    bool m_firstTick = false;
};

// The program's own dialogs, with the game window watched.
class CWatchingFactory : public CDialogFactory {
public:
    explicit CWatchingFactory(CWatchedGameDlg*& game) : m_game(game) {}

    std::unique_ptr<CGameDlg> CreateGame() override {
        auto game = std::make_unique<CWatchedGameDlg>();
        game->m_probe = m_probe;
        m_game = game.get();
        return game;
    }

    std::vector<SoundCue> m_probe;

private:
    CWatchedGameDlg*& m_game;
};

// Pops the bubble in the middle, then leaves by the button: the game ends with its score.
void PopAndExit(QWidget* window, CWatchedGameDlg* game) {
    QVERIFY(game);
    QTest::mouseClick(window, Qt::LeftButton, {}, game->PlaceBubble());
    Click(window, "E&xit Game");
}

// The notice after a game: its score is the first line.
CPlayer::Action ExpectNotice(int score) {
    return [score](QWidget* notice) {
        auto* message = notice->findChild<QTextEdit*>();
        QVERIFY(message);
        QVERIFY(message->toPlainText().startsWith(QStringLiteral("%1 Points").arg(score)));
        Click(notice, "Continue");
    };
}

void ToggleSound(QWidget* options) {
    auto* sound = options->findChild<QCheckBox*>();
    QVERIFY(sound);
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(5, sound->height() / 2));
    Click(options, "OK");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray ScoresBytes(int displayMode, int soundOn) {
    CHighScores table;
    int defaultMode = 0;
    int defaultSound = 0;
    CScoresFile::SetDefaults(defaultMode, defaultSound, table);
    table.Add("Earlier", 5000);
    table.Sort();
    table.RemoveLowest();
    const std::vector<std::uint8_t> bytes = CScoresFile::Encode(displayMode, soundOn, table);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The message box of a failed save: the path as its whole text, no icon, one OK, pressed.
CPlayer::Action ExpectSaveFailure(QString& text) {
    return [&text](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY(box);
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    };
}

} // namespace

class FaultRunsTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh start directory for every case.
    void init() {
        m_dir = NewStartDirectory();
        QVERIFY(m_dir);
        m_game = nullptr;
    }
    void cleanup() {
        QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_dir.reset();
    }

    void withoutAnAudioDeviceGamesPlaySilentlyAndNothingIsReported();
    void missingSoundFilesLeaveOnlyTheirCuesSilent_data();
    void missingSoundFilesLeaveOnlyTheirCuesSilent();
    void withoutOpenGLTheGameRunsWithoutAPicture();
    void aWritableFileInAReadOnlyStartDirectoryIsSavedWithoutAMessage();
    void aFileThatMayNotBeWrittenShowsThePathAndKeepsTheOldFile_data();
    void aFileThatMayNotBeWrittenShowsThePathAndKeepsTheOldFile();
    void aFullFileSystemShowsThePathAndKeepsTheOldFile();
    void aMissingHelpPageIsNamedInAMessageAndTheMenuStays();
    void aStartDirectoryRemovedWhileRunningReportsTheSaveAndTheProgramEnds();

private:
    QString Dir() const { return m_dir->path(); }
    QString ScoresPath() const { return m_dir->filePath("scores.dat"); }

    // Plays the program from the start directory, the game window watched.
    void Run(CPlayer& player, std::vector<SoundCue> probe = {}) {
        auto factory = std::make_unique<CWatchingFactory>(m_game);
        factory->m_probe = std::move(probe);
        CGameApp app(std::move(factory));
        RunProgramIn(Dir(), player, app);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    CWatchedGameDlg* m_game = nullptr;
};

void FaultRunsTest::withoutAnAudioDeviceGamesPlaySilentlyAndNothingIsReported() {
    if (!qEnvironmentVariableIsSet("ZORVIK_TEST_NO_AUDIO_DEVICE")) {
        QSKIP("runs as whole_FaultRunsTest.NoAudioBackend and whole_FaultRunsTest.NoWaveFile");
    }
    std::vector<CSoundPlayer::State> states;
    std::vector<std::vector<bool>> sounded;
    const auto play = [&](QWidget* window) {
        states.push_back(m_game->m_soundState);
        sounded.push_back(m_game->m_sounded);
        PopAndExit(window, m_game);
    };
    CPlayer player; // sound is on by default
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", play);
    player.Then("notice", ExpectNotice(CSteppedGameDlg::kPopScore));
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", play);
    player.Then("notice", ExpectNotice(CSteppedGameDlg::kPopScore));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    Run(player, {SoundCue::Pop, SoundCue::Bing});

    QCOMPARE(player.m_seen,
             (QStringList{"menu", "game", "notice", "menu", "game", "notice", "menu"}));
    QVERIFY(player.Finished());
    QCOMPARE(states, std::vector<CSoundPlayer::State>(2, CSoundPlayer::State::Failed));
    QCOMPARE(sounded, std::vector<std::vector<bool>>(2, {false, false}));
    QCOMPARE(ReadAll(ScoresPath()).size(), 122); // saved as usual: the defaults
}

void FaultRunsTest::missingSoundFilesLeaveOnlyTheirCuesSilent_data() {
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("standIn"); // what takes a missing file's place, if anything
    const QStringList files = {"pop.wav",    "levelup.wav", "cough1.wav",
                               "cough2.wav", "cough3.wav",  "bing.wav"};
    for (const QString& file : files) {
        QTest::newRow(qPrintable(file)) << QStringList{file} << QString();
    }
    QTest::newRow("all six") << files << QString();
    QTest::newRow("no audio folder") << QStringList{"."} << QString();
    // Nothing under an effect's name blocks the game or fills its memory.
    QTest::newRow("pop.wav a FIFO") << QStringList{"pop.wav"} << "fifo";
    QTest::newRow("bing.wav a link to /dev/zero") << QStringList{"bing.wav"} << "/dev/zero";
}

void FaultRunsTest::missingSoundFilesLeaveOnlyTheirCuesSilent() {
    QFETCH(QStringList, missing);
    QFETCH(QString, standIn);
    const QStringList files = {"pop.wav",    "levelup.wav", "cough1.wav",
                               "cough2.wav", "cough3.wav",  "bing.wav"};
    QDir audio(m_dir->filePath("audio"));
    std::vector<SoundCue> probe;
    SoundCue present = SoundCue::Pop;
    bool anyPresent = false;
    for (int cue = 0; cue < kSoundCueCount; ++cue) {
        if (missing.contains(files[cue]) || missing.contains(".")) {
            QVERIFY(audio.remove(files[cue]));
            const QByteArray name = QFile::encodeName(audio.filePath(files[cue]));
            if (standIn == "fifo") {
                QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            } else if (!standIn.isEmpty()) {
                QCOMPARE(::symlink(QFile::encodeName(standIn).constData(), name.constData()), 0);
            }
            probe.push_back(static_cast<SoundCue>(cue));
        } else if (!anyPresent) {
            present = static_cast<SoundCue>(cue);
            anyPresent = true;
        }
    }
    if (missing.contains(".")) {
        QVERIFY(audio.removeRecursively());
    }
    // The missing cues first, while nothing sounds yet, then one that is there.
    std::vector<bool> expected(probe.size(), false);
    if (anyPresent) {
        probe.push_back(present);
        expected.push_back(true);
    }

    CSoundPlayer::State state = CSoundPlayer::State::Off;
    std::vector<bool> sounded;
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", [&](QWidget* window) {
        state = m_game->m_soundState;
        sounded = m_game->m_sounded;
        PopAndExit(window, m_game);
    });
    player.Then("notice", ExpectNotice(CSteppedGameDlg::kPopScore));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    Run(player, probe);

    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "notice", "menu"}));
    QCOMPARE(state, CSoundPlayer::State::Ready);
    QCOMPARE(sounded, expected);
}

void FaultRunsTest::withoutOpenGLTheGameRunsWithoutAPicture() {
    if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != "none") {
        QSKIP("runs as whole_FaultRunsTest.WithoutOpenGL");
    }
    WriteFile(ScoresPath(), ScoresBytes(1, 0)); // Open GL drawing
    QColor shown;
    QColor ground;
    int surfaces = -1;
    bool contextCurrent = true;
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "New &Game"); });
    player.Then("game", [&](QWidget* window) {
        surfaces = m_game->m_glSurfaces;
        contextCurrent = m_game->m_glContextCurrent;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Ticks go on; the play area shows the window's own ground, no field.
        QTest::qWait(50);
        QVERIFY(window->windowTitle().startsWith("Zorvik : 1-0-"));
        const QImage picture = window->grab().toImage();
        shown = picture.pixelColor(picture.rect().center());
        ground = window->palette().window().color();
        PopAndExit(window, m_game);
    });
    player.Then("notice", ExpectNotice(CSteppedGameDlg::kPopScore));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    Run(player);

    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "notice", "menu"}));
    QCOMPARE(surfaces, 0);
    QVERIFY(!contextCurrent);
    QCOMPARE(shown, ground);
    QCOMPARE(ReadAll(ScoresPath()).left(4), QByteArray("\x01\x00\x00\x00", 4)); // still Open GL
}

// No temporary file can go beside "scores.dat", but the file itself may be written.
void FaultRunsTest::aWritableFileInAReadOnlyStartDirectoryIsSavedWithoutAMessage() {
    // Bytes after the last entry are never read; the save must cut them off.
    WriteFile(ScoresPath(), ScoresBytes(0, 1) + QByteArray(500, 'x'));
    const QStringList before = Listing(Dir());
    QVERIFY(QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::ExeOwner));
    CWithoutDacOverride asOtherUsers;
    if (CanCreateFileIn(QFile::encodeName(Dir()).toStdString())) {
        QSKIP("this user writes into read-only directories");
    }

    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
    player.Then("options", ToggleSound);
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    Run(player);

    QCOMPARE(player.m_seen, (QStringList{"menu", "options", "menu"}));
    QVERIFY(player.Finished());
    QCOMPARE(ReadAll(ScoresPath()), ScoresBytes(0, 0));
    QCOMPARE(Listing(Dir()), before);
}

void FaultRunsTest::aFileThatMayNotBeWrittenShowsThePathAndKeepsTheOldFile_data() {
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("read-only file in a read-only folder") << 0400 << false;
    // Writable folder: a new file could take its place, but the player protected this one.
    QTest::newRow("write-protected file in a writable folder") << 0400 << true;
    // Unreadable at start: the defaults the game plays with must not replace it.
    QTest::newRow("write-only file the game could not read") << 0200 << true;
}

void FaultRunsTest::aFileThatMayNotBeWrittenShowsThePathAndKeepsTheOldFile() {
    QFETCH(int, fileMode);
    QFETCH(bool, folderWritable);
    const QByteArray old = ScoresBytes(0, 1);
    WriteFile(ScoresPath(), old);
    const QStringList before = Listing(Dir());
    const QString path = QDir(Dir()).canonicalPath() + "/scores.dat";
    QCOMPARE(::chmod(QFile::encodeName(ScoresPath()).constData(), mode_t(fileMode)), 0);
    if (!folderWritable) {
        QVERIFY(QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::ExeOwner));
    }
    CWithoutDacOverride asOtherUsers(CWithoutDacOverride::Reading::Refused);
    if (!folderWritable && CanCreateFileIn(QFile::encodeName(Dir()).toStdString())) {
        QSKIP("this user writes into read-only directories");
    }

    // The changed option is saved at once and again at the exit: each failure shows the box,
    // and after the first the flow goes on.
    QString text;
    QString atExit;
    CPlayer player;
    player.Then("menu", [](QWidget* menu) { Click(menu, "&Options"); });
    player.Then("options", ToggleSound); // the save has something new to write
    player.Then("message", ExpectSaveFailure(text));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    player.Then("message", ExpectSaveFailure(atExit));
    Run(player);

    QCOMPARE(player.m_seen, (QStringList{"menu", "options", "message", "menu", "message"}));
    QCOMPARE(text, path);
    QCOMPARE(atExit, path);
    QCOMPARE(Listing(Dir()), before);
    QCOMPARE(::chmod(QFile::encodeName(ScoresPath()).constData(), 0600), 0);
    QCOMPARE(ReadAll(ScoresPath()), old);
}

void FaultRunsTest::aFullFileSystemShowsThePathAndKeepsTheOldFile() {
    const QByteArray old = ScoresBytes(0, 1);
    WriteFile(ScoresPath(), old);
    const QStringList before = Listing(Dir());
    const QString path = QDir(Dir()).canonicalPath() + "/scores.dat";

    QString text;
    QString atExit;
    std::unique_ptr<CFileSizeLimit> full;
    CPlayer player;
    player.Then("menu", [&](QWidget* menu) {
        // Room for less than the file from now on.
        full = std::make_unique<CFileSizeLimit>(old.size() / 2);
        QVERIFY(full->Active());
        Click(menu, "&Options");
    });
    player.Then("options", ToggleSound);
    player.Then("message", ExpectSaveFailure(text));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    player.Then("message", ExpectSaveFailure(atExit));
    Run(player);
    full.reset();

    QCOMPARE(player.m_seen, (QStringList{"menu", "options", "message", "menu", "message"}));
    QCOMPARE(text, path);
    QCOMPARE(atExit, path);
    QCOMPARE(ReadAll(ScoresPath()), old);
    QCOMPARE(Listing(Dir()), before);
}

void FaultRunsTest::aMissingHelpPageIsNamedInAMessageAndTheMenuStays() {
    QVERIFY(QFile::remove(m_dir->filePath("help.htm")));
    const QString page = QDir(Dir()).canonicalPath() + "/help.htm";
    // Told at once where no xdg-open is installed, or when xdg-open ends finding no file.
    QStringList told;
    QPointer<QWidget> shownMenu;
    CPlayer player;
    player.Then("menu", [&](QWidget* menu) {
        shownMenu = menu;
        Click(menu, "&Instructions");
    });
    player.Then("message", [&](QWidget* box) {
        told << qobject_cast<QMessageBox*>(box)->text();
        Click(box, "OK");
        // Once the box has gone, the menu is still there.
        QTimer::singleShot(0, [&] {
            QVERIFY(shownMenu);
            QCOMPARE(QApplication::activeModalWidget(), shownMenu.data());
            QVERIFY(shownMenu->isVisible());
            Click(shownMenu, "E&xit");
        });
    });
    Run(player);
    QCOMPARE(player.m_seen, (QStringList{"menu", "message"}));
    QVERIFY(player.Finished());
    QCOMPARE(told, QStringList{"The help page could not be opened:\n" + page});
    QCOMPARE(ReadAll(ScoresPath()).size(), 122);
}

void FaultRunsTest::aStartDirectoryRemovedWhileRunningReportsTheSaveAndTheProgramEnds() {
    const QString path = QDir(Dir()).canonicalPath() + "/scores.dat";
    CSoundPlayer::State state = CSoundPlayer::State::Off;
    std::vector<bool> sounded;
    QString text;
    CPlayer player;
    player.Then("menu", [&](QWidget* menu) {
        QVERIFY(QDir(Dir()).removeRecursively());
        Click(menu, "New &Game");
    });
    // The effects went with the directory: the game plays without them.
    player.Then("game", [&](QWidget* window) {
        state = m_game->m_soundState;
        sounded = m_game->m_sounded;
        PopAndExit(window, m_game);
    });
    player.Then("notice", ExpectNotice(CSteppedGameDlg::kPopScore));
    player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    player.Then("message", ExpectSaveFailure(text));
    Run(player, {SoundCue::Pop});

    QCOMPARE(player.m_seen, (QStringList{"menu", "game", "notice", "menu", "message"}));
    QCOMPARE(state, CSoundPlayer::State::Ready);
    QCOMPARE(sounded, std::vector<bool>{false});
    QCOMPARE(text, path);
    QVERIFY(!QFileInfo::exists(Dir()));
}

QTEST_MAIN(FaultRunsTest)
#include "FaultRunsTest.moc"
