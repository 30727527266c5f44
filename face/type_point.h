#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

// One point of a face: x to the right, y downward, z away from the viewer. Only points of
// kind 'p' are ever drawn.
struct type_point {
    char kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool operator==(const type_point&) const = default;
};

// A point table: entry k of the face sets is element k - 1. Tables grow to what a face needs and
// never shrink, so entries past point_count keep whatever an earlier face left there, and a
// table that was never filled reads as zero-filled.
using PointTable = std::vector<type_point>;

// Makes entries 1 to count readable; new entries are zero-filled.
inline void make_room(PointTable& table, std::size_t count)
{
    if (table.size() < count)
        table.resize(count);
}

// Most entries a point table holds: the file's records, or a face set of all ticked kinds.
constexpr std::int32_t point_capacity = 6'000'000;

}  // namespace korvel
