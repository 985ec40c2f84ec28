#include "game/CBubble.h"

#include "game/CRandomSource.h"
#include "game/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Single precision on purpose: the move scales by the float nearest to 1/1000.
constexpr float kMoveScale = 0.001f;

// A placed bubble starts below the bottom edge, up to this many pixels lower than just out of
// sight, and rises at this speed less its radius plus a random part: larger bubbles are slower.
constexpr long long kStartDepths = 20;
constexpr long long kRiseSpeed = 40;

} // namespace

// Respawn places every bubble before use; zeroing only keeps a stray read well defined.
CBubble::CBubble() : m_x(0), m_y(0), m_vx(0), m_vy(0), m_radius(0) {}

CBubble::~CBubble() = default;

void CBubble::Move(int elapsedMs) {
    const double t = elapsedMs;
    m_y = static_cast<float>(m_y - t * m_vy * kMoveScale);
    m_x = static_cast<float>(m_x + t * m_vx * kMoveScale);
}

bool CBubble::HasEscaped(int top) const {
    return m_y < static_cast<double>(top) - m_radius;
}

void CBubble::Respawn(const PlayRect& playRect, int speedRange, CRandomSource& random) {
    // Wider sums than int so that no play area can overflow them; a narrower area than the
    // largest bubble (or a non-positive speed range) gets a modulus of 1 instead of a fault.
    m_radius = random.Next() % (kLargestRadius - kSmallestRadius + 1) + kSmallestRadius;
    const long long xRange =
        std::max(1LL, static_cast<long long>(playRect.right) - playRect.left - 2LL * m_radius);
    m_x = static_cast<float>(playRect.left + random.Next() % xRange + m_radius);
    m_vx = 0;
    m_y = static_cast<float>(random.Next() % kStartDepths +
                             static_cast<long long>(playRect.bottom) + m_radius);
    m_vy = static_cast<float>(random.Next() % std::max(1, speedRange) + kRiseSpeed - m_radius);
}

bool CBubble::HitTest(int x, int y) const {
    const double dx = x - static_cast<double>(m_x);
    const double dy = y - static_cast<double>(m_y);
    return TruncateToInt(std::sqrt(dx * dx + dy * dy)) < m_radius;
}
