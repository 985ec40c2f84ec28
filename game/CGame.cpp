#include "game/CGame.h"

#include "game/CCLibraryRandom.h"
#include "game/CGameRules.h"
#include "game/CRandomSource.h"
#include "game/CheckedMath.h"
#include "sound/CSoundSink.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// The cough of an escape, chosen by the new damage total modulo 3.
constexpr std::array<SoundCue, 3> kCoughForRemainder = {SoundCue::Cough1, SoundCue::Cough2,
                                                        SoundCue::Cough3};

// Friction per started kFrictionPeriodMs, in double precision.
constexpr double kFriction = 0.99;
constexpr int kFrictionPeriodMs = 10;

// An escape adds half the bubble's radius to the damage.
constexpr int kEscapeDamageDivisor = 2;

// A burst pushes the bubbles within twice its life sideways by four times its life over their
// horizontal offset.
constexpr double kPushReachPerLife = 2.0;
constexpr double kPushPerLife = 4.0;

// A burst loses one life every tick and one more for every whole kBurstDecayMs of it.
constexpr int kBurstDecayMs = 100;

// A pop scores kPopPoints less the bubble's radius: 30 for the smallest, 6 for the largest.
constexpr int kPopPoints = 40;

// A click that pops kChainPops or more bubbles is a chain: it earns kChainPoints and 2 to the
// power of its pops, and heals that power of damage.
constexpr int kChainPops = 2;
constexpr double kChainPoints = 50;

// Where a sound plays across the field. A pop is heard against half the play area's width, an
// escape against half its right edge: the game has always placed them so, and with the left
// edge at 5 the two lie only 2 or 3 pixels apart.
float PopSoundX(const CBubble& bubble, const PlayRect& playRect) {
    const long long halfWidth = (static_cast<long long>(playRect.right) - playRect.left) / 2;
    return static_cast<float>(bubble.m_x - static_cast<double>(halfWidth));
}

float EscapeSoundX(const CBubble& bubble, const PlayRect& playRect) {
    return static_cast<float>(bubble.m_x - static_cast<double>(playRect.right / 2));
}

// A pop's depth grows with its radius, from 0 for the smallest bubble.
float PopSoundZ(int radius) {
    return static_cast<float>(radius - CBubble::kSmallestRadius);
}

SoundCue CoughFor(int damage) {
    constexpr int kCoughs = static_cast<int>(kCoughForRemainder.size());
    return kCoughForRemainder[(damage % kCoughs + kCoughs) % kCoughs];
}

// Started friction periods in `elapsedMs`, without the overflow of (t + 9) / 10 near INT_MAX.
int FrictionSteps(int elapsedMs) {
    return elapsedMs / kFrictionPeriodMs + (elapsedMs % kFrictionPeriodMs > 0 ? 1 : 0);
}

void ApplyFriction(CBubble& bubble, int elapsedMs) {
    if (elapsedMs <= 0 || TruncateToInt(std::fabs(static_cast<double>(bubble.m_vx))) <= 1) {
        return;
    }
    const int steps = FrictionSteps(elapsedMs);
    for (int i = 0; i < steps; ++i) {
        const float damped = static_cast<float>(bubble.m_vx * kFriction);
        // Once a step changes nothing, neither will the rest: a long pause ends early.
        if (damped == bubble.m_vx) {
            break;
        }
        bubble.m_vx = damped;
    }
}

// Lives up to this size have an exactly representable square of their reach.
constexpr int kLargestSquaredLife = 1 << 20;

// One burst's push on every bubble within its reach.
void PushBubbles(std::vector<CBubble>& bubbles, const CBurst& burst) {
    if (burst.m_life <= 0) {
        return; // reaches nothing
    }
    const double reach = kPushReachPerLife * burst.m_life;
    // Skipping the root where dx² + dy² >= reach² decides exactly as the root would; it only
    // saves time on the many bubbles out of reach.
    const bool squaredIsExact = burst.m_life <= kLargestSquaredLife;
    const double reachSquared = reach * reach;
    for (CBubble& bubble : bubbles) {
        const double dx = static_cast<double>(bubble.m_x) - burst.m_x;
        const double dy = static_cast<double>(bubble.m_y) - burst.m_y;
        const double squared = dx * dx + dy * dy;
        if (squaredIsExact && squared >= reachSquared) {
            continue;
        }
        // A bubble straight above or below the burst has no side to be pushed to.
        if (reach > std::sqrt(squared) && dx != 0.0) {
            bubble.m_vx = static_cast<float>(bubble.m_vx + kPushPerLife * burst.m_life / dx);
        }
    }
}

} // namespace

CGame::CGame(const PlayRect* playRect, CGameRules* rules)
    : m_sound(nullptr), m_gameOver(false), m_level(rules->m_startLevel), m_score(0), m_damage(0),
      m_levelPops(0), m_playRect(*playRect), m_rules(rules),
      m_ownRandom(std::make_unique<CCLibraryRandom>()), m_random(m_ownRandom.get()) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CGame::CGame(const PlayRect* playRect, CGameRules* rules, CRandomSource& random)
    : m_sound(nullptr), m_gameOver(false), m_level(rules->m_startLevel), m_score(0), m_damage(0),
      m_levelPops(0), m_playRect(*playRect), m_rules(rules), m_random(&random) {}

CGame::~CGame() {
    delete m_rules;
}

void CGame::Tick(int elapsedMs) {
    const int speedRange = m_rules->SpeedRange(m_level);
    for (CBubble& bubble : m_bubbles) {
        bubble.Move(elapsedMs);
        if (bubble.HasEscaped(m_playRect.top)) {
            m_damage = SaturatingAdd(m_damage, bubble.m_radius / kEscapeDamageDivisor);
            if (m_sound != nullptr) {
                m_sound->Play(CoughFor(m_damage), EscapeSoundX(bubble, m_playRect), 0.0f);
            }
            bubble.Respawn(m_playRect, speedRange, *m_random);
            continue;
        }
        if (bubble.m_x > static_cast<double>(m_playRect.right) - bubble.m_radius ||
            bubble.m_x < static_cast<double>(m_playRect.left) + bubble.m_radius) {
            bubble.m_vx = -bubble.m_vx;
        }
        ApplyFriction(bubble, elapsedMs);
    }

    for (const CBurst& burst : m_bursts) {
        PushBubbles(m_bubbles, burst);
    }

    const int decay = elapsedMs / kBurstDecayMs + 1;
    for (auto it = m_bursts.begin(); it != m_bursts.end();) {
        if (it->m_life > 0) {
            it->m_life -= decay;
            ++it;
        } else {
            it = m_bursts.erase(it);
        }
    }

    if (m_levelPops > static_cast<long long>(m_rules->m_popsPerLevel) * m_level) {
        LevelUp();
    }

    const long long target = static_cast<long long>(m_level) + m_rules->m_extraBubbles;
    while (static_cast<long long>(m_bubbles.size()) < target) {
        AddBubble();
    }

    if (m_damage >= m_rules->m_damageLimit) {
        m_gameOver = true;
    }
}

void CGame::Click(int x, int y) {
    int pops = 0;
    float soundX = 0.0f;
    float soundZ = 0.0f;
    const int speedRange = m_rules->SpeedRange(m_level);
    for (CBubble& bubble : m_bubbles) {
        if (!bubble.HitTest(x, y)) {
            continue;
        }
        const int radius = bubble.m_radius;
        soundX = PopSoundX(bubble, m_playRect);
        soundZ = PopSoundZ(radius);
        m_bursts.emplace_back(TruncateToInt(bubble.m_x), TruncateToInt(bubble.m_y), radius);
        ++pops;
        bubble.Respawn(m_playRect, speedRange, *m_random);
        m_score = SaturatingAdd(m_score, kPopPoints - radius);
        m_levelPops = SaturatingAdd(m_levelPops, 1);
    }

    if (pops == 0) {
        return;
    }
    if (m_sound != nullptr) {
        if (pops >= kChainPops && m_damage > 0) {
            m_sound->Play(SoundCue::Bing, soundX, 0.0f);
        } else {
            m_sound->Play(SoundCue::Pop, soundX, soundZ);
        }
    }
    if (pops >= kChainPops) {
        // A bonus beyond the range of int leaves the score at its largest value.
        const double bonus = std::ldexp(1.0, pops);
        m_score = TruncateToInt(m_score + bonus + kChainPoints);
        m_damage = TruncateToInt(m_damage - bonus);
        if (m_damage < 0) {
            m_damage = 0;
        }
    }
}

void CGame::AddBubble() {
    CBubble bubble;
    bubble.Respawn(m_playRect, m_rules->SpeedRange(m_level), *m_random);
    m_bubbles.push_back(bubble);
}

void CGame::LevelUp() {
    m_levelPops = 0;
    m_level = SaturatingAdd(m_level, 1);
    if (m_sound != nullptr) {
        m_sound->Play(SoundCue::LevelUp, 0.0f, 0.0f);
    }
}
