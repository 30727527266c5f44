#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

// Sinclair BASIC as a 48K Spectrum stores a program: keywords as one-byte tokens, each number as
// its digits followed by a hidden five-byte copy of its value, each line as its number (high byte
// first), the length of its text (low byte first), the text and ENTER.
namespace basic_token {
inline constexpr std::uint8_t code = 0xAF;
inline constexpr std::uint8_t usr = 0xC0;
inline constexpr std::uint8_t load = 0xEF;
inline constexpr std::uint8_t randomize = 0xF9;
inline constexpr std::uint8_t clear = 0xFD;
}  // namespace basic_token

// The number's decimal digits, the number marker 0Eh and the value in the five-byte form of a
// small integer: 0, the sign byte 0, the value low byte first, 0.
std::vector<std::uint8_t> basic_number(std::uint16_t value);

// One program line: number, length, the statement's bytes and ENTER (0Dh).
std::vector<std::uint8_t> basic_line(std::uint16_t number, std::span<const std::uint8_t> text);

// The loader of a program of `code_blocks` code blocks started at `start`, started at its line 10
// after loading; the viewer's (one block, started at 24000):
//   10 CLEAR 23999
//   20 LOAD ""CODE
//   30 RANDOMIZE USR 24000
// CLEAR puts the top of BASIC's memory, and so the stack, below the code blocks; each LOAD ""CODE
// loads the next block at the address its header gives (lines 20, 30 … one a block); USR starts
// the program.
std::vector<std::uint8_t> program_loader(std::size_t code_blocks, std::uint16_t start);

// The line that starts the loader after LOAD "".
inline constexpr std::uint16_t loader_start_line = 10;

}  // namespace korvel
