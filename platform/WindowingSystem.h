#pragma once

#include <cstdint>
#include <functional>

// What the running application's windowing system is, as the windows' helpers need to know it:
// read once, at the first call of Current(); a test makes one of its own.
struct WindowingSystem {
    // A Wayland compositor: it never tells a client that it was minimised, paces frames by its
    // frame callbacks, and ends the connection of a client whose window does not take the size
    // of a state that it configured.
    bool wayland = false;
    // X11 only: the WM_STATE atom (0 elsewhere) and a reading of a window's WM_STATE as
    // IconicState.
    std::uint32_t wmStateAtom = 0;
    std::function<bool(std::uint32_t window)> isIconic;
    // X11 only: the window manager minimises no dialog window (GNOME's).
    bool minimisesNoDialog = false;

    static const WindowingSystem& Current();
};
