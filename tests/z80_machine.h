#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/spectrum_core.h"

namespace korvel::fixture {

// The 48K Spectrum: 64 KiB of memory of which the 16 KiB below 16384 are ROM, the quarter from
// 16384 contended, the screen the 6,912 bytes from 16384; its clock in the 48K's TV frame.
class Z80Machine : public SpectrumCore {
public:
    Z80Machine();

    std::array<std::uint8_t, 65536> memory{};

    // The 48 KiB from 16384.
    std::vector<std::uint8_t> ram() const override;
    void set_ram(std::span<const std::uint8_t> bytes) override;
};

}  // namespace korvel::fixture
