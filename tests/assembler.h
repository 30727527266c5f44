#pragma once

#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvel::fixture {

// Runs a tool in a folder and waits for it; a tool that fails fails the test with its own words.
// Answers what it printed on both streams.
std::string run_tool(const QString& program, const QStringList& arguments, const std::filesystem::path& folder);

// What pasmo made of a source: the binary and the address of every label.
struct Assembly {
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::uint16_t> labels;
};

// Assembles a source (a listing, or a program that INCLUDEs one) with pasmo, as a game's build
// would, or fails the test with pasmo's own words.
Assembly assemble(const std::filesystem::path& source);

// The size of the binary pasmo makes of a listing.
std::size_t assembled_size(const std::filesystem::path& listing);

// The number in a listing's closing line "; всего: N байт".
long long declared_total(const std::string& listing);

}  // namespace korvel::fixture
