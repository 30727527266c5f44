#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "face/face_set_key.h"
#include "face/type_point.h"
#include "projection/face_runs.h"

namespace korvel {

// The runs of the face sets a pass projects, worked out once for each set and reused by every
// view of that set. The straight pass goes from one side wall to the other and back on every
// level, so the last two sets are kept.
class RunsCache {
public:
    explicit RunsCache(FaceRuns::Cut cut) : cut_(cut) {}

    // The runs of entries 1 to count of the table, whose entries the key names when there is one.
    // They stay valid until the next call.
    const FaceRuns& runs_of(const PointTable& table, std::int32_t count, const std::optional<FaceSetKey>& key);

private:
    static constexpr std::int32_t small_set = 64;

    const FaceRuns::Cut cut_;
    std::vector<std::pair<FaceSetKey, FaceRuns>> keyed_;
    std::optional<FaceRuns> unkeyed_;
    PointTable small_entries_;
    std::optional<FaceRuns> small_;
};

}  // namespace korvel
