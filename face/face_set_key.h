#pragma once

#include <cstdint>

#include "face/face_assembly.h"
#include "face/face_kind.h"

namespace korvel {

// What a face set is built from, besides the scaled points themselves.
struct FaceSetInputs {
    std::int32_t records = 0;
    FaceBounds bounds;
    double aspect = 0;
    TickedKinds kinds{};
    std::uint8_t side_select = 0;
    bool operator==(const FaceSetInputs&) const = default;
};

// What the entries of a built face set came from: which scaled points, and the inputs of the set.
// Two sets with equal keys hold the same entries, so whatever was worked out from one holds for
// the other.
struct FaceSetKey {
    std::uint64_t scaled_points = 0;  // numbers the contents of the scaled points; new when they change
    FaceSetInputs inputs;
    bool operator==(const FaceSetKey&) const = default;

    // Whether the two sets are the same but perhaps for side_select, so that at most their side
    // faces stand on different walls.
    bool same_but_for_side(const FaceSetKey& other) const
    {
        FaceSetKey same_side = other;
        same_side.inputs.side_select = inputs.side_select;
        return *this == same_side;
    }
};

}  // namespace korvel
