#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "face/type_point.h"

namespace korvel {

inline constexpr std::string_view point_file_name = "original.txt";

// Reads the point file into entries 1 to n of the table and answers n, at least 1: the reader
// of a Pascal text file, character for character. A line starts with its kind character; x, y
// and z follow, each after any run of characters of code 32 or less (so across line ends), a
// number missing at the end of the file being 0; the rest of the line is skipped. Byte 26 ends
// the file. Blank lines at the end add one record whose kind is the first blank line's CR or LF.
// A token that is no 32-bit integer ends the read with a Failure once its line is skipped; the
// records read so far, the faulty one too, stay in the table.
std::int32_t read_point_file(const std::filesystem::path& path, PointTable& table);

// The two halves of read_point_file. The bytes go to the start of buffer, which only ever grows:
// a caller that reads the file for every view hands the same buffer each time, so that those reads
// allocate nothing. The path of the records is only named in messages.
std::string_view read_point_bytes(const std::filesystem::path& path, std::string& buffer);
std::int32_t read_point_records(std::string_view bytes, const std::filesystem::path& path, PointTable& table);

// The most records these bytes can hold: every record but the last ends a line.
std::size_t most_records(std::string_view bytes);

// Appends one line of the point file: kind, x, y and z separated by blanks, then CR LF.
void append_point_line(std::string& out, const type_point& point);

}  // namespace korvel
