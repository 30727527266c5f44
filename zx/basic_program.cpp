#include "zx/basic_program.h"

#include <string>

#include "listing/z80_bytes.h"
#include "zx/code_block.h"

namespace korvel {

namespace {

constexpr std::uint8_t number_marker = 0x0E;
constexpr std::uint8_t enter = 0x0D;
constexpr std::uint8_t quote = '"';

std::vector<std::uint8_t> statement(std::initializer_list<std::uint8_t> tokens, std::span<const std::uint8_t> number = {})
{
    std::vector<std::uint8_t> text(tokens);
    text.insert(text.end(), number.begin(), number.end());
    return text;
}

}  // namespace

std::vector<std::uint8_t> basic_number(std::uint16_t value)
{
    Z80Bytes bytes;
    bytes.append(std::to_string(value));
    bytes.byte(number_marker);
    bytes.byte(0);
    bytes.byte(0);
    bytes.word(value);
    bytes.byte(0);
    return bytes.take();
}

std::vector<std::uint8_t> basic_line(std::uint16_t number, std::span<const std::uint8_t> text)
{
    Z80Bytes line;
    // The line number is the one word BASIC keeps high byte first.
    line.byte(std::uint8_t(number >> 8));
    line.byte(std::uint8_t(number & 0xFF));
    line.word(std::uint16_t(text.size() + 1));
    line.append(text);
    line.byte(enter);
    return line.take();
}

std::vector<std::uint8_t> viewer_loader()
{
    const std::vector<std::uint8_t> lines[] = {
        basic_line(viewer_loader_start_line, statement({basic_token::clear}, basic_number(code_block_address - 1))),
        basic_line(20, statement({basic_token::load, quote, quote, basic_token::code})),
        basic_line(30, statement({basic_token::randomize, basic_token::usr}, basic_number(code_block_address))),
    };
    Z80Bytes program;
    for (const std::vector<std::uint8_t>& line : lines)
        program.append(line);
    return program.take();
}

}  // namespace korvel
