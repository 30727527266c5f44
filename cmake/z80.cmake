# Z80 code and data kept as assembler source, assembled by pasmo at build time and carried in
# the program as bytes.
# The window carries no Z80 code and builds without pasmo.
korvel_find_tool(PASMO pasmo pasmo)

# Includes of EQUs that the build writes from C++ headers (korvel_asm_layout), where an INCLUDE
# of a Z80 source finds them.
set(KORVEL_ASM_LAYOUTS ${PROJECT_BINARY_DIR}/generated/asm)

# korvel_assemble_z80(TARGET NAME SOURCE [EQU symbol=value...] [LAYOUTS layout...] [DEPENDS file...]
#                     [ENDS_AT name])
# Assembles SOURCE (INCLUDEs are looked up beside it, in the top folder of the tree and among the
# generated layouts; each layout the source INCLUDEs is named in LAYOUTS), with each EQU symbol
# predefined for its IF directives; with ENDS_AT, twice, so that the bytes end right below the
# address of the source's PUBLIC name (cmake/assemble_below.cmake; the source's ORG is PROGRAM_ORG).
# It adds the bytes to TARGET: the header "assembled/NAME.h"
# declares
#     std::span<const std::uint8_t> korvel::assembled::NAME();
# which answers the binary as pasmo wrote it, from the source's ORG (0 when it has none), and the
# header "assembled/NAME_symbols.h" holds each name the source declares PUBLIC as a member
#     static constexpr std::uint16_t name = its value;
# of the struct korvel::assembled::NAME_symbols, so that C++ finds a place in the program by its
# label, never by counting bytes (a template over the struct serves every build of one source).
function(korvel_assemble_z80 target name source)
    cmake_parse_arguments(ARG "" "ENDS_AT" "EQU;LAYOUTS;DEPENDS" ${ARGN})
    set(predefined)
    foreach(symbol IN LISTS ARG_EQU)
        list(APPEND predefined --equ ${symbol})
    endforeach()
    set(layouts)
    foreach(layout IN LISTS ARG_LAYOUTS)
        list(APPEND layouts ${KORVEL_ASM_LAYOUTS}/${layout}.inc)
        add_dependencies(${target} ${layout}_inc)
    endforeach()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE source)
    cmake_path(GET source PARENT_PATH source_dir)
    set(generated ${PROJECT_BINARY_DIR}/generated/assembled)
    set(binary ${generated}/${name}.bin)
    set(symbols ${generated}/${name}.sym)
    file(MAKE_DIRECTORY ${generated})
    file(CONFIGURE OUTPUT ${generated}/${name}.h CONTENT
"// Made by the build from ${source}; do not edit.
#pragma once

#include <cstdint>
#include <span>

namespace korvel::assembled {
std::span<const std::uint8_t> ${name}();
}
")
    set(arguments --public ${predefined} -I ${source_dir} -I ${PROJECT_SOURCE_DIR} -I ${KORVEL_ASM_LAYOUTS})
    if(ARG_ENDS_AT)
        list(JOIN arguments "|" joined)
        set(assemble ${CMAKE_COMMAND} -DPASMO=${PASMO} -DARGUMENTS=${joined} -DSOURCE=${source} -DBINARY=${binary}
                     -DSYMBOLS=${symbols} -DENDS_AT=${ARG_ENDS_AT} -P ${PROJECT_SOURCE_DIR}/cmake/assemble_below.cmake)
        list(APPEND ARG_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/assemble_below.cmake)
    else()
        set(assemble ${PASMO} ${arguments} ${source} ${binary} ${symbols})
    endif()
    add_custom_command(
        OUTPUT ${binary} ${symbols}
        COMMAND ${assemble}
        DEPENDS ${source} ${ARG_DEPENDS} ${layouts}
        WORKING_DIRECTORY ${source_dir}
        COMMENT "Assembling ${name} with pasmo"
        VERBATIM)
    add_custom_command(
        OUTPUT ${generated}/${name}.cpp
        COMMAND ${CMAKE_COMMAND} -DINPUT=${binary} -DOUTPUT=${generated}/${name}.cpp -DNAME=${name}
                -DSOURCE=${source} -P ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
        DEPENDS ${binary} ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
        VERBATIM)
    add_custom_command(
        OUTPUT ${generated}/${name}_symbols.h
        COMMAND ${CMAKE_COMMAND} -DINPUT=${symbols} -DOUTPUT=${generated}/${name}_symbols.h -DNAME=${name}
                -DSOURCE=${source} -P ${PROJECT_SOURCE_DIR}/cmake/symbol_header.cmake
        DEPENDS ${symbols} ${PROJECT_SOURCE_DIR}/cmake/symbol_header.cmake
        VERBATIM)
    target_sources(${target} PRIVATE ${generated}/${name}.cpp ${generated}/${name}.h
                                     ${generated}/${name}_symbols.h)
    target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/generated)
endfunction()

# korvel_asm_layout(NAME GENERATOR)
# A binary layout that C++ and Z80 code share is written once, as constants of a C++ header; the
# Z80 side takes it from NAME.inc, an include of "NAME: EQU value" lines that the build writes by
# running GENERATOR, a host program whose main hands the header's constants to write_asm_equs
# (zx/asm_equs.h). A source INCLUDEs "NAME.inc" and its korvel_assemble_z80 names NAME in LAYOUTS.
function(korvel_asm_layout name generator)
    add_executable(${name}_equs ${generator})
    target_link_libraries(${name}_equs PRIVATE korvel_asm_equs)
    set(include ${KORVEL_ASM_LAYOUTS}/${name}.inc)
    file(MAKE_DIRECTORY ${KORVEL_ASM_LAYOUTS})
    add_custom_command(
        OUTPUT ${include}
        COMMAND ${name}_equs ${include}
        DEPENDS ${name}_equs
        COMMENT "Writing the Z80 include ${name}.inc"
        VERBATIM)
    add_custom_target(${name}_inc DEPENDS ${include})
endfunction()

# korvel_frame_build_name(VARIABLE PREFIX OR_RULE ATTRIBUTES [FACES])
# The name of a build of zx/frame_renderer.asm (FRAME_OR, FRAME_ATTRIBUTES and FRAME_FACES 0 or 1):
# PREFIX_replace, PREFIX_or, each with _attributes for sets with attribute bytes and _faces for walls
# of several faces.
function(korvel_frame_build_name variable prefix or_rule attributes)
    if(or_rule)
        set(name ${prefix}_or)
    else()
        set(name ${prefix}_replace)
    endif()
    if(attributes)
        string(APPEND name _attributes)
    endif()
    if(ARGV4)
        string(APPEND name _faces)
    endif()
    set(${variable} ${name} PARENT_SCOPE)
endfunction()
