#pragma once

class QString;
class QWidget;

// What a screen reader is told beyond what the controls show of themselves, through whichever
// way the Qt in use has that screen readers speak.
namespace ScreenReader {

// Says `text` once, as news from `window` (from its control with the focus, where it has one),
// and leaves the focus where it is.
void Announce(QWidget& window, const QString& text);

// Gives the window a description that a reader reads whenever it asks (as it does when the
// window opens), without word of each change: readers speak a new description of the focused
// control's window at once.
void DescribeQuietly(QWidget& window, const QString& words);

// Has the window's message (Windows' "\r\n" line breaks) said whole when the window opens, after
// its name, as a message box's text is.
void DescribeWindow(QWidget& window, const QString& message);

} // namespace ScreenReader
