# cmake -DINPUT=file.bin -DOUTPUT=file.cpp -DNAME=name -DSOURCE=file.asm -P embed_bytes.cmake
# Writes the bytes of INPUT as the body of korvel::assembled::NAME() (see z80.cmake).
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
file(WRITE ${OUTPUT}
"// Made by the build from ${SOURCE}; do not edit.
#include \"assembled/${NAME}.h\"

namespace korvel::assembled {
namespace {
const std::uint8_t bytes[${size}] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${NAME}() { return bytes; }
}  // namespace korvel::assembled
")
