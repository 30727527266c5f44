/*
 * Composes one maze frame from the ground's map and standpoint under the given edge and cover
 * rules, then saves it as a PNG.
 */
#include "cli/scene_command.h"

#include "cli/png_file.h"
#include "listing/screen_image.h"

namespace korvel {

void save_scene_frame(const FrameSources& sources, const MazeGround& ground, FrameRules rules,
                      const std::filesystem::path& frame)
{
    save_png(screen_image(compose_frame(sources, ground.map, ground.standpoint, rules.edges, rules.cover)), frame);
}

}  // namespace korvel
