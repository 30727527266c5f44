/*
 * Builds the tokenized Sinclair BASIC loader that starts a korvel program. basic_number and
 * basic_line give the stored bytes of a number and of a line. program_loader joins a CLEAR line,
 * one LOAD ""CODE line per code block and a RANDOMIZE USR line, numbered 10 apart from
 * loader_start_line, each built in a Z80Bytes and handed over with take().
 */
#include "zx/basic_program.h"

#include <string>

#include "listing/z80_bytes.h"
#include "zx/code_block.h"

namespace korvel {

namespace {

constexpr std::uint8_t number_marker = 0x0E;
constexpr std::uint8_t enter = 0x0D;
constexpr std::uint8_t quote = '"';

// Joins one-byte tokens with an optional number's bytes, e.g. {clear} with basic_number(23999)
// gives FDh followed by that number's eleven bytes.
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
    // For 24000 this gives the digits "24000", then 0Eh, 0, 0, C0h, 5Dh, 0: eleven bytes, the
    // value 5DC0h low byte first.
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
    // The length counts the ENTER appended below, so three text bytes give 4.
    line.word(std::uint16_t(text.size() + 1));
    line.append(text);
    line.byte(enter);
    return line.take();
}

std::vector<std::uint8_t> program_loader(std::size_t code_blocks, std::uint16_t start)
{
    constexpr std::uint16_t line_step = 10;
    Z80Bytes program;
    std::uint16_t number = loader_start_line;
    // CLEAR takes one below the block address, 23999, so BASIC's stack stays below the block
    // loaded at 24000.
    program.append(basic_line(number, statement({basic_token::clear}, basic_number(code_block_address - 1))));
    for (std::size_t block = 0; block < code_blocks; ++block) {
        number += line_step;
        program.append(basic_line(number, statement({basic_token::load, quote, quote, basic_token::code})));
    }
    number += line_step;
    program.append(basic_line(number, statement({basic_token::randomize, basic_token::usr}, basic_number(start))));
    return program.take();
}

}  // namespace korvel
