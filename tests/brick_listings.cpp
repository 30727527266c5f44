/*
 * Builds the brick face's listings in a fresh folder: copies the bitmap from docs, runs
 * korvel-cli's import on it with the given options, and reads back one listing; a failed run fails
 * the test, but the file is still read.
 */
#include "tests/brick_listings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli_runner.h"

namespace korvel::fixture {

Listing brick_listing(const QStringList& options, const char* file)
{
    WorkFolder wall;
    std::filesystem::copy_file(KORVEL_SOURCE_DIR "/docs/brick.bmp", wall / "brick.bmp");
    const Outcome made = korvel_cli(QStringList{"import", "brick.bmp"} + options, wall);
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return read_listing(wall / file);
}

}  // namespace korvel::fixture
