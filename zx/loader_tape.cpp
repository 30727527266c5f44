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
    std::vector<std::uint8_t> block(1 + bytes.size() + 1);
    block.front() = flag;
    std::copy(bytes.begin(), bytes.end(), block.begin() + 1);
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
    std::string padded(name.substr(0, tape_name_length));
    padded.resize(tape_name_length, ' ');
    bytes.append(padded);
    bytes.word(std::uint16_t(length));
    bytes.word(parameter1);
    bytes.word(parameter2);
    std::array<std::uint8_t, 17> header;
    std::copy_n(bytes.bytes().begin(), header.size(), header.begin());
    return header;
}

std::string tape_name(std::string_view file_stem)
{
    std::string name(file_stem.substr(0, tape_name_length));
    std::replace_if(name.begin(), name.end(), [](char c) { return c < 32 || c > 126; }, '?');
    return name;
}

std::vector<std::vector<std::uint8_t>> viewer_tape(std::string_view name, std::span<const std::uint8_t> code_block)
{
    const std::vector<std::uint8_t> loader = viewer_loader();
    return {
        rom_block(header_flag, tape_header(TapeFileType::program, name, loader.size(), viewer_loader_start_line,
                                           std::uint16_t(loader.size()))),
        rom_block(data_flag, loader),
        rom_block(header_flag, tape_header(TapeFileType::code, name, code_block.size(), code_block_address, code_parameter2)),
        rom_block(data_flag, code_block),
    };
}

}  // namespace korvel
