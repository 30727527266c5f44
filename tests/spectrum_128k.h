#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/spectrum_core.h"

namespace korvel::fixture {

// The 128K Spectrum (and the grey +2): eight RAM banks of 16 KiB and two ROMs, paged by port
// 7FFDh: bank 5 at 4000h, bank 2 at 8000h, the bank of bits 0–2 at C000h, ROM 0 or, with bit 4,
// ROM 1 below; bit 3 shows bank 7's screen instead of bank 5's; bit 5 locks the paging until a
// reset. Banks 1, 3, 5 and 7 are contended wherever they are paged. Its clock runs in the 128K's
// TV frame.
class Spectrum128 : public SpectrumCore {
public:
    using Bank = std::array<std::uint8_t, 16384>;

    Spectrum128();

    // Filled and read directly, whatever is paged.
    std::array<Bank, 8> banks{};
    std::array<Bank, 2> roms{};

    // The six bits port 7FFDh last took; 0 from a reset.
    std::uint8_t paging() const { return paging_; }
    // The paging as a snapshot restores it, the lock included: even a locked port takes it.
    void set_paging(std::uint8_t value);
    // The bank at C000h, from bits 0–2.
    int paged_bank() const { return paging_ & 7; }

    // The CPU from address 0, the paging back to 0.
    void reset() override;

    // Banks 0 to 7.
    std::vector<std::uint8_t> ram() const override;
    void set_ram(std::span<const std::uint8_t> bytes) override;

private:
    // The port is decoded from address lines 15 and 1 low alone, and its latch takes the byte on
    // the data bus in any I/O cycle there, a read's too: on these models reading the port writes
    // what is read into it. The lock stops it.
    void io_cycle(std::uint16_t port, std::uint8_t data) override;

    std::uint8_t paging_ = 0;
};

}  // namespace korvel::fixture
