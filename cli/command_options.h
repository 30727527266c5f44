#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "scene/maze_inputs.h"

namespace korvel {

// The values of the options that go with commands, read from the line: the files by their full
// paths in the working folder, empty where the line does not give the option.
struct CommandOptions {
    std::filesystem::path views{};  // --views: a folder
    std::filesystem::path sheet{};
    Mirror mirror = Mirror::none;
    std::filesystem::path map{};
    std::filesystem::path diagonal_set{};
    std::vector<WallRequest> walls{};
    std::optional<MapSquare> at{};
    std::optional<Facing> facing{};
    Edges edges = Edges::replace;
    Cover cover = Cover::outline;
    std::filesystem::path frame{};
    std::vector<std::filesystem::path> maps{};  // every --map, for engine
    std::optional<std::uint32_t> origin{};
    std::optional<std::uint32_t> buffer{};

    FrameRules frame_rules() const { return {.edges = edges, .cover = cover}; }

    MazeRequest maze_request() const
    {
        return {.map = map, .diagonal_set = diagonal_set, .at = at, .facing = facing, .mirror = mirror, .walls = walls};
    }
};

}  // namespace korvel
