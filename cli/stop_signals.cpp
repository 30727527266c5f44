#include "cli/stop_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "common/failure.h"
#include "common/text.h"

namespace korvel {

namespace {

volatile std::sig_atomic_t stop_arrived = 0;
// [0] is written by the handler, [1] read by the notifier.
int stop_sockets[2] = {-1, -1};

extern "C" void note_stop(int)
{
    const int saved_errno = errno;
    stop_arrived = 1;
    const char byte = 1;
    // The socket does not block: a second signal before the first is read finds a byte there already.
    [[maybe_unused]] const ssize_t written = ::write(stop_sockets[0], &byte, 1);
    errno = saved_errno;
}

void catch_signal(int number, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = note_stop;
    sigemptyset(&action.sa_mask);
    // A file being written when the signal comes is written on, not failed with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, &previous);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> on_stop) : on_stop_(std::move(on_stop))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stop_sockets) != 0)
        throw Failure(Text::tr("Не удалось приготовиться к сигналам остановки: %1.").arg(qt_error_string(errno)));
    ::fcntl(stop_sockets[0], F_SETFL, O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(stop_sockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(stop_sockets[1], &byte, 1);
        on_stop_();
    });
    catch_signal(SIGINT, previous_interrupt_);
    catch_signal(SIGTERM, previous_terminate_);
}

StopSignals::~StopSignals()
{
    ::sigaction(SIGINT, &previous_interrupt_, nullptr);
    ::sigaction(SIGTERM, &previous_terminate_, nullptr);
    notifier_.reset();
    ::close(stop_sockets[0]);
    ::close(stop_sockets[1]);
    stop_sockets[0] = stop_sockets[1] = -1;
}

bool stop_requested() { return stop_arrived != 0; }

}  // namespace korvel
