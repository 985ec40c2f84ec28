// The signals that end a session arrive as one call on the event loop's thread, and leave the
// process as it was once the object goes.
#include "platform/CQuitSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done` or, for a call that never comes, a generous while.
template <typename Done> void ProcessEventsUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

class CQuitSignalsTest : public testing::TestWithParam<int> {};

TEST_P(CQuitSignalsTest, EachSignalBecomesOneCallAndTheEarlierHandlingComesBack) {
    const int signal = GetParam();
    std::signal(signal, SIG_IGN);
    int calls = 0;
    {
        const CQuitSignals quit([&calls] { ++calls; });
        ASSERT_TRUE(quit.IsActive());
        // Two at once, as when the session and a terminal both ask: one request.
        ASSERT_EQ(std::raise(signal), 0);
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(calls, 0) << "nothing runs inside the handler";
        ProcessEventsUntil([&] { return calls > 0; });
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(signal, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, CQuitSignalsTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

// What Qt makes of the session manager's word to end.
TEST(CQuitSignalsSessionTest, AQuitEventToTheApplicationBecomesOneCall) {
    int calls = 0;
    const CQuitSignals quit([&calls] { ++calls; });
    QEvent event(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    EXPECT_EQ(calls, 1);
}

TEST(CQuitSignalsOnceTest, ASecondInstanceStaysInactive) {
    const CQuitSignals first([] {});
    const CQuitSignals second([] {});
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
