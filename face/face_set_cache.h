#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "face/face_assembly.h"

namespace korvel {

// What the face model's tables were last worked out from. Every view of a command assembles the
// same face again; with this record the assembly parses and scales the point file once while its
// bytes and the scales stay the same, and builds each face set once while the inputs of that set
// stay the same. Disabled, it remembers nothing and every assembly works from the file alone.
class FaceSetCache {
public:
    // What a face set is built from, besides the scaled points themselves.
    struct SetInputs {
        std::int32_t records = 0;
        FaceBounds bounds;
        double aspect = 0;
        TickedKinds kinds{};
        std::uint8_t side_select = 0;
        bool operator==(const SetInputs&) const = default;
    };

    void set_enabled(bool enabled);

    // The number of records in these bytes, when they are the file the scaled points came from.
    std::optional<std::int32_t> records_of(std::string_view bytes) const;
    // Whether the scaled points came from the remembered file with these scales.
    bool scaled_with(double scale_x, double scale_y) const;
    void note_scaled(std::string_view bytes, std::int32_t records, double scale_x, double scale_y);
    // The scaled points are being worked out again.
    void forget_scaled() { scaled_.valid = false; }

    bool straight_built_from(const SetInputs& inputs) const { return enabled_ && straight_ == inputs; }
    // Whether the straight set was built from these inputs but for side_select: only its side
    // face stands on the other wall.
    bool straight_built_but_side(const SetInputs& inputs) const
    {
        return enabled_ && straight_ && straight_->records == inputs.records && straight_->bounds == inputs.bounds
            && straight_->aspect == inputs.aspect && straight_->kinds == inputs.kinds;
    }
    bool diagonal_built_from(const SetInputs& inputs) const { return enabled_ && diagonal_ == inputs; }
    void note_straight(const SetInputs& inputs) { straight_ = inputs; }
    void note_diagonal(const SetInputs& inputs) { diagonal_ = inputs; }
    // The straight set's table is being overwritten (the reader puts the file's records there).
    void forget_straight() { straight_.reset(); }
    void forget_diagonal() { diagonal_.reset(); }
    // The scaled points changed, so neither set fits them any more.
    void forget_sets();

private:
    // Kept, not reset, when forgotten: the bytes' storage serves the next file without growing.
    struct ScaledFrom {
        bool valid = false;
        std::string bytes;
        std::int32_t records = 0;
        double scale_x = 0;
        double scale_y = 0;
    };

    bool enabled_ = true;
    ScaledFrom scaled_;
    std::optional<SetInputs> straight_;
    std::optional<SetInputs> diagonal_;
};

// What the entries of a built face set came from: which scaled points, and the inputs of the set.
// Two sets with equal keys hold the same entries, so whatever was worked out from one holds for
// the other.
struct FaceSetKey {
    std::uint64_t scaled_points = 0;  // numbers the contents of the scaled points; new when they change
    FaceSetCache::SetInputs inputs;
    bool operator==(const FaceSetKey&) const = default;
};

}  // namespace korvel
