#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zx/code_block.h"

namespace korvel {

// The blocks of a tape as the 48K ROM's SAVE writes them and its LOAD reads them: a flag byte
// (00h for a header, FFh for data), the bytes, and a checksum that makes the XOR of all of them 0.
inline constexpr std::uint8_t header_flag = 0x00;
inline constexpr std::uint8_t data_flag = 0xFF;
// The block of the bytes: the flag, the bytes, the checksum.
std::vector<std::uint8_t> rom_block(std::uint8_t flag, std::span<const std::uint8_t> bytes);

// The 17 bytes of a header: the type (0 a BASIC program, 3 bytes of code), the name in ten
// characters padded with spaces, the length of the data block's bytes and two parameters, each
// low byte first. For a program: its autostart line, and the length of the program without its
// variables; for code: its start address, and 32768, which SAVE ... CODE puts there.
enum class TapeFileType : std::uint8_t { program = 0, code = 3 };
inline constexpr std::size_t tape_name_length = 10;
// The header of a file of that type, name, data length and parameters.
std::array<std::uint8_t, 17> tape_header(TapeFileType type, std::string_view name, std::size_t length,
                                         std::uint16_t parameter1, std::uint16_t parameter2);

// A tape name made of a file name: its characters from 32 to 126 (others become '?'), at most
// ten of them.
std::string tape_name(std::string_view file_stem);

// A program's tape for LOAD "": the header and the data of the BASIC loader (program_loader in
// zx/basic_program.h), which starts by itself, then the header and the data of each code block, at
// its address; the viewer's has four blocks.
std::vector<std::vector<std::uint8_t>> program_tape(std::string_view name, const SpectrumProgram& program);

}  // namespace korvel
