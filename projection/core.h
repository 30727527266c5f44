#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "face/bitmap_import.h"
#include "common/controls.h"
#include "common/extended.h"
#include "face/face_model.h"
#include "projection/preview_canvas.h"
#include "common/progress.h"
#include "sprite/sprite_encoder.h"

namespace korvel {

inline constexpr std::string_view source_listing_name = "source.txt";
inline constexpr std::string_view straight_listing_name = "sprites90.txt";
inline constexpr std::string_view diagonal_listing_name = "sprites45.txt";

// The program's whole working state and its commands. A front end owns one Core, hands it its
// controls and its progress window, and runs one command at a time; every command reads the
// controls it needs when it needs them and ends either complete or with a Failure.
class Core : public FaceModel, public SpriteEncoder, public PreviewCanvas, public BitmapImport {
public:
    Core(Controls& controls, Progress& progress);

    std::int32_t levels_deep = 0;
    std::int32_t levels_wide = 0;
    double depth_coef = 0;
    double offset_z = 0;
    double offset_x = 0;
    double offset_y = 0;
    double shift_x = 0;
    double shift_y = 0;
    double depth = 0;
    std::string side_letter;

    // "Исходная грань": the face flat and centred, one sprite "SOURCE" in "source.txt".
    void source_surface();
    // "Перспектива 90 градусов": every block of the straight grid into "sprites90.txt".
    void straight_perspective_set();
    // "Перспектива 45 градусов": every block of the diagonal grid into "sprites45.txt".
    void diagonal_perspective_set();
    // "Загрузить грань из bmp-файла", given the picture the user chose: its point pixels become
    // "original.txt", the four face-size fields take the picture's size and the source view
    // shows the new face. A refused picture changes nothing; a point file that cannot be written
    // keeps its previous contents, and the size fields keep theirs.
    void import_bitmap(const std::filesystem::path& picture);

    // The per-point step of both perspective sets, for one point of a block whose front lies
    // base_depth deep: sets depth, screen_x and screen_y, and for a visible point draws the
    // preview dot in the colour and plots the pixel. The sets run it through project_face_set,
    // which takes the view's settings once for all its points.
    void project_point(const type_point& point, const extended& base_depth, std::int32_t colour);

private:
    class ViewProjection;
    // project_point on entries 1 to point_count of a face set, for a block whose front lies
    // base_depth deep and takes the given colour.
    void project_face_set(const point_table& points, const extended& base_depth, std::int32_t colour);
    inline void project_point(const type_point& point, ViewProjection& view);
    // The preview dot and the cell-grid pixel of (screen_x, screen_y), a visible point.
    inline void show_pixel(std::int32_t colour);
    void read_pass_settings(std::int32_t levels_deep_value);
    // levels_deep rows of 2 * levels_wide + 1 blocks: the views of one pass over the grid.
    std::int64_t grid_positions() const;
    void start_views(std::int64_t views, std::string_view listing_name);
    void advance_progress();
    void finish_listing();
    void name_view(const char* prefix, std::int64_t row, std::int64_t j);

    Controls& controls_;
    Progress& progress_;
};

}  // namespace korvel
