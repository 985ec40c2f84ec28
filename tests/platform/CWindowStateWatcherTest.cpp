// What the player sees of a fixed-size window, told from what each platform sends: Qt's window
// states, X11's WM_STATE property changes, Wayland's exposure; with the window's size keeper,
// as a dialog's window has it.
#include "platform/CWindowStateWatcher.h"

#include "platform/CFixedSizeKeeper.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <map>
#include <memory>
#include <xcb/xcb.h>

namespace {

using Seen = CWindowStateWatcher::Seen;

constexpr QSize kFixedSize(200, 100);
// The two atoms only have to differ from each other: the watcher learns which one is WM_STATE from
// the WindowingSystem it is given.
constexpr std::uint32_t kWmStateAtom = 301;
constexpr std::uint32_t kOtherAtom = 302;
// This need not be the id of the real test window, because the state is looked up under the id
// that the event carries.
constexpr std::uint32_t kGameWindow = 0x400007;

QString Name(Seen seen) {
    switch (seen) {
    case Seen::Minimized:
        return QStringLiteral("minimized");
    case Seen::Restored:
        return QStringLiteral("restored");
    case Seen::Filling:
        return QStringLiteral("filling");
    }
    return {};
}

// A shown fixed-size window, its watcher and size keeper on a platform of the test's choice,
// what the watcher reported, and the WM_STATE the fake X server holds for each window.
struct CWatchedWindow {
    explicit CWatchedWindow(bool wayland) {
        window.setFixedSize(kFixedSize);
        WindowingSystem platform;
        platform.wayland = wayland;
        if (!wayland) {
            platform.wmStateAtom = kWmStateAtom;
            // operator[] adds an unknown id with false, so a window that no test has minimised
            // counts as not iconic.
            platform.isIconic = [this](std::uint32_t id) { return iconic[id]; };
        }
        // The watcher and the keeper are made before show(), so they are in place for the window's
        // first events. On Wayland the platform they are made for keeps its default atom, which
        // otherNativeEventsAreIgnored relies on.
        watcher = std::make_unique<CWindowStateWatcher>(
            window, [this](Seen seen) { reports << Name(seen); }, platform);
        keeper = std::make_unique<CFixedSizeKeeper>(window, kFixedSize, wayland);
        window.show();
    }

    // The window manager's change of the window's WM_STATE, as the X server sends it.
    void SendWmState(std::uint32_t id, bool isIconic, std::uint32_t atom = kWmStateAtom,
                     std::uint8_t responseType = XCB_PROPERTY_NOTIFY) {
        // The map has to change before the event goes out: a property event says only that the
        // property has a new value, not which one, so the watcher asks isIconic while it handles
        // the event.
        iconic[id] = isIconic;
        xcb_property_notify_event_t event{};
        event.response_type = responseType;
        event.window = id;
        event.atom = atom;
        event.state = XCB_PROPERTY_NEW_VALUE;
        // The type name is the one Qt passes with native events on xcb. Calling the watcher
        // directly lets the X11 cases run without an X server.
        watcher->NativeEvent("xcb_generic_event_t", &event);
    }

    // Members are destroyed in reverse order, so the keeper and the watcher go first, while the
    // window they were given and the map and reports that the callbacks use still exist.
    QWidget window;
    std::map<std::uint32_t, bool> iconic;
    QStringList reports;
    std::unique_ptr<CWindowStateWatcher> watcher;
    std::unique_ptr<CFixedSizeKeeper> keeper;
};

} // namespace

// Lets a test data column hold a list of states. It stands outside the unnamed namespace because
// the macro specialises a Qt template.
Q_DECLARE_METATYPE(QList<Qt::WindowStates>)

class CWindowStateWatcherTest : public QObject {
    Q_OBJECT

private slots:
    void windowStatesArriveAsWhatThePlayerSees_data();
    void windowStatesArriveAsWhatThePlayerSees();
    void aShadedOrMinimisedX11WindowIsSeenByItsWmState();
    void otherNativeEventsAreIgnored_data();
    void otherNativeEventsAreIgnored();
    void onWaylandAHiddenWindowCountsAsMinimisedOnceItWasShown();
    void nothingIsReportedOrRefusedAfterStop();
};

void CWindowStateWatcherTest::windowStatesArriveAsWhatThePlayerSees_data() {
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QList<Qt::WindowStates>>("states");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<Qt::WindowStates>("finalState");

    const Qt::WindowStates none = Qt::WindowNoState;
    const Qt::WindowStates minimized = Qt::WindowMinimized;
    const Qt::WindowStates maximized = Qt::WindowMaximized;
    const Qt::WindowStates fullScreen = Qt::WindowFullScreen;
    QTest::newRow("x11: minimise and restore")
        << false << QList{minimized, none} << QStringList{"minimized", "restored"} << none;
    // Refused at once: the window manager is asked back to the window's own size.
    QTest::newRow("x11: full screen is refused")
        << false << QList{fullScreen} << QStringList{"restored"} << none;
    QTest::newRow("x11: maximise is refused")
        << false << QList{maximized} << QStringList{"restored"} << none;
    // Two states give two reports. The maximised state is undone at once, so the player sees an
    // ordinary window come back: the second report is "restored", not "filling", and the final
    // state is none.
    QTest::newRow("x11: maximised while minimised: refused and shown again")
        << false << QList{minimized, maximized} << QStringList{"minimized", "restored"} << none;
    QTest::newRow("wayland: full screen and back")
        << true << QList{fullScreen, none} << QStringList{"filling", "restored"} << none;
    QTest::newRow("wayland: maximise stays")
        << true << QList{maximized} << QStringList{"filling"} << maximized;
    // Coming out of a minimise counts as "restored" even when the window comes back maximised. The
    // same maximised state reached from an ordinary window, as in the row before, is "filling".
    QTest::newRow("wayland: shown maximised again after a minimise")
        << true << QList{minimized, maximized} << QStringList{"minimized", "restored"} << maximized;
}

void CWindowStateWatcherTest::windowStatesArriveAsWhatThePlayerSees() {
    QFETCH(bool, wayland);
    QFETCH(QList<Qt::WindowStates>, states);
    QFETCH(QStringList, reports);
    QFETCH(Qt::WindowStates, finalState);

    CWatchedWindow watched(wayland);
    for (const Qt::WindowStates state : states) {
        // setWindowState sends its change event before it returns, and a refusal takes effect
        // within the same call, so the results are compared without running the event loop.
        watched.window.setWindowState(state);
    }
    QCOMPARE(watched.reports, reports);
    QCOMPARE(watched.window.windowState(), finalState);
}

void CWindowStateWatcherTest::aShadedOrMinimisedX11WindowIsSeenByItsWmState() {
    CWatchedWindow watched(false);
    watched.SendWmState(kGameWindow, true);
    watched.SendWmState(kGameWindow, true); // a repeated state is no change
    // The server sets the top bit of an event that a client sent.
    watched.SendWmState(kGameWindow, false, kWmStateAtom, XCB_PROPERTY_NOTIFY | 0x80);
    // Three events give two reports, since the repeat adds none. XCB_PROPERTY_NOTIFY is 28, so the
    // last event arrived as 156, and "restored" shows that it was still taken for a property
    // change.
    QCOMPARE(watched.reports, (QStringList{"minimized", "restored"}));
}

void CWindowStateWatcherTest::otherNativeEventsAreIgnored_data() {
    QTest::addColumn<std::uint32_t>("atom");
    QTest::addColumn<int>("responseType");
    // Each row gets one thing wrong and keeps the other right, so the check of the atom and the
    // check of the event type are tested apart.
    QTest::newRow("another property") << kOtherAtom << int(XCB_PROPERTY_NOTIFY);
    QTest::newRow("another event") << kWmStateAtom << int(XCB_CLIENT_MESSAGE);
}

void CWindowStateWatcherTest::otherNativeEventsAreIgnored() {
    QFETCH(std::uint32_t, atom);
    QFETCH(int, responseType);
    CWatchedWindow watched(false);
    // The fake server now holds this window as iconic, so the watcher would report "minimized" if
    // it let the event through.
    watched.SendWmState(kGameWindow, true, atom, static_cast<std::uint8_t>(responseType));
    QVERIFY(watched.reports.isEmpty());

    // Nor does a platform without WM_STATE read any.
    CWatchedWindow onWayland(true);
    xcb_property_notify_event_t event{};
    event.response_type = XCB_PROPERTY_NOTIFY;
    event.atom = kWmStateAtom;
    onWayland.watcher->NativeEvent("xcb_generic_event_t", &event);
    QVERIFY(onWayland.reports.isEmpty());
}

void CWindowStateWatcherTest::onWaylandAHiddenWindowCountsAsMinimisedOnceItWasShown() {
    CWatchedWindow watched(true);
    watched.watcher->ExposureChanged(false); // not yet on screen: nothing to hide
    QVERIFY(watched.reports.isEmpty());
    // The first exposure only makes the window count as shown. It is not reported as a restore,
    // and neither is its repeat; the loss of exposure after it is what counts as a minimise.
    watched.watcher->ExposureChanged(true);
    watched.watcher->ExposureChanged(true);
    QVERIFY(watched.reports.isEmpty());
    watched.watcher->ExposureChanged(false);
    watched.watcher->ExposureChanged(true);
    QCOMPARE(watched.reports, (QStringList{"minimized", "restored"}));
}

void CWindowStateWatcherTest::nothingIsReportedOrRefusedAfterStop() {
    CWatchedWindow watched(false);
    watched.watcher->Stop();
    watched.keeper->Stop();
    watched.window.setWindowState(Qt::WindowMinimized);
    watched.SendWmState(kGameWindow, true);
    watched.window.setWindowState(Qt::WindowFullScreen);
    QVERIFY(watched.reports.isEmpty());
    // The window stays full screen. With the watcher and the keeper running, the same request ends
    // in no state, as the row "x11: full screen is refused" has it.
    QCOMPARE(watched.window.windowState(), Qt::WindowStates(Qt::WindowFullScreen));
}

QTEST_MAIN(CWindowStateWatcherTest)
#include "CWindowStateWatcherTest.moc"
