#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "common/warning.h"
#include "listing/listing_style.h"

namespace korvel {

// One listing being written by one command: the blocks of its views in order, then the closing
// line with the bytes they declare, spelled in the listing's style. Until finish() the files of
// the listing keep their previous contents; a writer dropped unfinished (a command that failed)
// leaves them so, both files of a style that writes two.
class ListingWriter {
public:
    // The listing that the classic style writes to `listing`; ListingStyle::files() names the
    // files of the others.
    explicit ListingWriter(const std::filesystem::path& listing, const ListingStyle& style = classic_style(),
                           CountWidth counts = CountWidth::byte);
    // The classic listing written into memory: its lines are appended to text as they come.
    explicit ListingWriter(std::string& text);

    // Appends the view's block and counts its bytes; a view without entries writes nothing.
    void put_block(const ListingView& view);
    // The closing line and what a style writes once it knows every view; then the files replace
    // those of their names.
    void finish();

    // The bytes the blocks written so far assemble to; wide, so that no number of views can wrap it.
    std::int64_t byte_total() const { return byte_total_; }
    // One for each block written whose count does not fit its width, in listing order.
    const std::vector<Warning>& warnings() const { return warnings_; }

private:
    // The style's text into the listing's files, or the classic text into memory.
    void write(const StyleText& text);

    const ListingStyle* style_ = &classic_style();
    CountWidth counts_ = CountWidth::byte;
    std::string stem_;
    OutputFile first_;
    OutputFile second_;  // the header of c, the offsets of bin
    std::string* memory_ = nullptr;
    std::vector<PlacedView> views_;
    std::int64_t byte_total_ = 0;
    std::vector<Warning> warnings_;
};

}  // namespace korvel
