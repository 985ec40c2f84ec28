// How a fixed-size window keeps its own size where a compositor makes it fill the screen (on
// X11 the refusal shows in what the player sees: CWindowStateWatcherTest), and that every such
// state is drawn at once.
#include "platform/CFixedSizeKeeper.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

constexpr QSize kFixedSize(200, 100);

// A shown fixed-size window kept on Wayland.
struct CKeptWindow {
    CKeptWindow() {
        window.setFixedSize(kFixedSize);
        window.show();
    }

    QWidget window;
    CFixedSizeKeeper keeper{window, kFixedSize, true};
};

// Counts the paint events that reach a widget, and keeps the sizes it was painted in.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    int m_paints = 0;
    QList<QSize> m_sizes;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
            m_sizes.append(m_widget.size());
        }
        return false;
    }

private:
    const QWidget& m_widget;
};

} // namespace

class CFixedSizeKeeperTest : public QObject {
    Q_OBJECT

private slots:
    void onWaylandAFilledWindowMayTakeAnySizeUntilItsStateEnds_data();
    void onWaylandAFilledWindowMayTakeAnySizeUntilItsStateEnds();
    void onWaylandEveryStateChangeIsDrawnAtOnce();
    void onWaylandASizeGivenOutsideAFilledStateIsGivenBack_data();
    void onWaylandASizeGivenOutsideAFilledStateIsGivenBack();
};

void CFixedSizeKeeperTest::onWaylandAFilledWindowMayTakeAnySizeUntilItsStateEnds_data() {
    QTest::addColumn<Qt::WindowState>("filling");
    QTest::newRow("full screen") << Qt::WindowFullScreen;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

void CFixedSizeKeeperTest::onWaylandAFilledWindowMayTakeAnySizeUntilItsStateEnds() {
    QFETCH(Qt::WindowState, filling);
    CKeptWindow kept;
    QWindow* surface = kept.window.windowHandle();
    // The program asks (the surface's state changes at once), the compositor fills the screen
    // (the widget's state follows what it configured): no limits meanwhile.
    surface->setWindowStates(filling);
    QCOMPARE(kept.window.minimumSize(), QSize(0, 0));
    QCOMPARE(kept.window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    kept.window.setWindowState(filling);

    // The program asks to end the state: still free until the compositor has ended it.
    surface->setWindowStates(Qt::WindowNoState);
    QCOMPARE(kept.window.minimumSize(), QSize(0, 0));
    // Then fixed again at once, though the compositor leaves the size to the window and sends
    // none.
    kept.window.setWindowState(Qt::WindowNoState);
    QCOMPARE(kept.window.minimumSize(), kFixedSize);
    QCOMPARE(kept.window.maximumSize(), kFixedSize);
}

void CFixedSizeKeeperTest::onWaylandEveryStateChangeIsDrawnAtOnce() {
    CKeptWindow kept;
    QVERIFY(QTest::qWaitForWindowExposed(&kept.window));
    CPaintCounter paints(kept.window);
    for (const Qt::WindowState state : {Qt::WindowFullScreen, Qt::WindowNoState}) {
        const int before = paints.m_paints;
        kept.window.setWindowState(state);
        QVERIFY(QTest::qWaitFor([&] { return paints.m_paints > before; }, 1000));
    }
}

void CFixedSizeKeeperTest::onWaylandASizeGivenOutsideAFilledStateIsGivenBack_data() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<bool>("givenBack");
    // sway's remembered floating size, applied before the limits were set again.
    QTest::newRow("not filled") << Qt::WindowNoState << true;
    QTest::newRow("full screen") << Qt::WindowFullScreen << false;
}

void CFixedSizeKeeperTest::onWaylandASizeGivenOutsideAFilledStateIsGivenBack() {
    QFETCH(Qt::WindowState, state);
    QFETCH(bool, givenBack);
    CKeptWindow kept;
    QVERIFY(QTest::qWaitForWindowExposed(&kept.window));
    QWindow* surface = kept.window.windowHandle();
    surface->setWindowStates(state);
    kept.window.setWindowState(state);
    QTest::qWait(50);
    CPaintCounter paints(kept.window);
    // The compositor's size, as the platform applies it to the surface.
    surface->resize(596, 573);
    QTest::qWait(50);
    if (givenBack) {
        QTRY_COMPARE(kept.window.size(), kFixedSize);
        // Never drawn in the other size: sway would take a frame of it for the window's own.
        QCOMPARE(paints.m_sizes, QList<QSize>(paints.m_paints, kFixedSize));
    } else {
        QVERIFY(kept.window.size() != kFixedSize);
    }
}

QTEST_MAIN(CFixedSizeKeeperTest)
#include "CFixedSizeKeeperTest.moc"
