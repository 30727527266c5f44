#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "listing/listing.h"

namespace korvel {

// The viewer prints a name in the bottom text line: at most 32 characters of it.
inline constexpr std::size_t viewer_name_length = 32;

// The bytes of the code block that shows the listing's views on a Spectrum: the viewer
// (zx/viewer.asm, built for the listing's count bytes or count words), its index of the views,
// their names and the listing's assembled bytes, to be loaded at code_block_address and started
// there. A listing without views, or one whose block would not fit the code_block_room bytes, is a
// Failure naming the listing's file (listing_path).
std::vector<std::uint8_t> viewer_block(const Listing& listing, const std::filesystem::path& listing_path);

// The name as the viewer prints it: its first viewer_name_length characters.
std::string viewer_printed_name(const std::string& name);

}  // namespace korvel
