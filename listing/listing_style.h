#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listing/view.h"

namespace korvel {

// What a style adds to its files at one step of writing a listing: to its first file (the
// listing, the C source, the bytes of bin) and to the second of a style that writes two.
struct StyleText {
    std::string first;
    std::string second;
};

// A view written, and where its block stands in the listing's assembled bytes.
struct PlacedView {
    std::string name;
    std::int64_t offset = 0;  // of its count
    std::int64_t size = 0;
};

// How a listing spells its views for the tool that takes it, one object a style. Every style
// carries the same views in the same order with the same bytes; classic is the listing the window
// writes and the reader takes.
class ListingStyle {
public:
    constexpr ListingStyle(const char* word, const char* description) : word(word), description(description) {}
    virtual ~ListingStyle() = default;

    const char* const word;         // as korvel-cli's --syntax takes it
    const char* const description;  // for the help, through Text::tr: what it writes, for which tool

    // The files it writes in place of the classic listing `listing` ("sprites90.txt"): that very
    // file, or two files beside it named after its stem.
    virtual std::vector<std::filesystem::path> files(const std::filesystem::path& listing) const;
    // The text before the first view; stem is the listing's stem ("sprites90").
    virtual void start(StyleText& text, std::string_view stem) const;
    // A view's block, one with entries, standing at `place`.
    virtual void put_view(StyleText& text, const ListingView& view, const PlacedView& place,
                          CountWidth counts) const = 0;
    // What follows the last view: the closing line with the total, and what the style writes once
    // it knows every view.
    virtual void finish(StyleText& text, std::string_view stem, std::span<const PlacedView> views,
                        std::int64_t total) const = 0;
};

// Every style, classic first, in the order the help lists them.
std::span<const ListingStyle* const> listing_styles();
// The listing the window writes and the reader takes.
const ListingStyle& classic_style();
// The style korvel-cli's --syntax names with `word`, or null.
const ListingStyle* find_listing_style(std::string_view word);

}  // namespace korvel
