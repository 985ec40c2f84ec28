#pragma once

#include <QImage>
#include <QPoint>
#include <initializer_list>

class QWidget;

// Presses and releases the left mouse button at a client point of `window` through the X
// server (XTest), which hands the click to whichever window is on top at that point.
void ClickThroughServer(QWidget& window, QPoint client);
// Presses and releases the key of an X keysym through the X server, which hands it to the
// window that has the keyboard focus.
void PressKeyThroughServer(unsigned long keysym);

// The same for a program that is no X client itself, such as a Wayland client of a compositor
// that runs in a window on the X server ($DISPLAY). Points are pixels of the X screen.
void MovePointerThroughServer(QPoint screen);
void ClickAtServerPoint(QPoint screen);
// Presses the keys in order and releases them in reverse: a shortcut.
void PressKeysThroughServer(std::initializer_list<unsigned long> keysyms);
// What the X server shows on its whole screen.
QImage GrabServerScreen();
