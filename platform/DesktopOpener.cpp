/*
 * Starts xdg-open as a child process whose object frees itself: the finished handler uses
 * deleteLater, since it runs inside that object's own signal.
 */
#include "platform/DesktopOpener.h"

#include <QProcess>
#include <QUrl>
#include <unistd.h>

bool OpenWithDesktop(const QUrl& page, const std::function<void()>& failedLater) {
    auto* opener = new QProcess();
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QString::fromUtf8(page.toEncoded())});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs in the child just before xdg-open replaces it.
    opener->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failedLater](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             failedLater();
                         }
                         opener->deleteLater();
                     });
    opener->start();
    // A process that failed to start emits no finished signal, so it is deleted here and
    // failedLater is not called.
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}
