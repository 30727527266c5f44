#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// A file of the engine's symbols: its name in the folder korvel-cli engine writes, and its bytes.
struct EngineSymbolFile {
    std::string name;
    std::string text;
};

// What a game calls and reads in an engine assembled from `origin` — the entries and variables of
// zx/engine_layout.h, the offsets of a map's header and the origin itself, every name with the
// prefix korvel_ — spelled for the tool `syntax` names, with the words of the listings' styles:
// for the assemblers classic (pasmo), sjasmplus, z80asm (Debian's) and gas (binutils-z80) the
// include korvel_engine.inc, for sdcc (sdasz80) the module korvel_engine.s, and for c the header
// korvel_engine.h with korvel_engine.c, for SDCC. Nothing for another word.
std::vector<EngineSymbolFile> engine_symbol_files(std::string_view syntax, std::uint16_t origin);

}  // namespace korvel
