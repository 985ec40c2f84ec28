// The sound player against a real PulseAudio server that each case starts for itself, with a
// null sink and a socket in the case's scratch directory: what the server's mixer is told of
// the stream, and the sound coming back after the server went away and returned.

#include "CEffectsDir.h"
#include "sound/CSoundPlayer.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Waits for a server process or a device; generous for a busy machine, never a measure.
constexpr std::chrono::seconds kPatience{20};

// A PulseAudio server of the test's own: a null sink, a socket in a short temporary directory
// (a socket's path has room for 107 bytes), anonymous clients, no idle exit. The test process
// talks to it through PULSE_SERVER.
class CPulseServer {
public:
    CPulseServer()
        : m_temporary(QDir::tempPath() + "/zorvik-pulse-XXXXXX"),
          m_dir(m_temporary.path().toStdString()), m_socket((m_dir / "native").string()) {
        const std::filesystem::path dir = m_dir;
        std::filesystem::create_directories(dir / "runtime");
        std::filesystem::create_directories(dir / "home");
        std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
        ::setenv("PULSE_SERVER", ("unix:" + m_socket).c_str(), 1);
    }
    ~CPulseServer() { Stop(); }

    bool Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_dir / "runtime").string()));
        env.insert("HOME", QString::fromStdString((m_dir / "home").string()));
        // No session bus, nor an X server to start one through: two servers of parallel tests
        // would fight over the one well-known name there, and the loser exits.
        env.insert("DBUS_SESSION_BUS_ADDRESS",
                   QString::fromStdString("unix:path=" + (m_dir / "no-bus").string()));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start("pulseaudio",
                         {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                          "--disable-shm=yes", "--log-target=stderr", "--log-level=error",
                          "--load=module-null-sink sink_name=zorvik_test",
                          QString::fromStdString("--load=module-native-protocol-unix "
                                                 "auth-anonymous=1 socket=" +
                                                 m_socket)});
        if (!m_process->waitForStarted()) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Pactl({"info"}).contains("Server Name")) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Ends the server the way a crash would, without a goodbye to its clients.
    void Stop() {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished();
        }
        m_process.reset();
        std::filesystem::remove(m_socket);
    }

    static QString Pactl(const QStringList& args) {
        QProcess pactl;
        pactl.start("pactl", args);
        if (!pactl.waitForFinished() || pactl.exitCode() != 0) {
            return {};
        }
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

    // The properties of each sink input (each stream that plays) or each client, as text.
    static QStringList Listed(const char* what) {
        QStringList blocks =
            Pactl({"list", what}).split(QRegularExpression("\n(?=\\S)"), Qt::SkipEmptyParts);
        return blocks;
    }

private:
    QTemporaryDir m_temporary;
    std::filesystem::path m_dir;
    std::string m_socket;
    std::unique_ptr<QProcess> m_process;
};

const SoundStreamName kName{"Zorvik", "org.zorvik.Zorvik"};

bool HasProperty(const QString& block, const QString& key, const QString& value) {
    return block.contains(key + " = \"" + value + "\"");
}

// Plays a cue while the clock stands at `nowMs` until the player reaches `state`.
bool PlayUntil(CSoundPlayer& player, std::int64_t& clock, std::int64_t nowMs,
               CSoundPlayer::State state) {
    clock = nowMs;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        player.Play(SoundCue::Pop, 0.0f, 0.0f);
        if (player.GetState() == state) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class CSoundPlayerPulseTest : public ::testing::Test {
protected:
    CEffectsDir m_effects; // the working directory, with the effects in "audio/"
    CPulseServer m_server;
};

TEST_F(CSoundPlayerPulseTest, TheMixerListsTheStreamUnderTheGamesNameIconAndRole) {
    ASSERT_TRUE(m_server.Start());
    CSoundPlayer player(1, kName);
    ASSERT_TRUE(player.Init(nullptr));
    ASSERT_EQ(player.GetState(), CSoundPlayer::State::Ready);

    const QStringList streams = CPulseServer::Listed("sink-inputs");
    ASSERT_EQ(streams.size(), 1) << CPulseServer::Pactl({"list", "sink-inputs"}).toStdString();
    EXPECT_TRUE(HasProperty(streams[0], "application.name", "Zorvik")) << streams[0].toStdString();
    EXPECT_TRUE(HasProperty(streams[0], "application.icon_name", "org.zorvik.Zorvik"))
        << streams[0].toStdString();
    // OpenAL Soft 1.19 gives its stream an empty role of its own, so the role that the server's
    // policies (ducking, corking) read is the client's.
    int games = 0;
    for (const QString& client : CPulseServer::Listed("clients")) {
        if (HasProperty(client, "application.name", "Zorvik")) {
            EXPECT_TRUE(HasProperty(client, "media.role", "game")) << client.toStdString();
            ++games;
        }
    }
    EXPECT_EQ(games, 1);
    // Only the opening saw the properties: programs started later do not inherit them.
    EXPECT_EQ(std::getenv("PULSE_PROP_OVERRIDE"), nullptr);
}

TEST_F(CSoundPlayerPulseTest, SoundComesBackAfterTheServerRestartsTryingAtMostOnceASecond) {
    ASSERT_TRUE(m_server.Start());
    std::int64_t clock = 0;
    CSoundPlayer player(1, kName);
    player.SetClock([&clock] { return clock; });
    ASSERT_TRUE(player.Init(nullptr));

    // The server goes away; the next cues find the device lost and a first try fails at once.
    m_server.Stop();
    ASSERT_TRUE(PlayUntil(player, clock, 10'000, CSoundPlayer::State::Lost));
    EXPECT_FALSE(player.IsSounding());

    // Back within the second: no new try yet, so no stream reaches the new server.
    ASSERT_TRUE(m_server.Start());
    for (const std::int64_t now : {10'001, 10'500, 10'999}) {
        clock = now;
        player.Play(SoundCue::Pop, 0.0f, 0.0f);
        EXPECT_EQ(player.GetState(), CSoundPlayer::State::Lost) << now;
    }
    EXPECT_TRUE(CPulseServer::Listed("sink-inputs").isEmpty());

    // A second after the last try the device opens again, named as before, and plays.
    clock = 11'000;
    player.Play(SoundCue::Pop, 0.0f, 0.0f);
    ASSERT_EQ(player.GetState(), CSoundPlayer::State::Ready);
    player.Play(SoundCue::Pop, 0.0f, 0.0f);
    EXPECT_TRUE(player.IsSounding());
    const QStringList streams = CPulseServer::Listed("sink-inputs");
    ASSERT_EQ(streams.size(), 1);
    EXPECT_TRUE(HasProperty(streams[0], "application.name", "Zorvik"));
}

TEST_F(CSoundPlayerPulseTest, WithNoServerAtTheStartThePlayerStaysSilentAndTriesNoMore) {
    std::int64_t clock = 0;
    CSoundPlayer player(1, kName);
    player.SetClock([&clock] { return clock; });
    EXPECT_FALSE(player.Init(nullptr));
    ASSERT_TRUE(m_server.Start());
    clock = 60'000;
    player.Play(SoundCue::Pop, 0.0f, 0.0f);
    EXPECT_EQ(player.GetState(), CSoundPlayer::State::Failed);
    EXPECT_TRUE(CPulseServer::Listed("sink-inputs").isEmpty());
}

} // namespace
