#pragma once

#include <filesystem>
#include <string>

namespace korvel::fixture {

// Assembles a listing with pasmo, as a game's build would. Answers the size of the binary it
// produced, or fails the test with pasmo's own words.
std::size_t assembled_size(const std::filesystem::path& listing);

// The number in a listing's closing line "; всего: N байт".
long long declared_total(const std::string& listing);

}  // namespace korvel::fixture
