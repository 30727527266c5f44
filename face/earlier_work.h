#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "face/face_assembly.h"
#include "face/face_set_key.h"

namespace korvel {

// What the face model may keep from its earlier assemblies. Every view of a command assembles the
// same face again: while the point file's bytes and the scales stay the same, the scaled points
// already hold what reading and scaling the file would give, and a face set whose key is the one
// wanted already holds its entries. Switched off, it keeps nothing and every assembly works from
// the file alone.
class EarlierWork {
public:
    // What the scaled points were worked out from, besides the file's bytes: what the reader found
    // in them and the two scales.
    struct Scaled {
        std::int32_t records = 0;
        bool has_points = false;
        FaceScales scales;
    };

    // Switches keeping on or off; either way the scaled points noted so far are forgotten.
    void keep(bool keep);

    // What the scaled points came from, when these bytes are the file they came from; null when
    // they are another file, or when nothing is kept.
    const Scaled* scaled_from(std::string_view bytes) const;
    // Notes that the scaled points came from these bytes, as scaled says; nothing when not keeping.
    void note_scaled(std::string_view bytes, const Scaled& scaled);
    // The scaled points are being worked out again.
    void forget_scaled() { scaled_valid_ = false; }

    // Whether a set built as `built` says may stay as it is for `wanted`.
    bool keeps(const std::optional<FaceSetKey>& built, const FaceSetKey& wanted) const
    {
        return keep_ && built == wanted;
    }
    // Whether a straight set built as `built` says may have its side face moved to become `wanted`.
    bool keeps_but_for_side(const std::optional<FaceSetKey>& built, const FaceSetKey& wanted) const
    {
        return keep_ && built && built->same_but_for_side(wanted);
    }

private:
    bool keep_ = true;
    bool scaled_valid_ = false;
    // Kept, not freed, when forgotten: its storage serves the next file without growing.
    std::string scaled_bytes_;
    Scaled scaled_;
};

}  // namespace korvel
