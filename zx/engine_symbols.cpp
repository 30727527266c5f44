#include "zx/engine_symbols.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "zx/engine_layout.h"

namespace korvel {

namespace layout = engine_layout;

namespace {

constexpr std::string_view prefix = "korvel_";

enum class SymbolKind {
    origin,      // the engine's first byte
    entry,       // a JP of the table: a function in C
    variable,    // a variable of the table: an object in C
    map_offset,  // a number, the offset of a field in a map: a macro in C, as the origin is
};

struct CParameter {
    std::string_view type;
    std::string_view name;
};

// One name of the engine's interface, and how C declares it.
struct EngineSymbol {
    std::string_view name;  // after the prefix
    SymbolKind kind;
    std::size_t offset;      // from the origin, or from a map's start for a map_offset
    std::string_view about = "";  // an entry's or a variable's comment in C's header, in Russian as
                                  // every comment Korvel writes into a game's files
    std::string_view c_type = "";              // an entry's result, a variable's type
    std::array<CParameter, 3> c_parameters{};  // an entry's, as many as it takes

    // SDCC pushes a third argument, which the entry takes in B (zx/engine_layout.h).
    bool takes_third() const { return !c_parameters[2].name.empty(); }
};

constexpr CParameter byte_x{"unsigned char", "x"};
constexpr CParameter byte_y{"unsigned char", "y"};

constexpr EngineSymbol symbols[] = {
    {"origin", SymbolKind::origin, 0},
    {"use_map", SymbolKind::entry, layout::use_map, "карта в формате движка", "void", {{{"const unsigned char *", "map"}}}},
    {"render", SymbolKind::entry, layout::render,
     "составить кадр, затем показать; facing: 0 север, 1 северо-восток … 7 северо-запад, по часовой стрелке", "void",
     {{byte_x, byte_y, {"unsigned char", "facing"}}}},
    {"wall", SymbolKind::entry, layout::wall, "0 пол, 1 стена «#» или клетка вне карты, 2…27 стена грани «A»…«Z»", "unsigned char", {{byte_x, byte_y}}},
    {"set_wall", SymbolKind::entry, layout::set_wall, "изменить клетку карты на месте", "void",
     {{byte_x, byte_y, {"unsigned char", "wall"}}}},
    {"map", SymbolKind::variable, layout::map_in_use, "карта, переданная korvel_use_map",
     "const unsigned char *volatile const"},
    {"x", SymbolKind::variable, layout::x, "x клетки последнего показанного кадра", "volatile const unsigned char"},
    {"y", SymbolKind::variable, layout::y, "y клетки последнего показанного кадра", "volatile const unsigned char"},
    {"facing", SymbolKind::variable, layout::facing, "взгляд последнего показанного кадра",
     "volatile const unsigned char"},
    {"map_width", SymbolKind::map_offset, layout::map_width},
    {"map_height", SymbolKind::map_offset, layout::map_height},
    {"map_row_bytes", SymbolKind::map_offset, layout::map_row_bytes},
    {"map_square_bits", SymbolKind::map_offset, layout::map_square_bits},
    {"map_start_x", SymbolKind::map_offset, layout::map_start_x},
    {"map_start_y", SymbolKind::map_offset, layout::map_start_y},
    {"map_start_facing", SymbolKind::map_offset, layout::map_start_facing},
    {"map_squares", SymbolKind::map_offset, layout::map_squares},
};

std::int64_t value_of(const EngineSymbol& symbol, std::uint16_t origin)
{
    return symbol.kind == SymbolKind::map_offset ? std::int64_t(symbol.offset)
                                                 : std::int64_t(origin) + std::int64_t(symbol.offset);
}

std::string full_name(const EngineSymbol& symbol)
{
    return std::string(prefix) + std::string(symbol.name);
}

// The assemblers' files are spelled as the listings of the same style are: ASCII lines with CR LF
// ends, every value in decimal, which each of them reads.
constexpr std::string_view crlf = "\r\n";

using PutSymbol = void (*)(std::string& out, const std::string& name, std::int64_t value);

void put_equ(std::string& out, const std::string& name, std::int64_t value)
{
    out += name + " EQU " + std::to_string(value);
    out += crlf;
}

void put_label_equ(std::string& out, const std::string& name, std::int64_t value)
{
    out += name + ": EQU " + std::to_string(value);
    out += crlf;
}

void put_gas_global(std::string& out, const std::string& name, std::int64_t value)
{
    out += "\t.global " + name;
    out += crlf;
    out += "\t.equ " + name + ", " + std::to_string(value);
    out += crlf;
}

void put_sdas_global(std::string& out, const std::string& name, std::int64_t value)
{
    out += name + " == " + std::to_string(value);
    out += crlf;
}

struct AsmSpelling {
    std::string_view syntax;
    const char* file;
    std::string_view preamble;
    PutSymbol put;
};

constexpr AsmSpelling asm_spellings[] = {
    // pasmo, and sjasmplus, which takes whatever starts a line for a label.
    {"classic", "korvel_engine.inc", "", put_equ},
    {"sjasmplus", "korvel_engine.inc", "", put_equ},
    // Debian's z80asm wants the colon after a label.
    {"z80asm", "korvel_engine.inc", "", put_label_equ},
    // Global absolute symbols: the file is INCLUDEd, or assembled alone and linked with
    // z80-unknown-coff-ld; a game's source calls a name it leaves undefined.
    {"gas", "korvel_engine.inc", "", put_gas_global},
    // A module of its own, linked with the game by sdldz80; a game's source declares the names it
    // uses .globl. They lack the underscore of C's names, so korvel_render here is the entry and
    // C's korvel_render the wrapper of korvel_engine.c.
    {"sdcc", "korvel_engine.s", "\t.module korvel_engine\r\n", put_sdas_global},
};

std::string assembler_symbols(const AsmSpelling& spelling, std::uint16_t origin)
{
    std::string text(spelling.preamble);
    for (const EngineSymbol& symbol : symbols)
        spelling.put(text, full_name(symbol), value_of(symbol, origin));
    return text;
}

std::string macro_name(const EngineSymbol& symbol)
{
    std::string name = full_name(symbol);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

std::string c_prototype(const EngineSymbol& entry)
{
    std::string prototype = std::string(entry.c_type) + ' ' + full_name(entry) + '(';
    for (const CParameter& parameter : entry.c_parameters)
        if (!parameter.name.empty()) {
            if (prototype.back() != '(')
                prototype += ", ";
            prototype += std::string(parameter.type);
            if (!parameter.type.ends_with('*'))
                prototype += ' ';
            prototype += parameter.name;
        }
    return prototype + ") __sdcccall(1)";
}

// The header pins SDCC's convention on every function, so that a game built with another
// --sdcccall still calls the engine right; SDCC keeps its frame in IX, which every entry keeps.
std::string c_header(std::uint16_t origin)
{
    std::string header = "/* Движок Korvel (korvel_engine.bin) для игры на C, собранной SDCC 4.2 (-mz80) вместе\n"
                         "   с korvel_engine.c. Функции вызываются по соглашению __sdcccall(1), принятому в SDCC\n"
                         "   по умолчанию: первые два байта аргументов в A и L, указатель в HL, третий байт на\n"
                         "   стеке, его снимает вызванная функция; байт результата в A. Каждая сохраняет IX, IY\n"
                         "   и альтернативные регистры и меняет остальные. Переменные движка только для чтения. */\n"
                         "#ifndef KORVEL_ENGINE_H\n#define KORVEL_ENGINE_H\n";
    const EngineSymbol* previous = nullptr;
    for (const EngineSymbol& symbol : symbols) {
        const bool starts_group = previous == nullptr || previous->kind != symbol.kind;
        if (starts_group)
            header += '\n';
        switch (symbol.kind) {
        case SymbolKind::map_offset:
            if (starts_group)
                header += "/* Поля заголовка карты: смещения от её начала. */\n";
            [[fallthrough]];
        case SymbolKind::origin:
            header += "#define " + macro_name(symbol) + ' ' + std::to_string(value_of(symbol, origin)) + '\n';
            break;
        case SymbolKind::entry:
            header += "/* " + std::string(symbol.about) + " */\n" + c_prototype(symbol) + ";\n";
            break;
        case SymbolKind::variable:
            header += "extern " + std::string(symbol.c_type) + ' ' + full_name(symbol) + ";  /* " +
                      std::string(symbol.about) + " */\n";
            break;
        }
        previous = &symbol;
    }
    header += "\n#endif\n";
    return header;
}

// An entry that takes no third argument is called where it lies: C's name is an absolute symbol,
// as each variable's is. For one that does, SDCC has pushed the byte and left it to the callee to
// pop: the wrapper pops it into B and jumps to the entry, which returns to the caller.
std::string c_source(std::uint16_t origin)
{
    std::string source = "/* Адреса движка Korvel для компоновщика SDCC и обёртки точек входа, берущих третий\n"
                         "   аргумент: SDCC кладёт его на стек, обёртка снимает его в B. */\n"
                         "#include \"korvel_engine.h\"\n\n"
                         "static void korvel_symbols(void) __naked\n{\n    __asm\n";
    for (const EngineSymbol& symbol : symbols)
        if ((symbol.kind == SymbolKind::entry && !symbol.takes_third()) || symbol.kind == SymbolKind::variable)
            source += '_' + full_name(symbol) + " == " + std::to_string(value_of(symbol, origin)) + '\n';
    source += "    __endasm;\n}\n";
    for (const EngineSymbol& entry : symbols) {
        if (!entry.takes_third())
            continue;
        source += '\n' + c_prototype(entry) + " __naked\n{\n";
        for (const CParameter& parameter : entry.c_parameters)
            source += "    (void)" + std::string(parameter.name) + ";\n";
        source += "    __asm\n"
                  "    pop de\n"
                  "    dec sp\n"
                  "    pop bc\n"
                  "    push de\n"
                  "    jp " + std::to_string(value_of(entry, origin)) + "\n"
                  "    __endasm;\n}\n";
    }
    return source;
}

}  // namespace

std::vector<EngineSymbolFile> engine_symbol_files(std::string_view syntax, std::uint16_t origin)
{
    if (syntax == "c")
        return {{"korvel_engine.h", c_header(origin)}, {"korvel_engine.c", c_source(origin)}};
    for (const AsmSpelling& spelling : asm_spellings)
        if (spelling.syntax == syntax)
            return {{spelling.file, assembler_symbols(spelling, origin)}};
    return {};
}

}  // namespace korvel
