// When a window's next frame is wanted: where the windowing system paces frames, only once it
// has asked for one since the last frame shown, or has shown the window afresh; elsewhere
// always. Frames started are due at each of its requests and at no other time; a window about
// to hide waits for the answer to its last frame. The pacer's own requests never repaint the
// window behind its back. (Offscreen, Qt answers an update request on a timer of its own: the
// test's stand-in for a compositor's frame callbacks.)
#include "platform/CFramePacer.h"

#include <QApplication>
#include <QExposeEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// A shown window that counts its paintings.
class CCountingWindow : public QWidget {
public:
    CCountingWindow() { setFixedSize(200, 100); }
    int m_paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++m_paints; }
};

// A shown window, its pacer, and how often it was shown afresh.
struct CPacedWindow {
    explicit CPacedWindow(bool paced) : pacer(window, paced, [this] { ++shownAfresh; }) {
        window.show();
    }
    CCountingWindow window;
    int shownAfresh = 0;
    CFramePacer pacer;
};

// Counts the update requests that reach a window, seen before the pacer takes them.
class CRequestCounter : public QObject {
public:
    explicit CRequestCounter(QWindow* window) : m_window(window) {
        window->installEventFilter(this);
    }
    int m_requests = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_requests += watched == m_window && event->type() == QEvent::UpdateRequest;
        return false;
    }

private:
    QWindow* m_window;
};

} // namespace

class CFramePacerTest : public QObject {
    Q_OBJECT

private slots:
    void aPacedFrameIsWantedAgainOnlyOnceTheWindowAsksForIt();
    void anUpdateRequestOfQtsOwnStillRepaintsTheWindow();
    void anExposedOrResizedWindowWantsAFrameAndIsShownAfresh();
    void whereNothingPacesFramesEveryFrameIsWanted();
    void startedFramesAreDueAtEachRequestAndNoneBetween();
    void aFrameThatIsNotShownAsksForNoOtherAndStoppedFramesAreNotDue();
    void settlingWaitsForTheAnswerToTheLastFrame();
};

void CFramePacerTest::aPacedFrameIsWantedAgainOnlyOnceTheWindowAsksForIt() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QVERIFY(paced.pacer.FrameWanted());
    // Settle whatever painting the showing asked for.
    QTest::qWait(20);
    const int paints = paced.window.m_paints;

    paced.pacer.FrameShown();
    QVERIFY(!paced.pacer.FrameWanted());
    // Shown twice before the request arrives: still one request, and still not wanted.
    paced.pacer.FrameShown();
    QVERIFY(!paced.pacer.FrameWanted());
    QVERIFY(QTest::qWaitFor([&] { return paced.pacer.FrameWanted(); }, 5000));
    // The request was the pacer's own: the window was not repainted whole for it.
    QTest::qWait(20);
    QCOMPARE(paced.window.m_paints, paints);
}

void CFramePacerTest::anUpdateRequestOfQtsOwnStillRepaintsTheWindow() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QTest::qWait(20);
    const int paints = paced.window.m_paints;
    paced.window.windowHandle()->requestUpdate();
    QVERIFY(QTest::qWaitFor([&] { return paced.window.m_paints > paints; }, 5000));
    QVERIFY(paced.pacer.FrameWanted());
}

void CFramePacerTest::anExposedOrResizedWindowWantsAFrameAndIsShownAfresh() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QWindow* surface = paced.window.windowHandle();

    paced.pacer.FrameShown();
    int afresh = paced.shownAfresh;
    QExposeEvent expose(QRegion(0, 0, 200, 100));
    QCoreApplication::sendEvent(surface, &expose);
    QVERIFY(paced.pacer.FrameWanted());
    QCOMPARE(paced.shownAfresh, afresh + 1);

    afresh = paced.shownAfresh;
    QResizeEvent resize(QSize(200, 100), QSize(200, 100));
    QCoreApplication::sendEvent(&paced.window, &resize);
    QCOMPARE(paced.shownAfresh, afresh + 1);
}

void CFramePacerTest::whereNothingPacesFramesEveryFrameIsWanted() {
    CPacedWindow unpaced(false);
    QVERIFY(QTest::qWaitForWindowExposed(&unpaced.window));
    QTest::qWait(20);
    const int paints = unpaced.window.m_paints;
    for (int frame = 0; frame < 3; ++frame) {
        unpaced.pacer.FrameShown();
        QVERIFY(unpaced.pacer.FrameWanted());
    }
    // Nothing was asked of the window.
    QTest::qWait(20);
    QCOMPARE(unpaced.window.m_paints, paints);
}

void CFramePacerTest::startedFramesAreDueAtEachRequestAndNoneBetween() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QTest::qWait(20);
    CRequestCounter requests(paced.window.windowHandle());
    int due = 0;
    // Each frame shown asks for the next, as the game window's frames do.
    paced.pacer.StartFrames([&] {
        ++due;
        QCOMPARE(due, requests.m_requests);
        paced.pacer.FrameShown();
    });
    QVERIFY(QTest::qWaitFor([&] { return due >= 5; }, 5000));
    // Stopped: the request the last frame made is still answered, but no frame is due.
    paced.pacer.StopFrames();
    const int dueWhenStopped = due;
    QVERIFY(QTest::qWaitFor([&] { return paced.pacer.FrameWanted(); }, 5000));
    QTest::qWait(20);
    QCOMPARE(due, dueWhenStopped);
}

void CFramePacerTest::aFrameThatIsNotShownAsksForNoOtherAndStoppedFramesAreNotDue() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QTest::qWait(20);
    int due = 0;
    paced.pacer.StartFrames([&] { ++due; });
    QVERIFY(QTest::qWaitFor([&] { return due == 1; }, 5000));
    QTest::qWait(50);
    QCOMPARE(due, 1);

    // Stopped, a frame shown still asks when the next is wanted, but none is due.
    paced.pacer.StopFrames();
    paced.pacer.FrameShown();
    QVERIFY(QTest::qWaitFor([&] { return paced.pacer.FrameWanted(); }, 5000));
    QCOMPARE(due, 1);
}

void CFramePacerTest::settlingWaitsForTheAnswerToTheLastFrame() {
    CPacedWindow paced(true);
    QVERIFY(QTest::qWaitForWindowExposed(&paced.window));
    QTest::qWait(20);
    const int paints = paced.window.m_paints;
    paced.pacer.FrameShown();
    QVERIFY(!paced.pacer.FrameWanted());
    paced.pacer.Settle(5000);
    // Answered, and by the pacer alone: nothing was repainted meanwhile.
    QVERIFY(paced.pacer.FrameWanted());
    QCOMPARE(paced.window.m_paints, paints);

    // Where nothing paces frames there is nothing to wait for.
    CPacedWindow unpaced(false);
    QVERIFY(QTest::qWaitForWindowExposed(&unpaced.window));
    unpaced.pacer.FrameShown();
    unpaced.pacer.Settle(5000);
    QVERIFY(unpaced.pacer.FrameWanted());
}

QTEST_MAIN(CFramePacerTest)
#include "CFramePacerTest.moc"
