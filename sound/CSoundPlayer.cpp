#include "sound/CSoundPlayer.h"

#include "al.h"
#include "alc.h"
#include "alext.h"
#include "res/StartDir.h"
#include "sound/CEffectFile.h"
#include "sound/StereoPan.h"
#include "system/CScopedEnvironment.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// OpenAL plays one buffer per source; this many effects can overlap before the oldest is cut.
constexpr int kSourceCount = 8;

// Effects sit at z = 50 and move at up to 24 × 50 units per second (the largest pop). With this
// speed of sound a pop moving away at 1200 units/s plays at 4800 / 6000 = 0.8 of its pitch,
// about four semitones lower, and even a source coming closer that fast stays far from the
// speed of sound, where OpenAL clamps the shift.
constexpr ALfloat kSpeedOfSound = 4800.0f;
constexpr ALfloat kDopplerFactor = 1.0f;

// Reference and maximum distance 1 with the clamped model: every distance counts as 1, so only
// the direction of a source matters and nothing is attenuated.
constexpr ALfloat kDistance = 1.0f;

// A lost device is opened again at most this often, and only while effects are played: a
// server that stays away costs one failed connection a second.
constexpr std::int64_t kReopenIntervalMs = 1000;

// PulseAudio's client library (and PipeWire's server behind it) takes the stream's properties
// from here when OpenAL Soft connects; the name OpenAL Soft gives, the program file's, gives
// way. Set only while the device and its context open, so that the help page's viewer does not
// inherit it.
constexpr const char* kPulsePropertiesVariable = "PULSE_PROP_OVERRIDE";
constexpr const char* kMediaRole = "game";
// The same for PipeWire's own client library, which newer OpenAL Soft (Debian 13's 1.24) uses
// on a PipeWire desktop: its keys and role names differ from PulseAudio's, and pipewire-pulse
// shows them to PulseAudio's mixers as the ones above.
constexpr const char* kPipeWirePropertiesVariable = "PIPEWIRE_PROPS";
constexpr const char* kPipeWireMediaRole = "Game";

void AppendProperty(std::string& list, const char* key, const std::string& value) {
    if (value.empty()) {
        return;
    }
    std::string quoted;
    for (const char c : value) {
        if (c != '"' && c != '\\') {
            quoted += c;
        }
    }
    list += std::string(list.empty() ? "" : " ") + key + "=\"" + quoted + "\"";
}

// What the server's mixer shows for the stream; a player's own overrides come after ours and
// win.
std::string PulseProperties(const SoundStreamName& name) {
    std::string list;
    AppendProperty(list, "application.name", name.application);
    AppendProperty(list, "application.icon_name", name.iconName);
    AppendProperty(list, "media.role", kMediaRole);
    if (const std::optional<std::string> own = CScopedEnvironment::Get(kPulsePropertiesVariable)) {
        list += " " + *own;
    }
    return list;
}

// PipeWire reads an object of key = value pairs; a player's own object is merged after ours.
std::string PipeWireProperties(const SoundStreamName& name) {
    std::string list;
    AppendProperty(list, "application.name", name.application);
    AppendProperty(list, "application.icon-name", name.iconName);
    AppendProperty(list, "media.role", kPipeWireMediaRole);
    if (std::optional<std::string> own = CScopedEnvironment::Get(kPipeWirePropertiesVariable)) {
        const std::size_t first = own->find_first_not_of(" \t\n");
        const std::size_t last = own->find_last_not_of(" \t\n");
        if (first != std::string::npos && (*own)[first] == '{' && (*own)[last] == '}') {
            *own = own->substr(first + 1, last - first - 1);
        }
        list += " " + *own;
    }
    return "{ " + list + " }";
}

// Whether PipeWire's client library finds its configuration where it looks: its own folder
// when PIPEWIRE_CONFIG_DIR names one, else the player's, the system's and the package's. A
// system with the library but without PipeWire's tools (a PulseAudio desktop) has none, and
// then every start printed PipeWire's and OpenAL Soft's errors about it.
bool HasPipeWireClientConfig() {
    namespace fs = std::filesystem;
    if (CScopedEnvironment::Get("PIPEWIRE_CONFIG_NAME")) {
        return true; // the player's own choice; theirs to hear about
    }
    std::vector<fs::path> folders;
    if (const std::optional<std::string> own = CScopedEnvironment::Get("PIPEWIRE_CONFIG_DIR")) {
        folders.push_back(*own);
    } else {
        if (const std::optional<std::string> config = CScopedEnvironment::Get("XDG_CONFIG_HOME")) {
            folders.push_back(fs::path(*config) / "pipewire");
        } else if (const std::optional<std::string> home = CScopedEnvironment::Get("HOME")) {
            folders.push_back(fs::path(*home) / ".config/pipewire");
        }
        folders.push_back("/etc/pipewire");
        folders.push_back("/usr/share/pipewire");
    }
    for (const fs::path& folder : folders) {
        std::error_code error;
        if (fs::exists(folder / "client.conf", error)) {
            return true;
        }
    }
    return false;
}

// Sets `name` to `value` for the life of `scope`, unless the player set it.
void SetUnlessSet(std::optional<CScopedEnvironment>& scope, const char* name, const char* value) {
    if (!CScopedEnvironment::Get(name)) {
        scope.emplace(name, value);
    }
}

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads an effect into a mono 16-bit buffer; 0 when it is missing or refused (see CEffectFile).
ALuint LoadBuffer(const std::filesystem::path& file) {
    std::vector<short> mono;
    int sampleRate = 0;
    if (!CEffectFile::Load(file.string(), mono, sampleRate))
        return 0;

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, mono.data(),
                 static_cast<ALsizei>(mono.size() * sizeof(short)), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

} // namespace

struct CSoundPlayer::CAudio {
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    bool m_ready = false;
    std::array<ALuint, kSoundCueCount> m_buffers{}; // 0: the cue's file did not load
    std::array<ALuint, kSourceCount> m_sources{};
    int m_sourceCount = 0;
    std::array<std::uint64_t, kSourceCount> m_started{}; // order in which the sources last started
    std::uint64_t m_plays = 0;

    ~CAudio();
    bool Open(const SoundStreamName& name);
    // False once the device went away (ALC_EXT_disconnect); true where that cannot be told.
    bool IsConnected() const;
    // OpenAL has one current context per process; another player may have taken it.
    bool MakeCurrent() const;
    int PickSource() const;
};

CSoundPlayer::CAudio::~CAudio() {
    if (m_pContext && MakeCurrent()) {
        if (m_sourceCount > 0) {
            alSourceStopv(m_sourceCount, m_sources.data());
            alDeleteSources(m_sourceCount, m_sources.data());
        }
        for (ALuint buffer : m_buffers)
            if (buffer != 0)
                alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
    }
    if (m_pContext)
        alcDestroyContext(m_pContext);
    if (m_pDevice)
        alcCloseDevice(m_pDevice);
}

bool CSoundPlayer::CAudio::Open(const SoundStreamName& name) {
    {
        const CScopedEnvironment pulse(kPulsePropertiesVariable, PulseProperties(name));
        const CScopedEnvironment pipeWire(kPipeWirePropertiesVariable, PipeWireProperties(name));
        // Without PipeWire's client configuration no PipeWire client can start: OpenAL Soft
        // goes on to its other backends, and neither library's error about it helps a player.
        // OpenAL Soft reads its log level once, so it stays quiet for the run.
        std::optional<CScopedEnvironment> pipeWireLog;
        std::optional<CScopedEnvironment> openALLog;
        if (!HasPipeWireClientConfig()) {
            SetUnlessSet(pipeWireLog, "PIPEWIRE_DEBUG", "0");
            SetUnlessSet(openALLog, "ALSOFT_LOGLEVEL", "0");
        }
        m_pDevice = alcOpenDevice(nullptr);
        // OpenAL Soft's PipeWire backend makes its stream only with the context.
        if (m_pDevice)
            m_pContext = alcCreateContext(m_pDevice, nullptr);
    }
    if (!m_pContext || !MakeCurrent())
        return false;

    // The listener stays at the origin looking along +z with +x to its right. OpenAL is
    // right-handed, so that view needs the up vector along -y; y is 0 everywhere anyway.
    const ALfloat orientation[] = {0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(kSpeedOfSound);
    alDopplerFactor(kDopplerFactor);

    alGetError();
    while (m_sourceCount < kSourceCount) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        alSourcef(source, AL_REFERENCE_DISTANCE, kDistance);
        alSourcef(source, AL_MAX_DISTANCE, kDistance);
        m_sources[m_sourceCount++] = source;
    }
    if (m_sourceCount == 0)
        return false;

    const std::filesystem::path directory = StartDir::kAudio;
    for (int cue = 0; cue < kSoundCueCount; ++cue)
        m_buffers[cue] = LoadBuffer(directory / kSoundFiles[cue]);
    m_ready = true;
    return true;
}

bool CSoundPlayer::CAudio::IsConnected() const {
    if (!m_pDevice || alcIsExtensionPresent(m_pDevice, "ALC_EXT_disconnect") != ALC_TRUE) {
        return true;
    }
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(m_pDevice, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

bool CSoundPlayer::CAudio::MakeCurrent() const {
    return alcGetCurrentContext() == m_pContext || alcMakeContextCurrent(m_pContext) == ALC_TRUE;
}

// A source that has finished, or else the one started longest ago.
int CSoundPlayer::CAudio::PickSource() const {
    int oldest = 0;
    for (int i = 0; i < m_sourceCount; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(m_sources[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            return i;
        if (m_started[i] < m_started[oldest])
            oldest = i;
    }
    return oldest;
}

CSoundPlayer::CSoundPlayer(int soundOn, SoundStreamName name)
    : m_enabled(soundOn), m_name(std::move(name)), m_clock(SteadyMilliseconds) {}

CSoundPlayer::~CSoundPlayer() = default;

bool CSoundPlayer::Init(CWindowHandle* /*window: OpenAL needs no window*/) {
    if (m_enabled == 0)
        return true;
    // Set up once; a second call reports how the first went.
    if (m_audio)
        return m_audio->m_ready;
    m_audio = std::make_unique<CAudio>();
    return m_audio->Open(m_name);
}

void CSoundPlayer::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

void CSoundPlayer::Reopen() {
    const std::int64_t now = m_clock();
    if (m_lastOpenMs && now - *m_lastOpenMs < kReopenIntervalMs)
        return;
    m_lastOpenMs = now;
    // The lost device goes first: a server that came back takes the new stream at once.
    m_audio.reset();
    m_audio = std::make_unique<CAudio>();
    m_lost = !m_audio->Open(m_name);
}

void CSoundPlayer::Play(SoundCue cue, float x, float z) {
    if (m_enabled == 0 || !m_audio)
        return;
    if (!m_lost && m_audio->m_ready && !m_audio->IsConnected())
        m_lost = true;
    if (m_lost)
        Reopen();
    if (m_lost || !m_audio->m_ready)
        return;
    const int index = static_cast<int>(cue);
    if (index < 0 || index >= kSoundCueCount || m_audio->m_buffers[index] == 0)
        return;
    CAudio& audio = *m_audio;
    if (!audio.MakeCurrent())
        return;

    const ALfloat vz = static_cast<ALfloat>(static_cast<double>(z) * 50.0);
    const SourcePlacement place = PlaceOnStereoField(x);
    const int next = audio.PickSource();
    // One place and speed for all: the effects still sounding move with the new one.
    for (int i = 0; i < audio.m_sourceCount; ++i) {
        alSource3f(audio.m_sources[i], AL_POSITION, place.x, 0.0f, kSourceZ);
        alSourcef(audio.m_sources[i], AL_GAIN, place.gain);
        alSource3f(audio.m_sources[i], AL_VELOCITY, 0.0f, 0.0f, vz);
    }
    const ALuint source = audio.m_sources[next];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(audio.m_buffers[index]));
    alSourcePlay(source);
    audio.m_started[next] = ++audio.m_plays;
}

CSoundPlayer::State CSoundPlayer::GetState() const {
    if (m_enabled == 0)
        return State::Off;
    if (!m_audio)
        return State::Created;
    if (m_lost)
        return State::Lost;
    return m_audio->m_ready ? State::Ready : State::Failed;
}

bool CSoundPlayer::IsSounding() const {
    if (GetState() != State::Ready || !m_audio->MakeCurrent())
        return false;
    for (int i = 0; i < m_audio->m_sourceCount; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(m_audio->m_sources[i], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return true;
    }
    return false;
}
