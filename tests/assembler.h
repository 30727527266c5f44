#pragma once

#include <QStringList>

#include <filesystem>
#include <map>
#include <string>

namespace korvel::fixture {

// Runs a tool in a folder and waits for it; a tool that fails fails the test with its own words.
// Answers what it printed on both streams.
std::string run_tool(const QString& program, const QStringList& arguments, const std::filesystem::path& folder);

// What pasmo makes of a listing, as a game's build would: the bytes, assembled from address 0,
// and the address of every label.
struct Assembled {
    std::string bytes;
    std::map<std::string, long> labels;
};
Assembled pasmo_assembled(const std::filesystem::path& listing);

// The size of the binary pasmo makes of a listing.
std::size_t assembled_size(const std::filesystem::path& listing);

// The number in a listing's closing line "; всего: N байт".
long long declared_total(const std::string& listing);

}  // namespace korvel::fixture
