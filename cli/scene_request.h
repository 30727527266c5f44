#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "scene/frame_plan.h"
#include "scene/maze_map.h"

namespace korvel {

// What --map, --diagonal-set, --at, --facing, --edges and --frame ask of a maze's commands; the
// paths as given, possibly relative to the working folder.
struct SceneRequest {
    QString map_file;
    QString diagonal_set;  // the diagonal listing; empty without it
    std::optional<MapSquare> at;
    std::optional<Facing> facing;
    Edges edges = Edges::replace;
    QString frame_file;  // the scene command's PNG
    // The options of these the line gives ("--map", …), in the help's order: a line that gives
    // one has to have a command that takes it.
    QStringList given;
};

}  // namespace korvel
