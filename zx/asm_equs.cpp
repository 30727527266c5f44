#include "zx/asm_equs.h"

#include <fstream>
#include <iostream>

namespace korvel {

int write_asm_equs(int argc, char** argv, std::string_view header, std::span<const AsmEqu> equs)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " INCLUDE\n";
        return 1;
    }
    std::ofstream include(argv[1], std::ios::binary);
    include << "; Made by the build from " << header << ", where the layout is described; do not edit.\n";
    for (const AsmEqu& equ : equs)
        include << equ.name << ": EQU " << equ.value << '\n';
    include.close();
    if (!include) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

}  // namespace korvel
