#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace korvel {

// korvel-cli --watch: runs the line with `run` (which answers whether it succeeded), then again after
// each burst of changes to `files`, until SIGINT or SIGTERM; reports each run on `errors`; answers 0.
int watch_line(const std::vector<std::filesystem::path>& files, const std::function<bool()>& run,
               std::FILE* errors);

}  // namespace korvel
