/*
 * Starts a burst with its current and initial life equal.
 */
#include "game/CBurst.h"

CBurst::CBurst(int x, int y, int life) : m_x(x), m_y(y), m_life(life), m_initialLife(life) {}

CBurst::~CBurst() = default;
