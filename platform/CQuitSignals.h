#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns the signals that end a session's programs (SIGTERM, SIGHUP, SIGINT) into a call on the
// user-interface thread, from whatever event loop runs there, a modal dialog's too. The handler
// itself only writes a byte into a socket pair; the call comes from a socket notifier on the
// other end. The session manager's word to end (Qt passes it on as a Quit event to the
// application) becomes the same call, in place of Qt's own closing of the windows in no
// particular order. One instance at a time; the signals' earlier handling comes back at
// destruction.
class CQuitSignals : public QObject {
public:
    explicit CQuitSignals(std::function<void()> onQuit);
    ~CQuitSignals() override;

    CQuitSignals(const CQuitSignals&) = delete;
    CQuitSignals& operator=(const CQuitSignals&) = delete;

    // False when the socket pair or a handler could not be set up; the signals then end the
    // process as they would without this.
    bool IsActive() const { return m_active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Drain();

    std::function<void()> m_onQuit;
    int m_fds[2] = {-1, -1}; // [0] read by the notifier, [1] written by the handler
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_active = false;
};
