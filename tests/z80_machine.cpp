#include "tests/z80_machine.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::fixture {

namespace {

constexpr std::size_t ram_start = 16384;

}  // namespace

Z80Machine::Z80Machine() : SpectrumCore(spectrum_48k)
{
    // The ROM below 16384; the RAM above, its first quarter contended and holding the screen.
    for (int q = 0; q < 4; ++q)
        map_quarter(q, memory.data() + 16384 * q, q != 0, q == 1);
    show_screen(memory.data() + ram_start);
}

std::vector<std::uint8_t> Z80Machine::ram() const { return {memory.begin() + ram_start, memory.end()}; }

void Z80Machine::set_ram(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != memory.size() - ram_start)
        throw std::invalid_argument("a 48K's RAM is 49,152 bytes");
    std::ranges::copy(bytes, memory.begin() + ram_start);
}

}  // namespace korvel::fixture
