/*
 * Carries a signal out of its handler into an ordinary call: OnSignal writes to g_writeFd, the
 * notifier wakes the event loop and Drain calls m_onQuit. A Quit event to the application reaches
 * the same callback through eventFilter. g_writeFd also marks that an instance holds the signals.
 */
#include "platform/CQuitSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t g_writeFd = -1;
std::array<struct sigaction, kSignals.size()> g_previous{};

// Only async-signal-safe calls here: one write, errno kept for the interrupted code.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (g_writeFd >= 0) {
        const ssize_t written = ::write(g_writeFd, &byte, 1);
        static_cast<void>(written); // a full pair already holds a request
    }
    errno = saved;
}

} // namespace

CQuitSignals::CQuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
    if (g_writeFd >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { Drain(); });
    // Set before the handlers go in, so that a signal arriving at once has a place to write.
    g_writeFd = m_fds[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_active = true;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // sigaction stands first in the condition, so one failure does not skip the signals after
        // it.
        m_active = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0 && m_active;
    }
}

CQuitSignals::~CQuitSignals() {
    if (m_fds[1] < 0) {
        return;
    }
    // Handlers go first, then g_writeFd, then the sockets: a late signal must not write to a
    // closed descriptor, whose number may be in use again.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_writeFd = -1;
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

bool CQuitSignals::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && m_onQuit) {
        m_onQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CQuitSignals::Drain() {
    char bytes[64];
    // Reads until the non-blocking socket is empty, so signals that piled up give one call.
    while (::read(m_fds[0], bytes, sizeof bytes) > 0) {
    }
    if (m_onQuit) {
        m_onQuit();
    }
}
