#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>


namespace korvel::fuzzing {

// A private working folder for one fuzzing process, under the system's temporary folder.
inline std::filesystem::path make_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

}  // namespace korvel::fuzzing
