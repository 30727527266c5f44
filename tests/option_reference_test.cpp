// The manual's option reference is the page the option table makes, in English.

#include <gtest/gtest.h>

#include <string>

#include "cli/option_reference.h"
#include "tests/support.h"

namespace korvel {
namespace {

// The checked-in manual page is found under this directory.
const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

TEST(OptionReference, IsThePageTheOptionTableMakes)
{
    fixture::EnglishTexts english;
    const std::string page = option_reference_page().toStdString();
    // A start position of 0 for rfind means the page must begin with the generated-file marker.
    EXPECT_EQ(page.rfind("<!-- Generated from korvel-cli's option table", 0), 0u);
    // Each row is a prefix of a table line. Searching for it after a newline forces it to start a
    // line, which catches stray or shifted columns.
    for (const char* row : {
             "| `--file-width` | `NUMBER` | `176` | all | `Edit5` | Face sprite width in file (Edit5); "
             "default 176. |",
             "| `--faces` | `LIST` | `front,side` | all | `CheckBox10`, `CheckBox7`, `CheckBox11`, `CheckBox12` | ",
             "| `--grid` | — | — | all | `CheckBox3` | ",
             "| `--thresholds` | `R,G,B` | `255,255,255` | all | `ScrollBar1`, `ScrollBar2`, `ScrollBar3` | ",
             "| `-C`, `--directory` | `DIR` | — | all | — | ",
             "| `--views` | `DIR` | — | `render` | — | render: ",
             "| `--mirror` | `x\\|y\\|xy` | — | `render`, `scene`, `maze`, `engine` | — | render, scene, maze, engine: ",
             "| `--edges` | `replace\\|or` | `replace` | `scene`, `maze`, `engine` | — | scene, maze, engine: ",
             "| `--frame` | `FILE` | — | `scene` | — | scene: ",
             "| `-h`, `--help` | — | — | all | — | ",
         })
        EXPECT_NE(page.find(std::string("\n") + row), std::string::npos) << row;
    // The whole page must match the checked-in file byte for byte, so any change to the option
    // table needs the document regenerated.
    EXPECT_EQ(fixture::read_bytes(source_dir / "docs/command-line-options.md"), page)
        << "run scripts/update-option-reference.sh to bring docs/command-line-options.md up to date";
}

}  // namespace
}  // namespace korvel
