#pragma once

#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>

namespace korvel {

// SIGINT (Ctrl-C) and SIGTERM caught for as long as it lives, so that korvel-cli --watch ends
// between two commands, with every file it writes finished or never begun. The handler does no
// more than a handler may: it notes the stop and writes a byte into a socket pair, whose other end
// a QSocketNotifier reads in the event loop and answers by calling on_stop.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> on_stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> on_stop_;
    struct sigaction previous_interrupt_ {};
    struct sigaction previous_terminate_ {};
};

// Whether SIGINT or SIGTERM has arrived while a StopSignals lived; a run checks it before each
// command.
bool stop_requested();

}  // namespace korvel
