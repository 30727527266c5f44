# cmake -DPASMO=pasmo -DARGUMENTS=arg|arg... -DSOURCE=file.asm -DBINARY=file.bin -DSYMBOLS=file.sym
#       -DENDS_AT=name -P assemble_below.cmake
# Assembles SOURCE (with pasmo's ARGUMENTS, separated by |) so that its bytes end right below the
# address of its PUBLIC name ENDS_AT: once at 8000h, which gives its size, then at ENDS_AT − size.
# The source places itself with ORG PROGRAM_ORG, which each run predefines.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")

function(assemble org binary symbols)
    execute_process(COMMAND ${PASMO} ${arguments} --equ PROGRAM_ORG=${org} ${SOURCE} ${binary} ${symbols}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pasmo could not assemble ${SOURCE} at ${org}")
    endif()
endfunction()

function(symbol_value symbols name variable)
    file(STRINGS ${symbols} lines REGEX "^${name}[ \t]+EQU[ \t]+[0-9A-Fa-f]+H$")
    if(NOT lines MATCHES "EQU[ \t]+([0-9A-Fa-f]+)H")
        message(FATAL_ERROR "${SOURCE} declares no PUBLIC ${name}")
    endif()
    math(EXPR value "0x${CMAKE_MATCH_1}")
    set(${variable} ${value} PARENT_SCOPE)
endfunction()

assemble(32768 ${BINARY}.first ${SYMBOLS}.first)
file(SIZE ${BINARY}.first size)
symbol_value(${SYMBOLS}.first ${ENDS_AT} end)
math(EXPR org "${end} - ${size}")
assemble(${org} ${BINARY} ${SYMBOLS})
file(SIZE ${BINARY} placed_size)
symbol_value(${SYMBOLS} ${ENDS_AT} placed_end)
if(NOT placed_size EQUAL size OR NOT placed_end EQUAL end)
    message(FATAL_ERROR "${SOURCE} changed its size or its end when placed at ${org}")
endif()
file(REMOVE ${BINARY}.first ${SYMBOLS}.first)
