#pragma once

#include <QProcess>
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

// The line korvel-cli prints on standard error, in Russian, for a view whose `count` entries do not
// fit a one-byte count: what a game reads of it, and how to mend the listing.
std::string count_warning_line(const std::string& view, long count);

// Runs korvel-cli with the arguments in the given current folder and waits for it. It runs in the
// tests' environment with `environment` ("NAME=value") added, and with KORVEL_LANG only when it is
// given there, so that its texts are Russian unless a test asks for English.
Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current, const QStringList& environment = {});

// korvel-cli started with the arguments in the given current folder and left running, for a line
// that waits (--watch); its standard error is read as it comes. Killed if it outlives the test.
class RunningCli {
public:
    RunningCli(const QStringList& arguments, const WorkFolder& current);
    ~RunningCli();
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // Waits until `count` lines of standard error contain `text`, for at most two minutes, and
    // answers whether they came.
    bool wait_for_lines(const std::string& text, int count);
    // How many lines of standard error so far contain `text`.
    int lines_with(const std::string& text);
    // Sends SIGTERM and waits for the end.
    Outcome terminate();

private:
    QProcess process_;
    std::string err_;
};

}  // namespace korvel::fixture
