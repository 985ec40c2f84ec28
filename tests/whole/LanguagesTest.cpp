// The program itself started in each language it speaks (LANGUAGE, as a desktop sets it) and
// without one: its main menu answers to the mnemonic of "New Game" in that language, through
// the X server, and opens the game. Each mnemonic is one that the English menu does not have,
// and the English one ("G") none of the translations, so the key tells which menu is showing.
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kStartTimeoutMs = 30000;

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void theMainMenuSpeaksThePlayersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("newGameKey");
        // The row's name, LANGUAGE (none: unset) and the key of "New Game" in its menu.
        const struct {
            const char* name;
            const char* language;
            const char* newGameKey;
        } rows[] = {
            {"no language: English", nullptr, "alt+g"},
            {"English", "en_GB", "alt+g"},
            {"de", "de", "alt+n"},
            {"de_AT", "de_AT:de", "alt+n"},
            {"es", "es", "alt+n"},
            {"fr", "fr", "alt+j"},
            {"he", "he", "alt+hebrew_mem"},
            {"pl", "pl", "alt+n"},
            {"one without a catalogue, then fr", "pt_BR:fr", "alt+j"},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.name)
                << QString::fromLatin1(row.language) << QString::fromLatin1(row.newGameKey);
        }
    }

    void theMainMenuSpeaksThePlayersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, newGameKey);
        const std::unique_ptr<QTemporaryDir> dir = NewStartDirectory();
        QVERIFY(dir);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Whatever the machine's locale: the test's own.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (!language.isEmpty()) {
            environment.insert(QStringLiteral("LANGUAGE"), language);
        }
        QProcess game;
        game.setProcessEnvironment(environment);
        game.setWorkingDirectory(dir->path());
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
        QVERIFY(game.waitForStarted(kStartTimeoutMs));
        const QString pid = QString::number(game.processId());
        const auto ended = qScopeGuard([&] {
            game.kill();
            game.waitForFinished(kStartTimeoutMs);
        });
        QVERIFY(XDoTool({"search", "--sync", "--all", "--onlyvisible", "--pid", pid, "--name",
                         "^Zorvik$", "windowfocus", "--sync"}));
        QVERIFY(XDoTool({"key", "--clearmodifiers", newGameKey}));
        // The game window's caption shows level, score and damage.
        QVERIFY2(XDoTool({"search", "--sync", "--all", "--onlyvisible", "--pid", pid, "--name",
                          "^Zorvik : "},
                         kStartTimeoutMs),
                 "the game did not start");
    }
};

QTEST_MAIN(LanguagesTest)
#include "LanguagesTest.moc"
