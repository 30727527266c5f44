/*
 * Lays the views of the perspective passes out on their grids. The straight grid stacks depth
 * levels of 2 × levels_wide + 1 views across, each level one face width deeper, and picks a side
 * for the views off the centre line. The diagonal grid steps by √2 face widths across and deep,
 * and a view outside the first sweep is shifted half a step both ways. Each view's colour comes
 * from its level or row.
 */
#include "core/pass_grids.h"

#include <algorithm>
#include <cmath>

#include "listing/view_name.h"

namespace korvel {

namespace {

// Levels take their colour from n * 20000 read as red, green and blue bytes; beyond 24 bits only
// the low three bytes count.
std::int32_t level_colour(std::int64_t level)
{
    // Level 1 gives 20000; level 839 gives 16 780 000, which exceeds 24 bits and is masked to
    // 2784.
    return std::int32_t((level * 20000) & 0xFFFFFF);
}

}  // namespace

std::int64_t grid_positions(const PassSettings& pass)
{
    // No depth level, or a negative width, gives no positions; 3 levels deep and 2 wide give 3 × 5
    // = 15.
    if (pass.levels_deep < 1 || pass.levels_wide < 0)
        return 0;
    return std::int64_t(pass.levels_deep) * (2 * std::int64_t(pass.levels_wide) + 1);
}

StraightGrid::StraightGrid(const PassSettings& pass)
    : levels_wide_(pass.levels_wide), per_level_(2 * std::int64_t(pass.levels_wide) + 1)
{
}

std::string StraightGrid::name(std::int64_t view) const
{
    return view_name(ViewSet::straight, depth_level(view), across(view));
}

ViewPlace StraightGrid::place(std::int64_t view, std::int32_t width_before, std::int32_t width_after) const
{
    const std::int64_t j = across(view);
    const std::int64_t before = width_before;
    // The view sits j face widths across, less half a width: j = -1 with width 40 gives -60. Its
    // depth is (level - 1) × width_after.
    return {double(Extended(j * before) - Extended(before) / 2),
            Extended((level(view) - 1) * std::int64_t(width_after)), level_colour(level(view))};
}

std::uint8_t StraightGrid::side_select(std::int64_t view, std::uint8_t found) const
{
    const std::int64_t j = across(view);
    // Views left of centre take side 0, views right of it side 1, and the centre view keeps the
    // side found.
    return j < 0 ? 0 : j > 0 ? 1 : found;
}

DiagonalGrid::DiagonalGrid(const PassSettings& pass)
    : root2_(std::sqrt(2.0L)), levels_wide_(pass.levels_wide), per_row_(2 * std::int64_t(pass.levels_wide) + 1),
      per_sweep_(std::max<std::int64_t>(grid_positions(pass), 1))
{
}

std::string DiagonalGrid::name(std::int64_t view) const
{
    return view_name(ViewSet::diagonal, depth_level(view), across(view));
}

ViewPlace DiagonalGrid::place(std::int64_t view, std::int32_t width_before, std::int32_t) const
{
    const Extended face_width = width_before;
    const Extended across_grid = (root2_ * across(view)) * face_width;
    const Extended deep = (root2_ * (row_of(view) - 1)) * face_width;
    const Extended half_step = (root2_ / 2) * face_width;
    // With a face width of 20, a step across is about 28.28 and the second sweep's half step about
    // 14.14, added both across and deep.
    return first_sweep(view) ? ViewPlace{double(across_grid), deep, level_colour(row_of(view))}
                             : ViewPlace{double(half_step + across_grid), deep + half_step, level_colour(row_of(view))};
}

}  // namespace korvel
