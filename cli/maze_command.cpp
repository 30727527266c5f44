/*
 * Builds the maze walk's Spectrum program from the frame sources, the ground's map and standpoint,
 * and the frame rules. It then encodes the program as tape or snapshot bytes in the format the
 * output file's extension picks, and saves them to that file.
 */
#include "cli/maze_command.h"

#include "cli/spectrum_command.h"
#include "common/output_file.h"
#include "zx/loader_tape.h"
#include "zx/maze_block.h"

namespace korvel {

void write_spectrum_maze(const FrameSources& sources, const MazeGround& ground, FrameRules rules,
                         const std::filesystem::path& listing, const std::filesystem::path& file)
{
    const SpectrumProgram walk = maze_blocks(sources, ground.map, ground.standpoint, rules, listing);
    const std::vector<std::uint8_t> bytes =
        spectrum_file(spectrum_output_format(file), walk, tape_name(file.stem().string()));
    save_file(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace korvel
