#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvel {

// One constant of a layout header as a Z80 source takes it: the line "NAME: EQU value", a form
// pasmo, sjasmplus and Debian's z80asm all read.
struct AsmEqu {
    std::string_view name;
    std::int64_t value = 0;
};

// The main of a layout's generator (korvel_asm_layout in cmake/z80.cmake): writes the EQUs, after a
// line naming the header they come from, to the file its one argument names; answers the exit
// status, 1 with a line on standard error when the file cannot be written.
int write_asm_equs(int argc, char** argv, std::string_view header, std::span<const AsmEqu> equs);

}  // namespace korvel
