#include "zx/walk_engine.h"

#include "zx/engine_map.h"

namespace korvel {

namespace {

// The engine's table at `origin` with the tables packed after it, the work tables where they then go.
WalkEngine walk_engine_at(const FrameSources& sources, const FrameBuild& build, const MazeMap& map, FrameRules rules,
                          std::uint16_t origin, std::uint16_t code_end, std::optional<std::size_t> least_hidden)
{
    WalkEngine walk{.places = {.origin = origin,
                               .code = std::uint16_t(code_end - engine_code_size(build)),
                               .buffer_page = std::uint8_t(build.buffer_address() / 256)},
                    .tables = {},
                    .map = engine_map(map),
                    .workspace = {},
                    .code = {}};
    const std::uint16_t map_at = walk.map_address();
    const TablesMoving moving{.load = std::uint16_t(map_at - engine_copy_size()),
                              .runtime = 0x5C00,
                              .room = engine_copy_size()};
    walk.tables = least_hidden ? frame_tables(sources, build, rules.edges, rules.cover, walk.tables_address(),
                                              *least_hidden, moving)
                               : fitting_frame_tables(sources, build, rules.edges, rules.cover,
                                                      walk.tables_address(), map_at, moving);
    walk.workspace =
        frame_workspace(walk.tables, walk.tables_address() + walk.tables.bytes.size(), map_at, engine_copy_size());
    walk.places.copy = walk.workspace.copy_at;
    walk.places.reverse_page = walk.workspace.reverse_page;
    return walk;
}

// Whether the work tables lie right below the code, above the tables.
bool work_tables_high(const WalkEngine& walk)
{
    return walk.workspace.moved_size == 0 &&
           walk.tables_address() + walk.tables.bytes.size() <= std::size_t(walk.workspace.reverse_page) * 256;
}

}  // namespace

WalkEngine walk_engine(const FrameSources& sources, const FrameBuild& build, const MazeMap& map, FrameRules rules,
                       std::uint16_t lowest_origin, std::uint16_t code_end)
{
    WalkEngine walk = walk_engine_at(sources, build, map, rules, lowest_origin, code_end, std::nullopt);
    if (work_tables_high(walk)) {
        // What the tables leave free goes below them: the fewer of their bytes below 8000h, the fewer
        // reads the ULA slows down. The packer writes the same bytes for every address but the
        // addresses in them; should they ever come out larger, the tables stay where they were.
        const std::size_t room = std::size_t(walk.workspace.reverse_page) * 256 -
                                 (walk.tables_address() + walk.tables.bytes.size());
        WalkEngine lifted = walk_engine_at(sources, build, map, rules, std::uint16_t(lowest_origin + room), code_end,
                                           walk.tables.least_hidden);
        if (work_tables_high(lifted))
            walk = std::move(lifted);
    }
    walk.code = engine_code(build, walk.places);
    walk.code.code[walk.code.moved_size] = std::uint8_t(walk.workspace.moved_size & 0xFF);
    walk.code.code[walk.code.moved_size + 1] = std::uint8_t(walk.workspace.moved_size >> 8);
    return walk;
}

}  // namespace korvel
