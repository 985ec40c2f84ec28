/*
 * Reads the windowing system's traits once from the running QGuiApplication and keeps them for
 * later callers. On X11 it also binds the connection and the WM_STATE atom into isIconic, so that
 * a caller needs only a window id.
 */
#include "platform/WindowingSystem.h"

#include "platform/SessionPlatform.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_atom_t WmStateAtom(xcb_connection_t* connection) {
    // Waits for the server's answer; the reply is allocated by xcb and has to be freed here, also
    // when it is null.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr);
    xcb_atom_t value = XCB_ATOM_NONE;
    if (reply) {
        value = reply->atom;
    }
    std::free(reply);
    return value;
}

// The window manager's WM_STATE of `window` says IconicState (3).
bool IsIconic(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    constexpr std::uint32_t kIconicState = 3;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    // A window without the property yields a reply of format 0, so it counts as not iconic, as
    // does a failed request.
    const bool iconic =
        reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    std::free(reply);
    return iconic;
}

WindowingSystem Read() {
    WindowingSystem system;
    system.wayland = QGuiApplication::platformName().startsWith(u"wayland");
    // Null unless the application runs on X11; isIconic then stays empty, and calling it would
    // throw, so test it first.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection) {
        system.wmStateAtom = WmStateAtom(connection);
        system.isIconic = [connection, atom = system.wmStateAtom](std::uint32_t window) {
            return IsIconic(connection, window, atom);
        };
        system.minimisesNoDialog =
            SessionPlatform::MinimisesNoDialog(SessionPlatform::ProcessVariable);
    }
    return system;
}

} // namespace

// The first call must come after the application object is made, since its result is kept for
// good.
const WindowingSystem& WindowingSystem::Current() {
    // An application keeps its platform, and its X connection, for its whole run.
    static const WindowingSystem system = Read();
    return system;
}
