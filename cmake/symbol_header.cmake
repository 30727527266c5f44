# cmake -DINPUT=file.sym -DOUTPUT=file_symbols.h -DNAME=name -DSOURCE=file.asm -P symbol_header.cmake
# Writes the symbols pasmo's --public wrote to INPUT (lines "name<tabs>EQU 0XXXXH", one for each
# name the source declares PUBLIC) as the members of korvel::assembled::NAME_symbols (see z80.cmake).
file(STRINGS ${INPUT} lines)
set(members)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+EQU[ \t]+([0-9A-Fa-f]+)H$")
        message(FATAL_ERROR "${INPUT}: not a symbol as pasmo writes one: ${line}")
    endif()
    string(APPEND members "    static constexpr std::uint16_t ${CMAKE_MATCH_1} = 0x${CMAKE_MATCH_2};\n")
endforeach()
file(WRITE ${OUTPUT}
"// Made by the build from the PUBLIC names of ${SOURCE}; do not edit.
#pragma once

#include <cstdint>

namespace korvel::assembled {
struct ${NAME}_symbols {
${members}};
}  // namespace korvel::assembled
")
