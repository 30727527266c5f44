// Arbitrary bytes as a maze's map for the reader. A refusal is a Failure; an accepted map keeps
// its own promises: a size of 1 to 64 squares a side, a floor or a wall of one of the faces for
// every square, the start on a floor square facing a side, and the same map again when it is
// written back as a map file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "scene/maze_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvel;
    MazeMap map;
    try {
        map = parse_maze_map(std::string_view(reinterpret_cast<const char*>(data), size), "map.txt");
    } catch (const Failure&) {
        return 0;
    }
    if (map.width < 1 || map.width > max_map_side || map.height < 1 || map.height > max_map_side
        || map.faces.size() != std::size_t(map.width * map.height))
        std::abort();
    if (!map.contains(map.start.square) || map.wall(map.start.square) || is_diagonal(map.start.facing))
        std::abort();
    std::string text;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const int face = map.face({x, y});
            if (face < floor_face || face > last_face)
                std::abort();
            const char square = face == floor_face ? '.' : face == main_face ? '#' : face_letter(face);
            text += MapSquare{x, y} == map.start.square ? "^>v<"[int(map.start.facing) / 2] : square;
        }
        text += '\n';
    }
    const MazeMap again = parse_maze_map(text, "again.txt");
    if (again.width != map.width || again.height != map.height || again.faces != map.faces
        || again.start != map.start)
        std::abort();
    return 0;
}
