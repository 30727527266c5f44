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

// Runs korvel-cli with the arguments in the given current folder and waits for it.
Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current);

}  // namespace korvel::fixture
