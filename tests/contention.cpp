#include "tests/contention.h"

#include <numeric>

namespace korvel::fixture {

int TvFrame::wait(std::uint64_t t) const
{
    const std::uint64_t in_frame = t % frame_t_states();
    if (in_frame < std::uint64_t(first_contended))
        return 0;
    const std::uint64_t since = in_frame - std::uint64_t(first_contended);
    const std::uint64_t line = since / std::uint64_t(line_t_states);
    const std::uint64_t in_line = since % std::uint64_t(line_t_states);
    if (line >= std::uint64_t(screen_lines) || in_line >= std::uint64_t(screen_line_t_states))
        return 0;
    return waits[in_line % waits.size()];
}

Contention::Contention(const TvFrame& frame) : frame_(frame), waits_at_(65536, 0) {}

std::uint64_t Contention::run(std::span<const Z80Cycle> cycles, std::uint64_t t, ContendedQuarters quarters)
{
    for (const Z80Cycle& cycle : cycles) {
        if (cycle.kind == Z80Cycle::input || cycle.kind == Z80Cycle::output) {
            t = io_cycle(cycle.address, t, quarters);
            continue;
        }
        if (cycle.kind != Z80Cycle::acknowledge && contended(cycle.address, quarters)) {
            const int wait = frame_.wait(t);
            waits_at_[cycle.address] += std::uint64_t(wait);
            t += std::uint64_t(wait);
        }
        t += std::uint64_t(cycle.t_states());
    }
    return t;
}

// The ULA answers every even port and holds such a cycle from its second T-state, whatever the
// high byte; a high byte that looks like an address of contended memory (40h to 7Fh, and on a 128K
// C0h to FFh while a contended bank is paged there) is held at the first T-state, and for an odd
// port at every T-state of the cycle.
std::uint64_t Contention::io_cycle(std::uint16_t port, std::uint64_t t, ContendedQuarters quarters) const
{
    const bool high_contended = contended(port, quarters);
    if (!(port & 1)) {
        if (high_contended)
            t += std::uint64_t(frame_.wait(t));
        t += 1;
        t += std::uint64_t(frame_.wait(t));
        return t + 3;
    }
    if (!high_contended)
        return t + 4;
    for (int i = 0; i < 4; ++i)
        t += std::uint64_t(frame_.wait(t)) + 1;
    return t;
}

std::uint64_t Contention::waits_at(std::uint16_t first, std::uint32_t end) const
{
    return std::accumulate(waits_at_.begin() + first, waits_at_.begin() + end, std::uint64_t(0));
}

}  // namespace korvel::fixture
