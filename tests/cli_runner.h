#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "tests/support.h"

namespace korvel::fixture {

// What a run of korvel-cli left: its exit code (-1 when a signal ended it) and its two streams.
struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

QString path_text(const WorkFolder& folder);

// The four corners of a 16 by 16 picture as a point file, and the options that keep it at scale
// 1: centred on the screen they land on pixels 120 and 135 across, 88 and 103 down, the first and
// last pixel lines of the cells in rows 11 and 12, columns 15 and 16.
extern const std::string corners_face;
extern const QStringList corners_at_scale_one;

// Runs korvel-cli with the arguments in the given current folder and waits for it. It runs in the
// tests' environment with `environment` ("NAME=value") added, and with KORVEL_LANG only when it is
// given there, so that its texts are Russian unless a test asks for English.
Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current, const QStringList& environment = {});

}  // namespace korvel::fixture
