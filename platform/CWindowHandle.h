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
    // `frame` covers the client area from (0, 0) and carries its devicePixelRatio. The window
    // keeps the image itself, not a copy, until the next frame: the caller draws that one into
    // another image (drawing into this one would first copy it whole). Where an earlier frame
    // of the same size showed more than `area`, the window repaints that from the latest frame
    // too, so each frame holds it.
    virtual void ShowFrame(const QImage& frame, const QRect& area) = 0;
    // The widget the window's client area is: its size, and how long it lives, for renderers
    // that draw on a surface of their own.
    virtual QWidget* Widget() = 0;
};
