/*
 * Turns a SpectrumProgram into the ROM-format blocks of a tape. program_tape builds the BASIC
 * loader with program_loader, then wraps the loader and each code block as a header block followed
 * by a data block, built by tape_header and rom_block. tape_name cleans a file stem into a name
 * for those headers.
 */
#include "zx/loader_tape.h"

#include <algorithm>

#include "listing/z80_bytes.h"
#include "zx/basic_program.h"
#include "zx/code_block.h"

namespace korvel {

namespace {

// What SAVE "name" CODE start,length writes as the second parameter of a code header.
constexpr std::uint16_t code_parameter2 = 32768;

}  // namespace

std::vector<std::uint8_t> rom_block(std::uint8_t flag, std::span<const std::uint8_t> bytes)
{
    // Two bytes more than the input, for the flag and the checksum, so an empty span gives a
    // 2-byte block.
    std::vector<std::uint8_t> block(1 + bytes.size() + 1);
    block.front() = flag;
    std::copy(bytes.begin(), bytes.end(), block.begin() + 1);
    // The loop also XORs the last element, which is still 0 from construction and so changes
    // nothing: for flag FFh and bytes 01h, 02h the checksum is FCh.
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : block)
        checksum ^= byte;
    block.back() = checksum;
    return block;
}

std::array<std::uint8_t, 17> tape_header(TapeFileType type, std::string_view name, std::size_t length,
                                         std::uint16_t parameter1, std::uint16_t parameter2)
{
    Z80Bytes bytes;
    bytes.byte(std::uint8_t(type));
    // Cutting then padding always gives exactly ten bytes: "ABC" becomes "ABC" and seven spaces.
    std::string padded(name.substr(0, tape_name_length));
    padded.resize(tape_name_length, ' ');
    bytes.append(padded);
    // Only the low 16 bits of the length are stored.
    bytes.word(std::uint16_t(length));
    bytes.word(parameter1);
    bytes.word(parameter2);
    std::array<std::uint8_t, 17> header;
    // The type byte, ten name bytes and three words make 17 bytes, all that bytes holds.
    std::copy_n(bytes.bytes().begin(), header.size(), header.begin());
    return header;
}

std::string tape_name(std::string_view file_stem)
{
    std::string name(file_stem.substr(0, tape_name_length));
    // Each byte of a multi-byte UTF-8 character becomes its own '?', whether char is signed or
    // not.
    std::replace_if(name.begin(), name.end(), [](char c) { return c < 32 || c > 126; }, '?');
    return name;
}

std::vector<std::vector<std::uint8_t>> program_tape(std::string_view name, const SpectrumProgram& program)
{
    // The loader needs the block count and start, and its size goes into its own header, so it is
    // built first.
    const std::vector<std::uint8_t> loader = program_loader(program.blocks.size(), program.start);
    std::vector<std::vector<std::uint8_t>> tape = {
        rom_block(header_flag, tape_header(TapeFileType::program, name, loader.size(), loader_start_line,
                                           std::uint16_t(loader.size()))),
        rom_block(data_flag, loader),
    };
    for (const CodeBlock& block : program.blocks) {
        tape.push_back(rom_block(
            header_flag, tape_header(TapeFileType::code, name, block.bytes.size(), block.address, code_parameter2)));
        tape.push_back(rom_block(data_flag, block.bytes));
    }
    return tape;
}

}  // namespace korvel
