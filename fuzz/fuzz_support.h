#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// A listing must keep its own promises: every line ends in CR LF, each block is a name, a count
// line and that many entry lines, then an empty line, and the bytes the DEFB lines declare (one
// per comma-separated value) add up to the byte total.
inline void check_listing(const std::string& text, long long byte_total)
{
    std::istringstream lines(text);
    std::string line;
    long long declared = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.back() != '\r')
            std::abort();
        line.pop_back();
        if (line.rfind("; ", 0) == 0)
            break;  // the total line
        if (!std::getline(lines, line) || line.rfind("DEFB ", 0) != 0)
            std::abort();
        const long long count = std::stoll(line.substr(5));
        declared += 1;
        if (count < 1)
            std::abort();
        for (long long i = 0; i < count; ++i) {
            if (!std::getline(lines, line) || line.rfind("DEFB ", 0) != 0 || line.find(' ', 5) == std::string::npos)
                std::abort();
            declared += 1 + std::count(line.begin(), line.end(), ',');
        }
        if (!std::getline(lines, line) || line != "\r")
            std::abort();
    }
    if (declared != byte_total)
        std::abort();
}

}  // namespace korvel::fuzzing
