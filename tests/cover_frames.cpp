#include "tests/cover_frames.h"

#include <utility>

#include "tests/crafted_listing.h"

namespace korvel::fixture {

const MazeMap& cover_map()
{
    static const MazeMap map = parse_maze_map("^", "alone.txt");
    return map;
}

CoverCase blank_cell_hides()
{
    // The near wall's four entries around the cell (5, 5), which it leaves blank; the far wall's
    // entry there shows through it unless the near wall's cover hides it. The far entry at (5, 8)
    // lies outside the near wall.
    CoverCase c{.name = "a blank cell inside a near wall",
                .listing = listing_of({
                    {"S903F0", {{128, 5, 5, solid(0xF0)}, {128, 5, 8, solid(0xF0)}}},
                    {"S902F0",
                     {{128, 4, 5, solid(0x0F)}, {128, 5, 4, solid(0x0F)}, {128, 5, 6, solid(0x0F)},
                      {128, 6, 5, solid(0x0F)}}},
                })};
    for (const Edges edges : {Edges::replace, Edges::or_edges})
        for (const Cover cover : {Cover::entries, Cover::outline}) {
            SpectrumScreen expected = cleared_screen();
            for (const auto& [row, column] : {std::pair{4, 5}, {5, 4}, {5, 6}, {6, 5}})
                put(expected, row, column, solid(0x0F));
            put(expected, 5, 8, solid(0xF0));
            if (cover == Cover::entries)
                put(expected, 5, 5, solid(0xF0));
            c.frames.push_back({edges, cover, expected});
        }
    return c;
}

CoverCase slanted_side()
{
    // The near wall's entries at the corners (column, row) (10, 8), (15, 8) and (10, 11): its cover
    // is the triangle whose slanted side crosses row 9 at column 40/3 and row 10 at 35/3, and meets
    // row 11 at the corner. No entry lies in row 9 or 10, so only the slanted side decides how far
    // along them the cover reaches. The far wall fills rows 8 to 11, columns 10 to 15.
    std::vector<Entry> far;
    for (int row = 8; row <= 11; ++row)
        for (int column = 10; column <= 15; ++column)
            far.push_back({128, row, column, solid(0xFF)});
    CoverCase c{.name = "the hull's slanted side",
                .listing = listing_of({
                    {"S903F0", far},
                    {"S902F0", {{128, 8, 10, solid(0x0F)}, {128, 8, 15, solid(0x0F)}, {128, 11, 10, solid(0x0F)}}},
                })};
    const int last_covered[] = {15, 13, 11, 10};  // rows 8 to 11
    SpectrumScreen expected = cleared_screen();
    for (int row = 8; row <= 11; ++row)
        for (int column = last_covered[row - 8] + 1; column <= 15; ++column)
            put(expected, row, column, solid(0xFF));
    for (const auto& [row, column] : {std::pair{8, 10}, {8, 15}, {11, 10}})
        put(expected, row, column, solid(0x0F));
    c.frames.push_back({Edges::replace, Cover::outline, expected});
    return c;
}

CoverCase mirrored_centre()
{
    // A --reduce-y centre view of two entries, (column, row) (14, 4) and (15, 8), completed by its
    // mirror image (17, 4) and (16, 8). Alone each half covers only its two cells (no cell lies
    // between them on the line); together they cover the quadrilateral, which meets row 4 in
    // columns 14 to 17 and rows 5 to 8 in columns 15 and 16. The far centre view, mirrored too,
    // draws (4, 15) and (4, 16), (6, 15) and (6, 16) under it, and (6, 13) and (6, 18) beside it.
    CoverCase c{.name = "a mirrored centre view",
                .listing = listing_of({
                    {"S903F0", {{128, 4, 15, solid(0x81)}, {128, 6, 15, solid(0xFF)}, {128, 6, 13, solid(0xFF)}}},
                    {"S902F0", {{128, 4, 14, solid(0xC0)}, {128, 8, 15, solid(0x03)}}},
                }),
                .mirror_y = true};
    for (const Cover cover : {Cover::entries, Cover::outline}) {
        SpectrumScreen expected = cleared_screen();
        put(expected, 4, 14, solid(0xC0));
        put(expected, 4, 17, solid(0x03));
        put(expected, 8, 15, solid(0x03));
        put(expected, 8, 16, solid(0xC0));
        put(expected, 6, 13, solid(0xFF));
        put(expected, 6, 18, solid(0xFF));
        if (cover == Cover::entries) {
            put(expected, 4, 15, solid(0x81));
            put(expected, 4, 16, solid(0x81));
            put(expected, 6, 15, solid(0xFF));
            put(expected, 6, 16, solid(0xFF));
        }
        c.frames.push_back({Edges::replace, cover, expected});
    }
    return c;
}

std::vector<CoverCase> drawn_entries_only()
{
    // 258 entries: a byte count draws the first two, (10, 10) and (10, 12), whose cover is row 10
    // from column 10 to 12; a word count draws all, and the 256 entries filling rows 0 to 7 widen the
    // cover to row 9's columns 7 to 18 (its sides from (0, 7) to (10, 10) and from (31, 7) to (12, 10)
    // cross row 9 at 20/3 and 55/3). The far wall's entries at (10, 11) and (9, 11).
    std::vector<Entry> near = {{128, 10, 10, solid(0x0F)}, {128, 10, 12, solid(0x0F)}};
    for (int i = 0; i < 256; ++i)
        near.push_back({128, i / 32, i % 32, solid(0x0F)});
    std::vector<CoverCase> cases;
    for (const auto& [keyword, drawn] : {std::pair<std::string, int>{"DEFB", 2}, {"DEFW", 258}}) {
        SpectrumScreen expected = cleared_screen();
        for (int i = 0; i < drawn; ++i)
            put(expected, near[std::size_t(i)].row, near[std::size_t(i)].column, solid(0x0F));
        if (keyword == "DEFB")
            put(expected, 9, 11, solid(0xF0));
        cases.push_back({.name = "the entries a " + keyword + " count draws",
                         .listing = listing_of({{"S903F0", {{128, 10, 11, solid(0xF0)}, {128, 9, 11, solid(0xF0)}}},
                                                {"S902F0", near}},
                                               keyword),
                         .frames = {{Edges::replace, Cover::outline, expected}}});
    }
    return cases;
}

CoverCase closed_among_neighbours()
{
    // The near centre wall covers rows 4 to 6, columns 5 to 8: entries at its corners and, in row
    // 5, (5, 6) of class 128 and (5, 7) of class 192 beside the blank (5, 5) and (5, 8), as a brick
    // course lies inside a wall. The near left wall covers rows 10 to 12, columns 0 to 2; its entry
    // (11, 0) on the screen's edge has its neighbours on the screen covered. The far wall's entries
    // (0xF0) lie under (5, 5), (5, 6), (5, 7), the corner (4, 5) and (11, 0).
    CoverCase c{.name = "outline entries among covered neighbours",
                .listing = listing_of({
                    {"S903F0",
                     {{128, 5, 5, solid(0xF0)}, {128, 5, 6, solid(0xF0)}, {128, 5, 7, solid(0xF0)},
                      {128, 4, 5, solid(0xF0)}, {128, 11, 0, solid(0xF0)}}},
                    {"S902L1",
                     {{128, 10, 0, solid(0x0F)}, {192, 10, 2, solid(0x0F)}, {128, 11, 0, solid(0x0F)},
                      {128, 12, 0, solid(0x0F)}, {192, 12, 2, solid(0x0F)}}},
                    {"S902F0",
                     {{128, 4, 5, solid(0x0F)}, {192, 4, 8, solid(0x0F)}, {128, 5, 6, solid(0x0F)},
                      {192, 5, 7, solid(0x0F)}, {128, 6, 5, solid(0x0F)}, {192, 6, 8, solid(0x0F)}}},
                })};
    struct Shown {
        int row;
        int column;
        std::uint8_t byte;
    };
    const struct {
        Edges edges;
        Cover cover;
        std::vector<Shown> cells;  // those that differ from the near walls' bytes alone
    } variants[] = {
        {Edges::or_edges, Cover::outline, {{4, 5, 0xFF}}},  // (4, 5) lacks (3, 5); (5, 5) cleared
        {Edges::or_edges, Cover::entries, {{4, 5, 0xFF}, {5, 5, 0xF0}, {5, 6, 0xFF}, {5, 7, 0xFF}, {11, 0, 0xFF}}},
        {Edges::replace, Cover::outline, {}},
    };
    for (const auto& v : variants) {
        SpectrumScreen expected = cleared_screen();
        for (const auto& [row, column] : {std::pair{10, 0}, {10, 2}, {11, 0}, {12, 0}, {12, 2}, {4, 5}, {4, 8},
                                          {5, 6}, {5, 7}, {6, 5}, {6, 8}})
            put(expected, row, column, solid(0x0F));
        for (const Shown& cell : v.cells)
            put(expected, cell.row, cell.column, solid(cell.byte));
        c.frames.push_back({v.edges, v.cover, expected});
    }
    return c;
}

CoverCase first_attribute()
{
    // The near wall's entries (3, 3) in attribute 40 and (3, 6) in 41 cover row 3 from column 3 to 6;
    // the far wall's (3, 4) and (3, 7) are in attribute 7.
    CoverCase c{.name = "attributes",
                .listing = listing_of({
                    {"S903F0", {{128, 3, 4, solid(0xFF), 7}, {128, 3, 7, solid(0xFF), 7}}},
                    {"S902F0", {{128, 3, 3, solid(0x0F), 40}, {192, 3, 6, solid(0x0F), 41}}},
                })};
    for (const Edges edges : {Edges::replace, Edges::or_edges})
        for (const Cover cover : {Cover::entries, Cover::outline}) {
            SpectrumScreen expected = cleared_screen();
            put(expected, 3, 3, solid(0x0F));
            expected[attribute_offset(3, 3)] = 40;
            put(expected, 3, 6, solid(0x0F));
            expected[attribute_offset(3, 6)] = 41;
            put(expected, 3, 7, solid(0xFF));
            expected[attribute_offset(3, 7)] = 7;
            if (cover == Cover::entries) {
                put(expected, 3, 4, solid(0xFF));
                expected[attribute_offset(3, 4)] = 7;
            } else {
                expected[attribute_offset(3, 4)] = 40;
                expected[attribute_offset(3, 5)] = 40;
            }
            c.frames.push_back({edges, cover, expected});
        }
    return c;
}

std::vector<CoverCase> cover_cases()
{
    std::vector<CoverCase> cases = {blank_cell_hides(), slanted_side(), mirrored_centre(),
                                    closed_among_neighbours(), first_attribute()};
    for (CoverCase& c : drawn_entries_only())
        cases.push_back(std::move(c));
    return cases;
}

}  // namespace korvel::fixture
