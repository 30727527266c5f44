#pragma once

#include <array>

#include "common/controls.h"

namespace korvel {

// The faces of a block that a face set can hold.
enum class FaceKind { front, side, top, bottom };

struct FaceKindControl {
    FaceKind kind;
    CheckBoxId box;    // the check box that ticks it
    const char* word;  // its name on the command line
};

// The face kinds in the order a face set holds them.
inline constexpr std::array<FaceKindControl, 4> face_kinds = {{
    {FaceKind::front, CheckBox10, "front"},
    {FaceKind::side, CheckBox7, "side"},
    {FaceKind::top, CheckBox11, "top"},
    {FaceKind::bottom, CheckBox12, "bottom"},
}};

// Which kinds are ticked, in the order of face_kinds.
using TickedKinds = std::array<bool, face_kinds.size()>;

// The kinds whose check boxes the controls tick.
inline TickedKinds ticked_kinds(const Controls& controls)
{
    TickedKinds ticked{};
    for (std::size_t i = 0; i < face_kinds.size(); ++i)
        ticked[i] = controls.checked(face_kinds[i].box);
    return ticked;
}

}  // namespace korvel
