#pragma once

#include "render/CRenderer.h"

class CBubble;
class CBurst;
class QPainter;

// Composes every frame with QPainter in an off-screen image and shows its play area in one copy.
// Nothing is kept from one frame to the next.
class CSoftwareRenderer : public CRenderer {
public:
    CSoftwareRenderer() = default;
    ~CSoftwareRenderer() override = default;

    // Called on every tick, after the game advanced: field, then bubbles, then bursts.
    void Draw() override;

private:
    void DrawBubble(const CBubble& bubble, QPainter& painter) const;
    void DrawBurst(const CBurst& burst, QPainter& painter) const;
};
