/*
 * Records what the scaled points and each face set were last worked out from, and answers a match
 * only while enabled.
 */
#include "face/face_set_cache.h"

namespace korvel {

void FaceSetCache::set_enabled(bool enabled)
{
    enabled_ = enabled;
    // Switching either way drops every record, so nothing noted before disabling answers after
    // re-enabling.
    forget_scaled();
    forget_sets();
}

std::optional<std::int32_t> FaceSetCache::records_of(std::string_view bytes) const
{
    if (enabled_ && scaled_.valid && scaled_.bytes == bytes)
        return scaled_.records;
    return std::nullopt;
}

bool FaceSetCache::scaled_with(double scale_x, double scale_y) const
{
    // It checks no bytes, so it says nothing of which file was scaled.
    return enabled_ && scaled_.valid && scaled_.scale_x == scale_x && scaled_.scale_y == scale_y;
}

void FaceSetCache::note_scaled(std::string_view bytes, std::int32_t records, double scale_x, double scale_y)
{
    if (!enabled_)
        return;
    scaled_.bytes.assign(bytes);
    scaled_.records = records;
    scaled_.scale_x = scale_x;
    scaled_.scale_y = scale_y;
    scaled_.valid = true;
}

void FaceSetCache::forget_sets()
{
    straight_.reset();
    diagonal_.reset();
}

}  // namespace korvel
