#pragma once

#include "projection/face_runs.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"

namespace korvel {

// project_point on every point of the face in one view, setting the pixel of every visible one:
// the pixels are those that projecting each point on its own gives. A run's points are projected
// only where its ends land on different pixels that are not all set already; projected ends
// that agree stand for every point between them.
void project_runs(const FaceRuns& face, ViewProjection& view, ViewPixels& pixels);

}  // namespace korvel
