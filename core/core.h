#pragma once

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/controls.h"
#include "common/extended.h"
#include "common/progress.h"
#include "common/warning.h"
#include "core/preview_canvas.h"
#include "face/face_model.h"
#include "face/picture_import.h"
#include "sprite/sprite_encoder.h"

namespace korvel {

inline constexpr std::string_view source_listing_name = "source.txt";
inline constexpr std::string_view straight_listing_name = "sprites90.txt";
inline constexpr std::string_view diagonal_listing_name = "sprites45.txt";

// The program's working state and its commands. A front end owns one Core, hands it its controls
// and its progress window, and runs one command at a time; every command reads the controls it
// needs when it needs them and ends either complete or with a Failure. What carries over from one
// command to the next lives in the parts: the face model's tables and sizes, the source view's
// cell grid, the preview and the last picture's pixels.
class Core {
public:
    Core(Controls& controls, Progress& progress);

    // Where "original.txt" and the listings lie; empty means the current working directory.
    std::filesystem::path work_dir;
    // How the listings are spelled, and so which files they are, and how wide their counts are;
    // the window keeps the classic listing with byte counts.
    const ListingStyle* listing_style = &classic_style();
    CountWidth listing_counts = CountWidth::byte;
    // korvel-cli's --level-attributes: the attribute byte of the views of depth level (or row) 1,
    // 2, …, the last value serving every deeper one; the source view takes the first. Not empty,
    // it puts an attribute byte into every entry, as CheckBox4 does with the value 1.
    std::vector<std::uint8_t> level_attributes;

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
    void import_picture(const std::filesystem::path& picture, AcceptedPictures accepted = AcceptedPictures::bmp);

    // The warnings of the last command, in the order they arose; none after a command that
    // failed.
    const std::vector<Warning>& warnings() const { return warnings_; }

    // The preview; null before the first command that draws it.
    const QImage& image() const { return preview_.image(); }
    // Whether the commands draw the preview; on by default. A front end that shows no preview
    // turns it off: wiping and drawing the 766×574 image is a third of what a small face's
    // perspective sets cost. The listings are the same either way.
    void draw_preview(bool draw) { draws_preview_ = draw; }
    // Called when the cleared preview must reach the screen at once.
    void on_preview_cleared(std::function<void()> repaint) { preview_.on_repaint = std::move(repaint); }

    // The point file the commands read and import writes: point_file_name in work_dir.
    std::filesystem::path point_file_path() const;

    // Whether the face assembly may reuse what it parsed, scaled and built for an earlier view or
    // command; on by default. Off, every assembly starts from the file: slower, the same output.
    void keep_earlier_work(bool keep) { face_.keep_earlier_work(keep); }

    // Whether a view takes the points of the face a run at a time, working out only where the
    // ends of a stretch land on different pixels; on by default. Off, every point is projected
    // on its own: slower, the same output.
    void follow_runs(bool follow) { follow_runs_ = follow; }

    // Whether each point of a face also stands for the piece of the face its picture pixel
    // covers, so that a face drawn larger than it is shows no gaps (see PieceProjection); off by
    // default, and the window never turns it on.
    void solid_faces(bool solid) { solid_ = solid; }

private:
    class Pass;

    void clear_image1();
    void raschet_massiva(FaceModel::Projected projected);
    // The first assembly of a command, which notes a face without points among its warnings.
    void assemble_face(FaceModel::Projected projected);
    // The preview dot and the cell-grid pixel of (x, y), a visible point of the current view.
    void show_pixel(std::int32_t x, std::int32_t y, std::int32_t colour);
    // The check boxes that shape the listing, read now, with the attribute of a view of this
    // depth level.
    ListingOptions listing_options(std::int64_t depth_level) const;
    // Takes the warnings of a listing that has been finished.
    void keep_warnings(const ListingWriter& listing);

    Controls& controls_;
    Progress& progress_;
    FaceModel face_;
    SpriteEncoder sprite_;
    PreviewCanvas preview_;
    PictureImport import_;
    bool follow_runs_ = true;
    bool solid_ = false;
    bool draws_preview_ = true;
    std::vector<Warning> warnings_;
};

}  // namespace korvel
