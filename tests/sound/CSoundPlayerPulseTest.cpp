// The sound player against a real PulseAudio server that each case starts for itself, with a
// null sink and a socket in the case's scratch directory: what the server's mixer is told of
// the stream, and the sound coming back after the server went away and returned. Then against
// a real PipeWire (with its session manager and its PulseAudio server), as Debian 13's desktops
// run it: through OpenAL Soft's own PipeWire backend where the OpenAL Soft has one (1.24), else
// (Debian 12's 1.19) through its PulseAudio backend and pipewire-pulse.

#include "CEffectsDir.h"
#include "alext.h"
#include "sound/CSoundPlayer.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
#include <unistd.h>

namespace {

// Debian 13's OpenAL Soft (1.24) is told from Debian 12's (1.19) by an extension that came
// between them; the library and its header come from one package.
#ifdef ALC_SOFT_system_events
constexpr bool kNewerOpenAL = true;
#else
constexpr bool kNewerOpenAL = false;
#endif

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

// The one stream that plays, as the server's mixer lists it; empty when there is not one.
QString TheStream() {
    const QStringList streams = CPulseServer::Listed("sink-inputs");
    EXPECT_EQ(streams.size(), 1) << CPulseServer::Pactl({"list", "sink-inputs"}).toStdString();
    return streams.size() == 1 ? streams[0] : QString();
}

void ExpectNamedAsTheGame(const QString& block) {
    EXPECT_TRUE(HasProperty(block, "application.name", "Zorvik")) << block.toStdString();
    EXPECT_TRUE(HasProperty(block, "application.icon_name", "org.zorvik.Zorvik"))
        << block.toStdString();
}

// The server's clients that are this process's connections.
QStringList OurClients() {
    const QString ours = QString::number(::getpid());
    QStringList clients = CPulseServer::Listed("clients");
    clients.removeIf([&](const QString& client) {
        return !HasProperty(client, "application.process.id", ours);
    });
    return clients;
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

    ExpectNamedAsTheGame(TheStream());
    // OpenAL Soft 1.19 gives its stream an empty role of its own, so the role that the server's
    // policies (ducking, corking) read is the client's. OpenAL Soft 1.24 opens a second
    // connection besides the stream's; both are named so.
    const QStringList clients = OurClients();
    EXPECT_EQ(clients.size(), kNewerOpenAL ? 2 : 1);
    for (const QString& client : clients) {
        EXPECT_TRUE(HasProperty(client, "application.name", "Zorvik")) << client.toStdString();
        EXPECT_TRUE(HasProperty(client, "media.role", "game")) << client.toStdString();
    }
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

// PipeWire as a desktop runs it, in the case's scratch directory: the server, WirePlumber and
// pipewire-pulse, with a null sink for the stream to play into. The test process finds it
// through PIPEWIRE_RUNTIME_DIR and PULSE_SERVER; pactl reads it as a PulseAudio mixer would.
class CPipeWireServer {
public:
    CPipeWireServer()
        : m_temporary(QDir::tempPath() + "/zorvik-pw-XXXXXX"),
          m_dir(m_temporary.path().toStdString()) {
        std::filesystem::create_directories(m_dir / "home");
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
        ::setenv("PIPEWIRE_RUNTIME_DIR", m_dir.c_str(), 1);
        ::setenv("PULSE_SERVER", ("unix:" + (m_dir / "pulse/native").string()).c_str(), 1);
    }
    ~CPipeWireServer() {
        for (auto process = m_processes.rbegin(); process != m_processes.rend(); ++process) {
            (*process)->kill();
            (*process)->waitForFinished();
        }
    }

    bool Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_dir.string()));
        env.insert("HOME", QString::fromStdString((m_dir / "home").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((m_dir / "home").string()));
        // A session bus of their own: WirePlumber ends without one, and the well-known names on
        // a shared one would set parallel tests' servers fighting.
        env.insert("DBUS_SESSION_BUS_ADDRESS",
                   QString::fromStdString("unix:path=" + (m_dir / "bus").string()));
        for (const char* name : {"PIPEWIRE_RUNTIME_DIR", "PULSE_SERVER", "DISPLAY",
                                 "WAYLAND_DISPLAY", "PIPEWIRE_REMOTE"}) {
            env.remove(name);
        }
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        const QString bus =
            QString::fromStdString("--address=unix:path=" + (m_dir / "bus").string());
        if (!Run(env, "dbus-daemon", {"--session", "--nofork", "--nopidfile", bus})) {
            return false;
        }
        while (!std::filesystem::exists(m_dir / "bus")) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse"}) {
            if (!Run(env, program, {})) {
                return false;
            }
        }
        while (!CPulseServer::Pactl({"info"}).contains("Server Name")) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (CPulseServer::Pactl({"load-module", "module-null-sink", "sink_name=zorvik_test"})
                .isEmpty()) {
            return false;
        }
        // OpenAL Soft's PipeWire backend gives up where it finds no sink yet.
        while (!CPulseServer::Pactl({"list", "short", "sinks"}).contains("zorvik_test")) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The properties of every PipeWire node that an application named `name` owns.
    static QList<QJsonObject> NodesOf(const QString& name) {
        QProcess dump;
        dump.start("pw-dump", {});
        QList<QJsonObject> nodes;
        if (!dump.waitForFinished() || dump.exitCode() != 0) {
            return nodes;
        }
        for (const QJsonValue object :
             QJsonDocument::fromJson(dump.readAllStandardOutput()).array()) {
            const QJsonObject props = object["info"].toObject()["props"].toObject();
            if (object["type"].toString().endsWith(":Node") &&
                props["application.name"].toString() == name) {
                nodes.push_back(props);
            }
        }
        return nodes;
    }

private:
    bool Run(const QProcessEnvironment& env, const QString& program, const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, args);
        if (!process->waitForStarted()) {
            return false;
        }
        m_processes.push_back(std::move(process));
        return true;
    }

    QTemporaryDir m_temporary;
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

class CSoundPlayerPipeWireTest : public ::testing::Test {
protected:
    CEffectsDir m_effects;
    CPipeWireServer m_server;
};

TEST_F(CSoundPlayerPipeWireTest, TheMixerListsTheStreamUnderTheGamesNameIconAndRole) {
    ASSERT_TRUE(m_server.Start());
    ::setenv("ALSOFT_DRIVERS", kNewerOpenAL ? "pipewire" : "pulse", 1);
    std::printf("OpenAL Soft's %s backend against PipeWire\n",
                kNewerOpenAL ? "PipeWire" : "PulseAudio (it has no PipeWire one)");
    CSoundPlayer player(1, kName);
    ASSERT_TRUE(player.Init(nullptr));
    ASSERT_EQ(player.GetState(), CSoundPlayer::State::Ready);

    // What a PulseAudio mixer (pavucontrol, the desktops' sound settings) shows.
    const QString stream = TheStream();
    ExpectNamedAsTheGame(stream);
    if (kNewerOpenAL) {
        EXPECT_TRUE(HasProperty(stream, "media.role", "game")) << stream.toStdString();
    } else {
        // OpenAL Soft 1.19's own empty role on its stream (see the PulseAudio case above) is
        // misread by pipewire-pulse 0.3.65; the role the server's policies can go by is the
        // client's.
        const QStringList clients = OurClients();
        ASSERT_EQ(clients.size(), 1);
        EXPECT_TRUE(HasProperty(clients[0], "media.role", "game")) << clients[0].toStdString();
    }
    // And PipeWire's own view of the stream's node.
    const QList<QJsonObject> nodes = CPipeWireServer::NodesOf("Zorvik");
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes[0]["media.class"].toString(), "Stream/Output/Audio");
    if (kNewerOpenAL) {
        EXPECT_EQ(nodes[0]["application.icon-name"].toString(), "org.zorvik.Zorvik");
        EXPECT_EQ(nodes[0]["media.role"].toString(), "Game");
    }
    EXPECT_EQ(std::getenv("PIPEWIRE_PROPS"), nullptr);
    EXPECT_EQ(std::getenv("PULSE_PROP_OVERRIDE"), nullptr);
}

// Where PipeWire's client library finds no configuration (a PulseAudio desktop with the library
// but not PipeWire's tools), no PipeWire client can start; the player opens its device without
// an error printed by PipeWire or by OpenAL Soft's PipeWire backend about it. OpenAL Soft 1.19
// has no such backend, so there the case shows only that nothing else is printed either.
TEST(CSoundPlayerPipeWireConfigTest, WithoutPipeWiresClientConfigurationNothingIsPrinted) {
    CEffectsDir effects;
    const QTemporaryDir empty;
    ::setenv("PIPEWIRE_CONFIG_DIR", empty.path().toLocal8Bit().constData(), 1);
    ::setenv("PIPEWIRE_RUNTIME_DIR", empty.path().toLocal8Bit().constData(), 1);
    ::setenv("ALSOFT_DRIVERS", "pipewire,null", 1);
    CSoundPlayer player(1, kName);
    ::testing::internal::CaptureStderr();
    const bool ready = player.Init(nullptr);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ready); // the null backend after it
    EXPECT_EQ(printed, "");
    EXPECT_EQ(std::getenv("PIPEWIRE_DEBUG"), nullptr);
    EXPECT_EQ(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
}

} // namespace
