#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "scene/frame.h"
#include "zx/engine_block.h"

namespace korvel {

// Writes into `folder` (made when missing) the engine for a game: korvel_engine.bin, the symbols of
// its entries and variables for the assembler the listing style `syntax` names, korvel_engine.h
// and korvel_engine.c for SDCC, and each map as NAME.map (NAME its file's name without the
// extension), in the engine's format. A set that does not fit the placement, a map that does not
// read or holds a wall of another face, and two maps of one NAME are Failures, and then nothing is
// written.
// Answers the engine written.
EngineBlock write_engine(const FrameSources& sources, FrameRules rules, EnginePlacement placement,
                         std::string_view syntax, const std::vector<std::filesystem::path>& maps,
                         const std::filesystem::path& listing, const std::filesystem::path& folder);

// The engine's parts and where they lie, and the room left below the buffer above the system
// variables, as one sentence.
QString engine_sizes(const EngineBlock& block);

}  // namespace korvel
