#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace korvel {

// korvel-cli --watch: runs the line, then runs it again whenever one of `files` changes, until
// SIGINT or SIGTERM; answers the exit status, 0. `run` runs the line once from a fresh state and
// answers whether it succeeded, its failure already printed; after each run a line on `errors`
// gives the time and the outcome.
//
// Editors save by writing a new file and renaming it over the old one, and a watch on a file ends
// with the file it followed; so each file's folder is watched as well, and every event takes the
// files up again. Some 300 ms after the last event of a burst the files are compared with what
// they were when the last run started — existence, size, modification time — and only a
// difference runs the line: a burst gives one run, and the line's own writes, which replace other
// files of the same folders, give none.
int watch_line(const std::vector<std::filesystem::path>& files, const std::function<bool()>& run,
               std::FILE* errors);

}  // namespace korvel
