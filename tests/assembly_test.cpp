// Listings as a game's build takes them: assembled by pasmo, each to exactly the bytes its closing
// line declares.

#include <gtest/gtest.h>

#include <random>

#include "sprite/listing_writer.h"
#include "sprite/sprite_encoder.h"
#include "tests/assembler.h"
#include "tests/cli_runner.h"
#include "tests/support.h"

namespace korvel {
namespace {

TEST(Assembler, PasmoAssemblesWhatWeWriteToTheDeclaredSize)
{
    // The same run with and without an attribute value in each entry, each with its own seed so
    // the pictures differ as well.
    for (const bool attributes : {false, true}) {
        fixture::WorkFolder folder;
        ControlValues controls;
        controls.set_checked(CheckBox4, attributes);
        SpriteEncoder encoder;
        ListingWriter writer(folder / "sprites.txt");
        std::mt19937 random(attributes ? 7 : 11);
        for (int view = 0; view < 12; ++view) {
            // Twelve views in groups of three, "S901L0" to "S904L2"; view 0 sets no pixel and so
            // writes no block.
            encoder.put_name_sprite("S90" + std::to_string(view / 3 + 1) + "L" + std::to_string(view % 3));
            // Each view sets 40 more random pixels than the one before, up to 440 for view 11; a
            // pixel may be drawn twice.
            for (int i = 0; i < 40 * view; ++i) {
                // x is drawn in its own statement so that x and y come from the generator in a
                // fixed order; two calls in one argument list may be evaluated either way.
                const int x = int(random() % 256);
                encoder.build_sprite(x, int(random() % 192));
            }
            encoder.put_sprite(read_listing_options(controls), writer);
        }
        writer.finish();
        const std::string listing = fixture::read_bytes(folder / "sprites.txt");
        // A total above 100 keeps a nearly empty listing from passing the size check.
        ASSERT_GT(fixture::declared_total(listing), 100);
        EXPECT_EQ(fixture::assembled_size(folder / "sprites.txt"), std::size_t(fixture::declared_total(listing)));
    }
}

// Every pixel on the border of a 16 by 16 picture, drawn at the default size 176 on all four
// kinds of face.
TEST(Assembler, PerspectiveListingsAssembleToTheirTotals)
{
    fixture::WorkFolder wall;
    std::string frame;
    // One "p X Y 0" line per border pixel, ended with CR LF; each corner is written twice.
    for (int i = 0; i < 16; ++i)
        for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 15}, std::pair{0, i}, std::pair{15, i}})
            frame += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
    fixture::write_bytes(wall / "original.txt", frame);
    // Once with the defaults and once with attributes and a reduced window, so both entry shapes
    // are assembled.
    for (const QStringList& listing_options : {QStringList{}, QStringList{"--attributes", "--reduce-y"}}) {
        const fixture::Outcome outcome = fixture::korvel_cli(
            QStringList{"--file-width", "16", "--file-height", "16", "--faces", "front,side,top,bottom", "source",
                        "straight", "diagonal"}
                + listing_options,
            wall);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        // Each listing is checked on its own, and a failure names the file.
        for (const char* name : {"source.txt", "sprites90.txt", "sprites45.txt"}) {
            const long long total = fixture::declared_total(fixture::read_bytes(wall / name));
            EXPECT_GT(total, 100) << name;
            EXPECT_EQ(fixture::assembled_size(wall / name), std::size_t(total)) << name;
        }
    }
}

}  // namespace
}  // namespace korvel
