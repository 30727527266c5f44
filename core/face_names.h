#pragma once

// The face's names a front end shows and takes, which it reaches through the core rather than in
// face/: the kinds of face a set holds, each with its check box and its word on the command line
// (face_kinds), and the point file the commands read and the import writes (point_file_name).

#include "face/face_kind.h"
#include "face/point_file.h"
