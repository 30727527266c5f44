#pragma once

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvel::fixture {

// A tool a game's build runs, as CMake found it (the path ends in NOTFOUND when it did not), and
// the Debian package that brings it.
struct Tool {
    const char* path;
    const char* package;
};

extern const Tool z80asm;       // Debian's
extern const Tool z80_as;       // GNU as for the Z80, binutils-z80
extern const Tool z80_ld;
extern const Tool z80_objcopy;
extern const Tool sdasz80;
extern const Tool sdldz80;
extern const Tool sdcc;
extern const Tool objcopy;
extern const Tool gcc;

// The tool's path; one that is missing fails the test by its package's name, since
// scripts/setup.sh --tests installs them all.
QString program(const Tool& tool);

// sjasmplus is not packaged for Debian: the project keeps a build of it beside the tree, which CI
// has too.
QString sjasmplus();
bool sjasmplus_present();

// The bytes of an Intel hex file that SDCC's linker wrote in the folder, from its lowest address,
// turned into a binary by objcopy; empty when there is no such file, as sdldz80 writes none when
// there is nothing to link.
std::string hex_bytes(const std::filesystem::path& folder, const std::string& stem);

// What sdldz80 links of the object files, in their order, from address 0 into STEM.ihx: its bytes.
std::string linked_bytes(const std::filesystem::path& folder, const std::string& stem, const QStringList& objects);

}  // namespace korvel::fixture

// Skips the test where sjasmplus is missing, with a word on where it belongs; fails it on CI.
#define KORVEL_REQUIRE_SJASMPLUS()                                                                              \
    do {                                                                                                         \
        if (!korvel::fixture::sjasmplus_present()) {                                                             \
            if (std::getenv("CI"))                                                                               \
                FAIL() << "sjasmplus is missing at " << korvel::fixture::sjasmplus().toStdString();              \
            GTEST_SKIP() << "sjasmplus is not at " << korvel::fixture::sjasmplus().toStdString()                 \
                         << " (see the README beside it)";                                                       \
        }                                                                                                        \
    } while (false)
