#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/progress.h"

namespace korvel::fuzzing {

// A private working folder for one fuzzing process, under the system's temporary folder.
inline std::filesystem::path make_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// The fuzzers run the commands without a progress window.
class NoProgress : public Progress {
public:
    void set_minimum(int) override {}
    void set_maximum(int) override {}
    void set_position(int) override {}
    int position() const override { return 0; }
    void show() override {}
    void close() override {}
};

}  // namespace korvel::fuzzing
