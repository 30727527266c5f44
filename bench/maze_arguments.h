#pragma once

#include "listing/listing.h"
#include "scene/frame.h"

namespace korvel::bench {

// What the maze benchmarks read from their command line, STRAIGHT [--mirror-y] [--diagonal
// DIAGONAL] [--map MAP] [--cover entries|outline]: the listings, read, the map's file, if given, and
// the cover (outline, the walk's, unless told).
struct MazeArguments {
    Listing straight;
    Listing diagonal;
    bool has_diagonal = false;
    bool mirror_y = false;
    Cover cover = Cover::outline;
    const char* map_file = nullptr;

    // The frame sources over the listings held here.
    FrameSources sources() const { return {&straight, has_diagonal ? &diagonal : nullptr, mirror_y}; }
};

// argv[1] is the straight listing; a listing that does not read, or another cover, throws.
MazeArguments maze_arguments(int argc, char** argv);

// What main returns: the report's status, or 1 after printing "program: what went wrong" when it
// throws (a listing or map that does not read, sets too large for the Spectrum's memory).
int run_report(const char* program, int (*report)(int argc, char** argv), int argc, char** argv);

}  // namespace korvel::bench
