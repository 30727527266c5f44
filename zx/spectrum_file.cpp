/*
 * Writes a SpectrumProgram as a tape or a snapshot file through libspectrum. The formats table
 * ties each SpectrumFormat to its extension and libspectrum id, and serves lookups by extension
 * and by format alike. spectrum_file starts libspectrum, then either builds a tape of ROM blocks
 * from program_tape or a 48K snapshot with the blocks placed in RAM. Both hold their libspectrum
 * objects in unique_ptrs with deleters and copy libspectrum's output buffer into a vector before
 * freeing it. Any libspectrum error becomes a Failure.
 */
#include "zx/spectrum_file.h"

#include <libspectrum.h>

#include <QStringList>

#include <algorithm>
#include <memory>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/spectrum_screen.h"
#include "zx/code_block.h"
#include "zx/libspectrum_start.h"
#include "zx/loader_tape.h"

namespace korvel {

namespace {

struct FormatName {
    SpectrumFormat format;
    const char* extension;
    libspectrum_id_t id;
};

// One row for each of the five SpectrumFormat values; spectrum_extensions lists them in this
// order.
constexpr FormatName formats[] = {
    {SpectrumFormat::tap, ".tap", LIBSPECTRUM_ID_TAPE_TAP},   {SpectrumFormat::tzx, ".tzx", LIBSPECTRUM_ID_TAPE_TZX},
    {SpectrumFormat::z80, ".z80", LIBSPECTRUM_ID_SNAPSHOT_Z80}, {SpectrumFormat::sna, ".sna", LIBSPECTRUM_ID_SNAPSHOT_SNA},
    {SpectrumFormat::szx, ".szx", LIBSPECTRUM_ID_SNAPSHOT_SZX},
};

const FormatName& format_name(SpectrumFormat format)
{
    // The result is not checked against end: each enumerator has a row, so find_if always finds
    // one.
    return *std::find_if(std::begin(formats), std::end(formats), [&](const FormatName& f) { return f.format == format; });
}

// A Failure naming what was being done and carrying libspectrum's last error text;
// LIBSPECTRUM_ERROR_NONE passes silently.
void check(libspectrum_error error, const QString& what)
{
    if (error != LIBSPECTRUM_ERROR_NONE)
        throw Failure(Text::tr("libspectrum не смогла %1: %2.")
                          .arg(what, QString::fromStdString(libspectrum_last_error())));
}

// The deleters free the tape or snapshot when its unique_ptr leaves scope, also when check throws.
struct TapeDeleter {
    void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};
struct SnapDeleter {
    void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};

// What libspectrum wrote into its own buffer, copied and the buffer freed.
std::vector<std::uint8_t> taken(libspectrum_byte* buffer, std::size_t length)
{
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    // The vector holds its own copy, so libspectrum's buffer can be freed at once.
    libspectrum_free(buffer);
    return bytes;
}

std::vector<std::uint8_t> tape_file(libspectrum_id_t id, const SpectrumProgram& program, std::string_view name)
{
    // The ROM's SAVE leaves a second of silence after each block.
    constexpr libspectrum_dword pause_ms = 1000;
    const std::unique_ptr<libspectrum_tape, TapeDeleter> tape(libspectrum_tape_alloc());
    for (const std::vector<std::uint8_t>& bytes : program_tape(name, program)) {
        libspectrum_tape_block* const block = libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
        // Each block gets a fresh copy of its bytes in memory from libspectrum_new.
        libspectrum_byte* const data = libspectrum_new(libspectrum_byte, bytes.size());
        std::copy(bytes.begin(), bytes.end(), data);
        libspectrum_tape_block_set_data(block, data);
        libspectrum_tape_block_set_data_length(block, bytes.size());
        libspectrum_tape_block_set_pause(block, pause_ms);
        libspectrum_tape_append_block(tape.get(), block);
    }
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    // If writing fails, check throws before the buffer is used, and the tape is still freed.
    check(libspectrum_tape_write(&buffer, &length, tape.get(), id), Text::tr("записать ленту"));
    return taken(buffer, length);
}

std::vector<std::uint8_t> snapshot_file(libspectrum_id_t id, const SpectrumProgram& program)
{
    // A 48K machine's RAM from 16384: the screen, then the rest, in the snapshot's pages 5, 2, 0.
    constexpr std::size_t ram_start = 16384;
    constexpr std::size_t page_size = 16384;
    constexpr int pages[] = {5, 2, 0};
    constexpr libspectrum_byte white_border = 7;

    // The 48K RAM from 16384 to 65535, zeroed; address a sits at ram[a - 16384].
    std::vector<std::uint8_t> ram(3 * page_size, 0);
    const SpectrumScreen screen = cleared_screen();
    // The cleared screen goes first, at 16384, so the display shows it from the first frame.
    std::copy(screen.begin(), screen.end(), ram.begin());
    for (const CodeBlock& block : program.blocks)
        std::copy(block.bytes.begin(), block.bytes.end(), ram.begin() + (block.address - ram_start));

    const std::unique_ptr<libspectrum_snap, SnapDeleter> snap(libspectrum_snap_alloc());
    libspectrum_snap_set_machine(snap.get(), LIBSPECTRUM_MACHINE_48);
    // Slice i goes to pages[i]: 16384 to 32767 is page 5, 32768 to 49151 page 2, 49152 to 65535
    // page 0.
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        libspectrum_byte* const page = libspectrum_new(libspectrum_byte, page_size);
        std::copy_n(ram.begin() + std::ptrdiff_t(i * page_size), page_size, page);
        libspectrum_snap_set_pages(snap.get(), pages[i], page);
    }
    libspectrum_snap_set_pc(snap.get(), program.start);
    // Pushes go below code_block_address, under the blocks placed from there up.
    libspectrum_snap_set_sp(snap.get(), code_block_address);
    libspectrum_snap_set_im(snap.get(), 1);
    // Both flip-flops clear, so no maskable interrupt is taken when the snapshot starts.
    libspectrum_snap_set_iff1(snap.get(), 0);
    libspectrum_snap_set_iff2(snap.get(), 0);
    libspectrum_snap_set_out_ula(snap.get(), white_border);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int lost = 0;
    // The null and 0 pass no creator and no write flags.
    check(libspectrum_snap_write(&buffer, &length, &lost, snap.get(), id, nullptr, 0), Text::tr("записать снимок"));
    std::vector<std::uint8_t> bytes = taken(buffer, length);
    // Minor losses are accepted; only a major loss reported in lost is a Failure.
    if (lost & LIBSPECTRUM_FLAG_SNAPSHOT_MAJOR_INFO_LOSS)
        throw Failure(Text::tr("libspectrum не смогла записать снимок без потерь."));
    return bytes;
}

}  // namespace

std::optional<SpectrumFormat> spectrum_format(const std::filesystem::path& file)
{
    // The extension is lower-cased first, so ".TAP" matches ".tap".
    const std::string extension = lower_case_extension(file);
    for (const FormatName& f : formats)
        if (extension == f.extension)
            return f.format;
    return std::nullopt;
}

QString spectrum_extensions()
{
    QStringList extensions;
    for (const FormatName& f : formats)
        extensions << QString::fromLatin1(f.extension);
    return extensions.join(QStringLiteral(", "));
}

std::vector<std::uint8_t> spectrum_file(SpectrumFormat format, const SpectrumProgram& program,
                                        std::string_view tape_name)
{
    // libspectrum is started before any other libspectrum call in this file.
    start_libspectrum();
    const FormatName& f = format_name(format);
    // TAP and TZX are tapes; the other three formats are snapshots, which ignore tape_name.
    if (format == SpectrumFormat::tap || format == SpectrumFormat::tzx)
        return tape_file(f.id, program, tape_name);
    return snapshot_file(f.id, program);
}

}  // namespace korvel
