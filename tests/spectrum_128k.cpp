/*
 * Spectrum128 maps its eight RAM banks and two ROMs into SpectrumCore's four 16 KiB quarters.
 * Banks 5 and 2 are fixed at construction, and set_paging remaps quarter 0, quarter 3 and the
 * shown screen from the latch. Port reads and writes both reach io_cycle, while reset clears the
 * latch.
 */
#include "tests/spectrum_128k.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::fixture {

namespace {

// The bits of port 7FFDh.
constexpr std::uint8_t shadow_screen_bit = 0x08;
constexpr std::uint8_t rom_bit = 0x10;
constexpr std::uint8_t lock_bit = 0x20;
constexpr std::uint8_t latch_bits = 0x3F;  // the latch holds six

// Odd banks are contended: bank 7 gives 7 % 2 == 1, bank 4 gives 0.
bool contended_bank(int bank) { return bank % 2 == 1; }

}  // namespace

Spectrum128::Spectrum128() : SpectrumCore(spectrum_128k)
{
    map_quarter(1, banks[5].data(), true, true);
    map_quarter(2, banks[2].data(), true, false);
    set_paging(0);
}

void Spectrum128::set_paging(std::uint8_t value)
{
    // Masking keeps six bits, so FFh becomes 3Fh: bank 7, shadow screen, ROM 1, locked.
    paging_ = value & latch_bits;
    map_quarter(0, roms[(paging_ & rom_bit) ? 1 : 0].data(), false, false);
    map_quarter(3, banks[std::size_t(paged_bank())].data(), true, contended_bank(paged_bank()));
    show_screen(banks[(paging_ & shadow_screen_bit) ? 7 : 5].data());
}

void Spectrum128::reset()
{
    SpectrumCore::reset();
    set_paging(0);
}

void Spectrum128::io_cycle(std::uint16_t port, std::uint8_t data)
{
    // Matches only with A15 and A1 both low: 7FFDh & 8002h is 0, FFFDh & 8002h is 8000h.
    if (!(port & 0x8002) && !(paging_ & lock_bit))
        set_paging(data);
}

std::vector<std::uint8_t> Spectrum128::ram() const
{
    std::vector<std::uint8_t> bytes;
    for (const Bank& bank : banks)
        bytes.insert(bytes.end(), bank.begin(), bank.end());
    return bytes;
}

void Spectrum128::set_ram(std::span<const std::uint8_t> bytes)
{
    // 8 × 16384 bytes; any other size throws before any bank changes.
    if (bytes.size() != banks.size() * sizeof(Bank))
        throw std::invalid_argument("a 128K's RAM is 131,072 bytes");
    for (std::size_t i = 0; i < banks.size(); ++i)
        std::ranges::copy(bytes.subspan(i * sizeof(Bank), sizeof(Bank)), banks[i].begin());
}

}  // namespace korvel::fixture
