#pragma once

class QImage;
class QRect;
class QWidget;

// What renderers and the sound player get of the game window: the stand-in for a window handle.
// Coordinates are logical client pixels of the window, y growing downward.
class CWindowHandle {
public:
    virtual ~CWindowHandle() = default;

    // Device pixels per logical pixel where the window is shown; frames are composed at this scale.
    virtual double DevicePixelRatio() const = 0;
    // Shows `area` of `frame` at the same place of the client area, in one copy, and keeps it
    // there until the next frame; the window's controls stay on its own ground over it.
    // `frame` covers the client area from (0, 0) and carries its devicePixelRatio.
    virtual void ShowFrame(const QImage& frame, const QRect& area) = 0;
    // The widget the window's client area is: its size, and how long it lives, for renderers
    // that draw on a surface of their own.
    virtual QWidget* Widget() = 0;
};
