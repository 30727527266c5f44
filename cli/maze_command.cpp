#include "cli/maze_command.h"

#include "cli/scene_command.h"
#include "common/output_file.h"
#include "zx/loader_tape.h"
#include "zx/maze_block.h"

namespace korvel {

std::vector<Warning> write_spectrum_maze(const std::filesystem::path& listing, const std::filesystem::path& file,
                                         SpectrumFormat format, const SceneRequest& request, Mirror mirror,
                                         const std::filesystem::path& work_dir)
{
    const MazeInput input = read_maze_input(listing, request, work_dir);
    const std::vector<std::uint8_t> block =
        maze_block(input.sources(mirror), input.map, input.standpoint, request.edges, listing);
    const std::vector<std::uint8_t> bytes = spectrum_file(format, block, tape_name(file.stem().string()));
    save_file(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return input.count_warnings();
}

}  // namespace korvel
