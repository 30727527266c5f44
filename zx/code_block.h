#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <QString>

namespace korvel {

// The code block of a Spectrum program korvel writes loads at 24000 (the viewer's, started there;
// the walk's tables, its program above them) and its blocks may reach the top of memory, 65535;
// the stack lies below 24000.
inline constexpr std::uint16_t code_block_address = 24000;
inline constexpr std::size_t code_block_room = 65536 - code_block_address;  // 41,536 bytes

// Bytes the tape loads at `address`.
struct CodeBlock {
    std::uint16_t address = code_block_address;
    std::vector<std::uint8_t> bytes;
};

// A program korvel writes for the Spectrum: its code blocks, loaded in turn, and the address it is
// started at (the viewer: one block, started at code_block_address).
struct SpectrumProgram {
    std::vector<CodeBlock> blocks;
    std::uint16_t start = code_block_address;
};

// The total of a code block's parts when it fits the code_block_room bytes; otherwise a Failure
// with the message too_big words from that total.
std::size_t fitting_block_size(std::initializer_list<std::size_t> parts,
                               const std::function<QString(std::size_t total)>& too_big);

}  // namespace korvel
