#include "platform/SygnalyKonca.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

#include <cerrno>

namespace {
// The signal handler only writes the signal's number into a socket the event loop watches,
// and notes that the end was asked for.
int gZapis = -1;
volatile std::sig_atomic_t gZadano = 0;

void Obsluz(int signal) {
    gZadano = 1;
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(gZapis, &byte, 1);
    errno = saved;
}
}  // namespace

bool ZadanoKonca() {
    return gZadano != 0;
}

void PrzechwycSygnalyKonca(QObject* context, std::function<void(int)> handler) {
    if (gZapis >= 0) return;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
    gZapis = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [fd = fds[0], handler = std::move(handler)] {
                         char byte = 0;
                         while (::read(fd, &byte, 1) == 1) handler(int(byte));
                     });
    struct sigaction action = {};
    action.sa_handler = Obsluz;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal the starter chose to ignore (nohup, a background job) stays ignored.
        struct sigaction old = {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

#else
bool ZadanoKonca() {
    return false;
}
void PrzechwycSygnalyKonca(QObject*, std::function<void(int)>) {}
#endif
