/*
 * Builds the engine block for a game, writes it with its symbol files and its maps into one
 * folder, and phrases the block's layout as a sentence. write_engine first builds the block, reads
 * and checks every map and makes the symbol texts, and only then creates the folder and saves
 * files, so a Failure in any of those steps comes before anything is written. Maps are keyed by
 * their output name in a std::map, so they are saved in name order.
 */
#include "cli/engine_command.h"

#include <map>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "scene/maze_inputs.h"
#include "scene/maze_map.h"
#include "zx/engine_layout.h"
#include "zx/engine_map.h"
#include "zx/engine_symbols.h"

namespace korvel {

namespace {

std::string_view as_text(const std::vector<std::uint8_t>& bytes)
{
    // A view over the vector's bytes, not a copy; it is valid only while the vector lives.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each map's bytes by the name of its file in the folder; a map with a wall of a face the sources
// have no listings of is refused.
std::map<std::string, std::vector<std::uint8_t>> read_engine_maps(const std::vector<std::filesystem::path>& maps,
                                                                  const FrameSources& sources)
{
    // The faces the sources hold listings for; check_map_faces refuses a map with a wall of any
    // other face.
    std::vector<int> faces;
    for (const FaceListings& face : sources.other_faces)
        faces.push_back(face.face);
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::map<std::string, std::filesystem::path> named;
    for (const std::filesystem::path& path : maps) {
        const MazeMap map = read_maze_map(path);
        check_map_faces(map, path, faces);
        // Only the stem counts, so "one.txt" in one folder and "one.dat" in another both become
        // "one.map" and the second is refused.
        const std::string name = path.stem().string() + ".map";
        if (const auto [first, added] = named.emplace(name, path); !added)
            throw Failure(Text::tr("Карты «%1» и «%2» легли бы в один файл «%3».")
                              .arg(display_name(first->second), display_name(path),
                                   QString::fromStdString(name)));
        files[name] = engine_map(map);
    }
    return files;
}

}  // namespace

EngineBlock write_engine(const FrameSources& sources, FrameRules rules, EnginePlacement placement,
                         std::string_view syntax, const std::vector<std::filesystem::path>& maps,
                         const std::filesystem::path& listing, const std::filesystem::path& folder)
{
    const EngineBlock block = engine_block(sources, rules, placement, listing);
    const std::map<std::string, std::vector<std::uint8_t>> map_files = read_engine_maps(maps, sources);
    // The C symbols are always made; a second set is added only for another syntax, so "c" does
    // not produce its files twice.
    std::vector<EngineSymbolFile> symbols = engine_symbol_files("c", block.places.origin);
    if (syntax != "c")
        for (EngineSymbolFile& file : engine_symbol_files(syntax, block.places.origin))
            symbols.push_back(std::move(file));

    std::error_code error;
    // The error_code overload reports failure instead of throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw Failure(Text::tr("Не удалось создать папку «%1»: %2.")
                          .arg(display_name(folder), QString::fromStdString(error.message())));
    save_file(folder / "korvel_engine.bin", as_text(block.bytes));
    for (const EngineSymbolFile& file : symbols)
        save_file(folder / file.name, file.text);
    for (const auto& [name, bytes] : map_files)
        save_file(folder / name, as_text(bytes));
    return block;
}

QString engine_sizes(const EngineBlock& block)
{
    const std::uint32_t buffer = block.build.buffer_address();
    // The room from engine_lowest_address up to the frame buffer.
    const std::uint32_t below = buffer - engine_lowest_address;
    // When the engine starts below the buffer it is taken to lie in that room, so its size is
    // subtracted: buffer 50000, lowest 24000, a 4000-byte block at 30000 leaves 26000 - 4000 =
    // 22000 free.
    const std::uint32_t free_below = block.places.origin < buffer ? below - std::uint32_t(block.bytes.size()) : below;
    return Text::tr("Движок от адреса %1 до %2: таблице входов %3 байт, таблицам кадров %4, коду %5, рабочим "
                    "таблицам %6; буфер кадра, %7 байт, от адреса %8; ниже буфера от адреса %9 свободно %10 байт.")
        .arg(block.places.origin)
        .arg(block.end() - 1)
        .arg(engine_layout::table_size)
        .arg(block.tables_size)
        .arg(block.code_size)
        .arg(block.workspace_size)
        .arg(block.build.buffer_size())
        .arg(buffer)
        .arg(engine_lowest_address)
        .arg(free_below);
}

}  // namespace korvel
