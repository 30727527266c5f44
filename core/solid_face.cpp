/*
 * Reads the point file's records once into picture blocks when constructed; each projection then
 * lays those blocks on every face kind that the set's key marks, using the key's bounds, aspect
 * and side_select with the model's scales.
 */
#include "core/solid_face.h"

#include <span>

#include "face/point_file.h"

namespace korvel {

namespace {

PictureBlocks read_picture(const std::filesystem::path& point_file)
{
    PointTable records;
    const std::int32_t count = read_point_file(point_file, records);
    // Only the first count entries are records read from the file.
    return PictureBlocks(std::span(records).first(std::size_t(count)));
}

}  // namespace

SolidFace::SolidFace(const std::filesystem::path& point_file) : picture_(read_picture(point_file)) {}

void SolidFace::project(const FaceModel& face, FaceSet set, const PieceProjection& view, ViewPixels& pixels) const
{
    const std::optional<FaceSetKey>& key = set == FaceSet::straight ? face.straight_key() : face.diagonal_key();
    // A set without a key draws no pieces.
    if (!key)
        return;
    const FaceSetInputs& inputs = key->inputs;
    for (std::size_t k = 0; k < face_kinds.size(); ++k) {
        // Kinds absent from the set are skipped.
        if (!inputs.kinds[k])
            continue;
        const FacePieceLayout layout(set, face_kinds[k].kind, inputs.bounds, face.scales(), inputs.aspect,
                                     inputs.side_select);
        project_pieces(picture_, layout, view, pixels);
    }
}

}  // namespace korvel
