#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace korvel {

// korvel-cli --watch: runs the line, then once for each burst of changes to the contents of
// `files` (an editor's save by renaming included), until SIGINT or SIGTERM; answers 0. `run` runs
// the line once from a fresh state and answers whether it succeeded, its failure already printed;
// after each run a line on `errors` gives the time and the outcome.
int watch_line(const std::vector<std::filesystem::path>& files, const std::function<bool()>& run,
               std::FILE* errors);

}  // namespace korvel
