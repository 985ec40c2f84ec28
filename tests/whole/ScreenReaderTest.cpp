// What the Orca screen reader says as a player goes through every screen, read from Orca's own
// debug log: the menu, a game from its start through a level reached to its end, the name
// entry, the high-score list entry by entry, and the notice after a game too poor for the
// table. The program runs in this process (its game window on a stepping clock, so that the
// test can place a bubble and pop it); the player's keys and clicks go through the X server.
#include "app/CDialogFactory.h"
#include "game/CGameRules.h"
#include "tests/fakes/CSteppedGameDlg.h"
#include "tests/whole/InSession.h"
#include "tests/whole/ProgramPlayer.h"

#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>

namespace {

constexpr int kHearMs = 20000; // Orca and the program on a busy machine
constexpr int kLowestScore = 100;
constexpr int kPopsToLevel2 = 11; // more than ten pops at level 1
constexpr int kGameScore = kPopsToLevel2 * CSteppedGameDlg::kPopScore;

// The game window of the stepping clock, which the test ends as a full damage would.
class CEndableGameDlg : public CSteppedGameDlg {
public:
    // The next tick finds the game over.
    void DamageToTheLimit() { m_game->m_damage = m_game->m_rules->m_damageLimit; }
};

class CEndableGameFactory : public CDialogFactory {
public:
    std::unique_ptr<CGameDlg> CreateGame() override {
        auto game = std::make_unique<CEndableGameDlg>();
        m_game = game.get();
        return game;
    }
    CEndableGameDlg* m_game = nullptr; // the last one made
};

// What Orca has spoken, from its debug log, each utterance with its line breaks and runs of
// blanks made one blank, and in the words that Orca 43 (Debian 12) and 48 (Debian 13) share:
// without a closing full stop, a "push button" only a "button", and news without the role
// name "notification" that Orca 43 gives it.
class COrcaLog {
public:
    explicit COrcaLog(const QString& path) : m_file(path) {}

    // Waits until Orca has spoken each of `utterances` in this order, others between allowed,
    // after what the previous call matched.
    bool Heard(const QStringList& utterances) {
        QElapsedTimer waited;
        waited.start();
        qsizetype want = 0;
        while (want < utterances.size()) {
            Read();
            while (want < utterances.size() && m_next < m_spoken.size()) {
                want += m_spoken[m_next] == utterances[want];
                ++m_next;
            }
            if (want < utterances.size()) {
                if (waited.elapsed() > kHearMs) {
                    qWarning().noquote()
                        << "Not heard:" << utterances.mid(want) << "\nHeard:" << m_spoken;
                    return false;
                }
                // Not QTest::qWait, which sleeps between its rounds: Orca asks the program
                // one thing after the other, and each answer would wait for the next round.
                QEventLoop loop;
                QTimer::singleShot(50, &loop, &QEventLoop::quit);
                loop.exec();
            }
        }
        return true;
    }

    // How often Orca has said `utterance` so far.
    qsizetype Count(const QString& utterance) {
        Read();
        return m_spoken.count(utterance);
    }
    // The utterances so far that match `pattern`.
    QStringList Matching(const QRegularExpression& pattern) {
        Read();
        return m_spoken.filter(pattern);
    }

private:
    void Read() {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) {
            return;
        }
        m_pending += QString::fromUtf8(m_file.readAll());
        // An utterance ends where Orca's voice settings follow it.
        static const QRegularExpression utterance(QStringLiteral("SPEECH OUTPUT: '(.*?)' ?\\{"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        qsizetype consumed = 0;
        for (QRegularExpressionMatchIterator it = utterance.globalMatch(m_pending); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QString spoken = match.captured(1).simplified();
            if (spoken.endsWith(u'.')) {
                spoken.chop(1);
            }
            spoken.replace(QStringLiteral(" push button"), QStringLiteral(" button"));
            if (spoken.startsWith(QStringLiteral("notification "))) {
                spoken.remove(0, 13);
            }
            m_spoken << spoken;
            consumed = match.capturedEnd();
        }
        m_pending.remove(0, consumed);
    }

    QFile m_file;
    QString m_pending; // read, not yet a whole utterance
    QStringList m_spoken;
    qsizetype m_next = 0; // the first utterance that no call has matched yet
};

// Keys through the X server to the focused window, as a player presses them.
void Press(const QStringList& keys) {
    QVERIFY(XDoTool(QStringList{"key", "--clearmodifiers", "--delay", "50"} + keys));
}

// A click of the left button at `point` of `window`, through the X server.
void ClickAt(QWidget* window, const QPoint& point) {
    const QPoint global = window->mapToGlobal(point);
    QVERIFY(XDoTool(
        {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"}));
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_orca = std::make_unique<COrcaLog>(qEnvironmentVariable("ZORVIK_ORCA_LOG"));
        m_dir = NewStartDirectory();
        QVERIFY(m_dir);
        QVERIFY(WriteScoresFile(m_dir->path(), 0, kLowestScore));
    }

    void everyScreenIsSpokenAsThePlayerGoesThrough() {
        auto factory = std::make_unique<CEndableGameFactory>();
        CEndableGameFactory& games = *factory;
        CGameApp app(std::move(factory));
        CPlayer player;
        COrcaLog& orca = *m_orca;

        const auto menu = [&](const QString& key) {
            return [&orca, key](QWidget*) {
                QVERIFY(orca.Heard({"Zorvik: main menu dialog", "New Game button"}));
                Press({key});
            };
        };
        const QStringList gameStart{"Zorvik: game dialog Level 1, score 0, damage 0",
                                    "Exit Game button"};
        player.Then("menu", menu("alt+g"));
        player.Then("game", [&](QWidget* window) {
            QVERIFY(orca.Heard(gameStart));
            CEndableGameDlg* game = games.m_game;
            QVERIFY(game);
            for (int pop = 1; pop <= kPopsToLevel2; ++pop) {
                ClickAt(window, game->PlaceBubble());
                QTRY_COMPARE_WITH_TIMEOUT(game->Score(), pop * CSteppedGameDlg::kPopScore, kHearMs);
            }
            QVERIFY(orca.Heard({"Level 2"}));
            // Spoken without the focus leaving the button.
            QCOMPARE(QApplication::focusWidget(), Button(window, "E&xit Game"));
            game->DamageToTheLimit();
        });
        const QString points = QString::number(kGameScore) + " Points";
        player.Then("entry", [&](QWidget*) {
            // The game's end is counted at the end: Orca 48 may say it after this window's
            // first words, as the game window ended busy with its coughs.
            QVERIFY(orca.Heard({"Zorvik: new high score dialog " + points +
                                    " Congratulations, you have a new high score! Please "
                                    "enter your name:",
                                "Please enter your name: text"}));
            Press({"shift+a", "n", "n", "Return"});
        });
        player.Then("list", [&](QWidget*) {
            QVERIFY(orca.Heard({"Zorvik: high scores dialog", "OK button"}));
            Press({"Tab"});
            QVERIFY(orca.Heard({"High scores tree"}));
            // Highest first: the earlier entries down to 300, the new one, then 200.
            QList<std::pair<QString, int>> rows;
            for (int score = kLowestScore + 900; score > kGameScore; score -= 100) {
                rows.append({"Earlier", score});
            }
            rows.append({"Ann", kGameScore});
            rows.append({"Earlier", kLowestScore + 100});
            for (const auto& [name, score] : rows) {
                Press({"Down"});
                QVERIFY(orca.Heard({name, QString::number(score)}));
            }
            Press({"Return"});
        });
        player.Then("menu", menu("alt+g"));
        player.Then("game", [&](QWidget*) {
            QVERIFY(orca.Heard(gameStart));
            Press({"Return"}); // "Exit Game" with no score
        });
        player.Then("notice", [&](QWidget*) {
            QVERIFY(orca.Heard({"Zorvik: game over dialog 0 Points Your score is not enough to "
                                "gain a position on the high score table. Better luck next "
                                "time",
                                "Continue button"}));
            Press({"Return"});
        });
        player.Then("menu", menu("alt+x"));
        RunProgramIn(m_dir->path(), player, app);
        QCOMPARE(player.m_seen,
                 (QStringList{"menu", "game", "entry", "list", "menu", "game", "notice", "menu"}));
        QVERIFY(player.Finished());

        // The news of the game once each; score and damage only as each game opened.
        QCOMPARE(orca.Count("Level 2"), 1);
        QCOMPARE(orca.Count("Game over, score " + QString::number(kGameScore)), 1);
        QCOMPARE(orca.Matching(QRegularExpression("damage")).size(), 2);
    }

private:
    std::unique_ptr<COrcaLog> m_orca;
    std::unique_ptr<QTemporaryDir> m_dir;
};

int main(int argc, char** argv) {
    return RunInSession<ScreenReaderTest>("orca", argc, argv);
}

#include "ScreenReaderTest.moc"
