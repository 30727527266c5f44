/*
 * Holds the external tools the build tests run, with paths taken from build-time macros, and
 * helpers that find them and turn what SDCC's linker writes into bytes. program checks a tool is
 * present; linked_bytes runs sdldz80 and hands its output to hex_bytes, which converts it with
 * objcopy and reads the result.
 */
#include "tests/toolchain.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "tests/assembler.h"
#include "tests/support.h"

namespace korvel::fixture {

const Tool z80asm{KORVEL_Z80ASM, "z80asm"};
const Tool z80_as{KORVEL_Z80_AS, "binutils-z80"};
const Tool z80_ld{KORVEL_Z80_LD, "binutils-z80"};
const Tool z80_objcopy{KORVEL_Z80_OBJCOPY, "binutils-z80"};
const Tool sdasz80{KORVEL_SDASZ80, "sdcc"};
const Tool sdldz80{KORVEL_SDLDZ80, "sdcc"};
const Tool sdcc{KORVEL_SDCC, "sdcc"};
const Tool objcopy{KORVEL_OBJCOPY, "binutils"};
const Tool gcc{KORVEL_GCC, "gcc"};

QString program(const Tool& tool)
{
    const QString path = QString::fromUtf8(tool.path);
    // EXPECT rather than ASSERT, so the test goes on and the path is still returned.
    EXPECT_FALSE(path.endsWith(QStringLiteral("NOTFOUND")))
        << tool.package << " is missing: scripts/setup.sh --tests installs it";
    return path;
}

QString sjasmplus()
{
    return QStringLiteral(KORVEL_SJASMPLUS);
}

bool sjasmplus_present()
{
    // A missing file is not executable, so this is false when sjasmplus is absent.
    return QFileInfo(sjasmplus()).isExecutable();
}

std::string hex_bytes(const std::filesystem::path& folder, const std::string& stem)
{
    if (!std::filesystem::exists(folder / (stem + ".ihx")))
        return "";
    // objcopy runs in the folder, so the bare file names refer to files there.
    run_tool(program(objcopy),
             {"-I", "ihex", "-O", "binary", QString::fromStdString(stem + ".ihx"), QString::fromStdString(stem + ".out")},
             folder);
    return read_bytes(folder / (stem + ".out"));
}

std::string linked_bytes(const std::filesystem::path& folder, const std::string& stem, const QStringList& objects)
{
    // The object files follow the output name, in the order given.
    run_tool(program(sdldz80), QStringList{"-n", "-i", QString::fromStdString(stem + ".ihx")} + objects, folder);
    return hex_bytes(folder, stem);
}

}  // namespace korvel::fixture
