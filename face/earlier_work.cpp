/*
 * Holds one note of the bytes behind the scaled points, answered only while keeping is on.
 */
#include "face/earlier_work.h"

namespace korvel {

void EarlierWork::keep(bool keep)
{
    keep_ = keep;
    // Otherwise a note made before switching off would answer again once keeping is back on.
    forget_scaled();
}

const EarlierWork::Scaled* EarlierWork::scaled_from(std::string_view bytes) const
{
    return keep_ && scaled_valid_ && scaled_bytes_ == bytes ? &scaled_ : nullptr;
}

void EarlierWork::note_scaled(std::string_view bytes, const Scaled& scaled)
{
    if (!keep_)
        return;
    scaled_bytes_.assign(bytes);
    scaled_ = scaled;
    scaled_valid_ = true;
}

}  // namespace korvel
