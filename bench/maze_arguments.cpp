/*
 * Turns a maze benchmark's command line into MazeArguments, and wraps a report's main so that an
 * exception ends in a printed message and status 1. The straight listing is read first, then the
 * remaining words are taken once, left to right.
 */
#include "bench/maze_arguments.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace korvel::bench {

MazeArguments maze_arguments(int argc, char** argv)
{
    MazeArguments arguments;
    arguments.straight = read_listing(argv[1]);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mirror-y") == 0)
            arguments.mirror_y = true;
        else if (std::strcmp(argv[i], "--diagonal") == 0 && i + 1 < argc) {
            arguments.diagonal = read_listing(argv[++i]);
            arguments.has_diagonal = true;
        } else if (std::strcmp(argv[i], "--map") == 0 && i + 1 < argc) {
            arguments.map_file = argv[++i];
        } else if (std::strcmp(argv[i], "--cover") == 0 && i + 1 < argc) {
            const std::string_view cover = argv[++i];
            if (cover != "entries" && cover != "outline")
                throw std::invalid_argument("--cover takes entries or outline");
            arguments.cover = cover == "entries" ? Cover::entries : Cover::outline;
        }
    }
    return arguments;
}

int run_report(const char* program, int (*report)(int argc, char** argv), int argc, char** argv)
{
    try {
        return report(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}

}  // namespace korvel::bench
