#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_file.h"
#include "common/warning.h"
#include "sprite/listing_style.h"
#include "sprite/sprite_block.h"

namespace korvel {

// One listing being written by one command: the blocks of its views in order, then the closing
// line with the bytes they declare, spelled in the listing's style. Until finish() the files of
// the listing keep their previous contents; a writer dropped unfinished (a command that failed)
// leaves them so, both files of a style that writes two.
class ListingWriter {
public:
    // The listing that the classic style writes to `listing`; listing_files() names the files
    // of the other styles.
    explicit ListingWriter(const std::filesystem::path& listing, const ListingFormat& format = {});
    // The classic listing written into memory: its lines are appended to text as they come.
    explicit ListingWriter(std::string& text);

    // Appends the block and counts its bytes; a block without entries writes nothing. The
    // assembler styles write Windows-1251 lines with CR LF ends, the C style UTF-8 with LF.
    void put_block(const SpriteBlock& block);
    // The closing line "; всего: N байт" in the style's comment form, and what a style writes
    // once it knows every view; then the files replace those of their names.
    void finish();

    // The bytes the blocks written so far assemble to; wide, so that no number of views can wrap it.
    std::int64_t byte_total() const { return byte_total_; }
    // One for each block written whose count does not fit its byte, in listing order.
    const std::vector<Warning>& warnings() const { return warnings_; }

private:
    struct View {
        std::string name;
        std::int64_t offset = 0;  // of its count byte in the assembled bytes
        std::int64_t size = 0;
    };

    // Into the listing's file, or its text in memory.
    void write(std::string_view bytes);
    void put_assembler_block(const SpriteBlock& block);
    void put_c_block(const SpriteBlock& block);
    void put_bin_block(const SpriteBlock& block);
    void finish_c();
    void finish_bin();

    ListingFormat format_;
    std::string stem_;
    OutputFile file_;
    std::string* text_ = nullptr;
    OutputFile companion_;  // the header of c, the offsets of bin
    std::vector<View> views_;
    std::int64_t byte_total_ = 0;
    std::vector<Warning> warnings_;
};

}  // namespace korvel
