#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/output_file.h"
#include "sprite/sprite_block.h"

namespace korvel {

// One listing being written by one command: the blocks of its views in order, then the closing
// line with the bytes they declare. Until finish() the file of that name keeps its previous
// contents; a writer dropped unfinished (a command that failed) leaves it so.
class ListingWriter {
public:
    explicit ListingWriter(const std::filesystem::path& path);
    // A listing written into memory: the lines are appended to text as they come.
    explicit ListingWriter(std::string& text);

    // Appends the block as Windows-1251 lines with CR LF ends and counts its bytes; a block
    // without entries writes nothing.
    void put_block(const SpriteBlock& block);
    // The closing line "; всего: N байт"; then the file replaces the one of its name.
    void finish();

    // The bytes the blocks written so far assemble to; wide, so that no number of views can wrap it.
    std::int64_t byte_total() const { return byte_total_; }

private:
    void write(std::string_view bytes);

    OutputFile file_;
    std::string* text_ = nullptr;
    std::int64_t byte_total_ = 0;
};

}  // namespace korvel
