#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"

namespace korvel::fixture {

// A cell's eight pixel lines, top first; bit 7 is the leftmost pixel.
using Lines = std::array<std::uint8_t, 8>;

Lines solid(std::uint8_t byte);

// An entry as a test writes it: its class, cell, bytes and attribute, if any.
struct Entry {
    int entry_class = 128;
    int row = 0;
    int column = 0;
    Lines data{};
    std::optional<int> attribute = std::nullopt;
};

struct Block {
    std::string name;
    std::vector<Entry> entries;
};

// A listing as the writer spells it, with the count lines of that keyword, read back.
Listing listing_of(const std::vector<Block>& blocks, const std::string& count_keyword = "DEFB");

// Writes those eight pixel lines into the cell (row, column) of a screen.
void put(SpectrumScreen& screen, int row, int column, const Lines& lines);

}  // namespace korvel::fixture
