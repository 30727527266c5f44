#include "zx/walk_engine.h"

#include "zx/engine_map.h"

namespace korvel {

WalkEngine walk_engine(const FrameSources& sources, const FrameBuild& build, const MazeMap& map, FrameRules rules,
                       std::uint16_t origin, std::uint16_t code_end)
{
    WalkEngine walk{.places = {.origin = origin,
                               .code = std::uint16_t(code_end - engine_code_size(build)),
                               .buffer_page = std::uint8_t(build.buffer_address() / 256)},
                    .tables = {},
                    .map = engine_map(map),
                    .code = {}};
    const std::uint16_t map_at = walk.map_address();
    const TablesMoving moving{.load = std::uint16_t(map_at - engine_copy_size()),
                              .runtime = 0x5C00,
                              .room = engine_copy_size()};
    walk.tables =
        fitting_frame_tables(sources, build, rules.edges, rules.cover, walk.tables_address(), map_at, moving);
    const FrameWorkspace workspace =
        frame_workspace(walk.tables, walk.tables_address() + walk.tables.bytes.size(), map_at, engine_copy_size());
    walk.places.copy = workspace.copy_at;
    walk.places.reverse_page = workspace.reverse_page;
    walk.code = engine_code(build, walk.places);
    walk.code.code[walk.code.moved_size] = std::uint8_t(workspace.moved_size & 0xFF);
    walk.code.code[walk.code.moved_size + 1] = std::uint8_t(workspace.moved_size >> 8);
    return walk;
}

}  // namespace korvel
