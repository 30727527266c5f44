/*
 * Writes one listing through a style object. The constructor opens the style's files and writes
 * its opening text, put_block appends each view's block and records where its bytes start, and
 * finish writes the closing text and commits the files. A writer built on a string keeps only the
 * first part of each text and opens no file.
 */
#include "sprite/listing_writer.h"

#include <QString>

namespace korvel {

ListingWriter::ListingWriter(const std::filesystem::path& listing, const ListingStyle& style, CountWidth counts)
    : style_(&style), counts_(counts), stem_(listing.stem().string())
{
    // The first named file is always opened; the second only when the style names two.
    const std::vector<std::filesystem::path> files = style.files(listing);
    first_.create(files[0]);
    if (files.size() > 1)
        second_.create(files[1]);
    StyleText text;
    style_->start(text, stem_);
    write(text);
}

ListingWriter::ListingWriter(std::string& text) : memory_(&text) {}

void ListingWriter::write(const StyleText& text)
{
    if (memory_) {
        memory_->append(text.first);
        return;
    }
    first_.write(text.first);
    if (!text.second.empty())
        second_.write(text.second);
}

void ListingWriter::put_block(const ListingView& view)
{
    if (view.entries.empty())
        return;
    // A view's offset is the byte total before it: blocks of 10 and 20 bytes sit at 0 and 10, and
    // the total becomes 30.
    const PlacedView& place = views_.emplace_back(PlacedView{view.name, byte_total_, assembled_size(view, counts_)});
    StyleText text;
    style_->put_view(text, view, place, counts_);
    write(text);
    byte_total_ += place.size;
    if (stored_count(view.count(), counts_) != view.count())
        warnings_.push_back(count_overflow_warning(QString::fromStdString(view.name), view.count()));
}

void ListingWriter::finish()
{
    StyleText text;
    style_->finish(text, stem_, views_, byte_total_);
    write(text);
    if (memory_)
        return;
    // Committing both together keeps a header and its source, or bytes and their offsets, from
    // being replaced one without the other.
    if (second_.is_open())
        commit_together({&first_, &second_});
    else
        first_.commit();
}

}  // namespace korvel
