#pragma once

#include "render/CRenderer.h"

#include <QRect>

class CBubble;
class CBurst;
class QPainter;

// The software frame as QPainter draws it, the reference that the software renderer's pictures
// are compared with: the field filled, each bubble a path filled through Qt's generic filler,
// each ray Qt's own line without its end point, each of its pixels a 1 x 1 fillRect, into a new
// image every frame. Everything it draws it works out itself from the design's numbers: the
// colours, the back image 20 pixels right of and 200 below the play area, each bubble's box and
// each ray's ends, truncated toward zero.
class CPainterReferenceRenderer : public CRenderer {
public:
    void Draw() override;

private:
    QRect BackRect() const;
    void DrawBubble(const CBubble& bubble, QPainter& painter) const;
    void DrawBurst(const CBurst& burst, QPainter& painter) const;
};
