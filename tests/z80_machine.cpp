#include "tests/z80_machine.h"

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

}  // namespace korvel::fixture
