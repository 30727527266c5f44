#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "zx/code_block.h"

namespace korvel {

// The files a Spectrum emulator (or a tape player or SD interface for the machine itself) loads
// the viewer from: tapes that LOAD "" starts, and 48K snapshots that start it at once.
enum class SpectrumFormat { tap, tzx, z80, sna, szx };

// The format a file's extension names, in either case; none for any other extension.
std::optional<SpectrumFormat> spectrum_format(const std::filesystem::path& file);

// The extensions spectrum_format knows, separated by commas: ".tap, .tzx, .z80, .sna, .szx".
QString spectrum_extensions();

// The file's bytes, written by libspectrum, for a program (zx/code_block.h, its blocks within the
// code_block_room bytes):
// - a tape: the blocks of program_tape (zx/loader_tape.h), named tape_name;
// - a snapshot of a 48K Spectrum about to run the program: each block in memory at its address,
//   the screen cleared (bitmap 0, attributes 56) and the border white, PC at the program's start and
//   SP at code_block_address, interrupt mode 1 with both interrupt flip-flops clear.
// A failure inside libspectrum is a Failure with libspectrum's own words.
std::vector<std::uint8_t> spectrum_file(SpectrumFormat format, const SpectrumProgram& program,
                                        std::string_view tape_name);

}  // namespace korvel
