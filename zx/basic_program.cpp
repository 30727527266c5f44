#include "zx/basic_program.h"

#include <string>

#include "zx/viewer_block.h"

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
    const std::string digits = std::to_string(value);
    std::vector<std::uint8_t> bytes(digits.begin(), digits.end());
    bytes.insert(bytes.end(), {number_marker, 0, 0, std::uint8_t(value & 0xFF), std::uint8_t(value >> 8), 0});
    return bytes;
}

std::vector<std::uint8_t> basic_line(std::uint16_t number, std::span<const std::uint8_t> text)
{
    const std::size_t length = text.size() + 1;
    std::vector<std::uint8_t> line{std::uint8_t(number >> 8), std::uint8_t(number & 0xFF), std::uint8_t(length & 0xFF),
                                   std::uint8_t(length >> 8)};
    line.insert(line.end(), text.begin(), text.end());
    line.push_back(enter);
    return line;
}

std::vector<std::uint8_t> viewer_loader()
{
    const std::vector<std::uint8_t> lines[] = {
        basic_line(viewer_loader_start_line, statement({basic_token::clear}, basic_number(viewer_address - 1))),
        basic_line(20, statement({basic_token::load, quote, quote, basic_token::code})),
        basic_line(30, statement({basic_token::randomize, basic_token::usr}, basic_number(viewer_address))),
    };
    std::vector<std::uint8_t> program;
    for (const std::vector<std::uint8_t>& line : lines)
        program.insert(program.end(), line.begin(), line.end());
    return program;
}

}  // namespace korvel
