#pragma once

#include <cstdint>
#include <string>

#include "common/extended.h"
#include "projection/view_projection.h"

namespace korvel {

// levels_deep rows of 2 * levels_wide + 1 blocks: the views of one sweep over the grid.
std::int64_t grid_positions(const PassSettings& pass);

// Where one view's block stands, and the colour its dots take on the preview.
struct ViewPlace {
    double shift_x = 0;
    Extended base_depth = 0;
    std::int32_t colour = 0;
};

// A pass's grid of blocks, view by view in the order the listing holds them: each view's name,
// its place and the side wall its block shows.
class PassGrid {
public:
    virtual ~PassGrid() = default;
    // The view's name in the view-name grammar (listing/view_name.h).
    virtual std::string name(std::int64_t view) const = 0;
    // The depth level (straight set) or row (diagonal set) that the view's name gives, from 1.
    virtual std::int64_t depth_level(std::int64_t view) const = 0;
    // Where the view's block stands, given the face width before the view's own assembly and the
    // one it leaves.
    virtual ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t width_after) const = 0;
    // The side_select the view's assembly uses, given the one the view finds.
    virtual std::uint8_t side_select(std::int64_t, std::uint8_t found) const { return found; }
};

// The straight grid: levels_deep levels, each of 2 * levels_wide + 1 blocks from left to right.
class StraightGrid final : public PassGrid {
public:
    explicit StraightGrid(const PassSettings& pass);

    std::string name(std::int64_t view) const override;
    std::int64_t depth_level(std::int64_t view) const override { return level(view); }
    // The shift takes the face width of the assembly before the view, the depth the one of the
    // view's own; they differ only when a one-record point file gains records during the pass.
    ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t width_after) const override;
    // The side face stands on the wall nearer the centre: the right wall for a block on the left,
    // the left wall for a block on the right. The centre block keeps the wall of the block before.
    std::uint8_t side_select(std::int64_t view, std::uint8_t found) const override;

private:
    std::int64_t level(std::int64_t view) const { return view / per_level_ + 1; }
    std::int64_t across(std::int64_t view) const { return view % per_level_ - levels_wide_; }

    std::int64_t levels_wide_;
    std::int64_t per_level_;
};

// The grid turned by 45 degrees, swept twice: the odd rows first, then the even rows, which lie
// half a step deeper and half a step to the right. Everything is placed with the face width the
// view finds.
class DiagonalGrid final : public PassGrid {
public:
    explicit DiagonalGrid(const PassSettings& pass);

    std::string name(std::int64_t view) const override;
    // Rows 1, 3, 5, … come from the first sweep, 2, 4, 6, … from the second.
    std::int64_t depth_level(std::int64_t view) const override
    {
        return first_sweep(view) ? 2 * row_of(view) - 1 : 2 * row_of(view);
    }
    ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t) const override;

private:
    bool first_sweep(std::int64_t view) const { return view < per_sweep_; }
    std::int64_t row_of(std::int64_t view) const { return view % per_sweep_ / per_row_ + 1; }
    std::int64_t across(std::int64_t view) const { return view % per_sweep_ % per_row_ - levels_wide_; }

    const Extended root2_;
    std::int64_t levels_wide_;
    std::int64_t per_row_;
    std::int64_t per_sweep_;
};

}  // namespace korvel
