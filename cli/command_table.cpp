/*
 * Describes every korvel-cli command in one constexpr table, rows, and runs each one through the
 * Core or a writer function. Each row gives the command's word, its arguments, the files it reads
 * and writes, its help, and up to three hooks. check_line checks the options once, check_run
 * builds the CheckedInputs each time the command runs, and run produces the warnings. The
 * static_asserts keep rows indexed by Command, which command_row relies on. The text functions at
 * the end build the help and the error messages from the rows, filling each message's numbered
 * markers in order.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <ranges>

#include "cli/engine_command.h"
#include "cli/failure_report.h"
#include "cli/maze_command.h"
#include "cli/render_command.h"
#include "cli/scene_command.h"
#include "cli/spectrum_command.h"
#include "common/failure.h"
#include "common/text.h"
#include "core/face_names.h"
#include "zx/spectrum_file.h"

namespace korvel {

namespace {

// The help line of a button's command, which writes a listing.
constexpr const char* button_help = QT_TRANSLATE_NOOP("Text", "  %1  кнопка «%2», пишет «%3»");

// %1 takes the command's word. In the spectrum message, %2 takes the Spectrum file extensions,
// filled by missing_words_message.
constexpr const char* needs_picture = QT_TRANSLATE_NOOP("Text", "После команды «%1» нужен файл рисунка.");
constexpr const char* needs_listing = QT_TRANSLATE_NOOP("Text", "После команды «%1» нужен файл листинга.");
constexpr const char* needs_listing_and_spectrum_file =
    QT_TRANSLATE_NOOP("Text", "После команды «%1» нужны файл листинга и файл для Spectrum (%2).");

// A button command does exactly what the window's button does on the same Core, so its state
// carries over to the next command on the line, and its warnings are returned.
template <void (Core::*press)()>
std::vector<Warning> press_button(const CommandCall&, const CheckedInputs&, Core& core)
{
    (core.*press)();
    return core.warnings();
}

// The window asks for the picture in a dialog; the line names it after the word.
std::vector<Warning> import_picture(const CommandCall& call, const CheckedInputs&, Core& core)
{
    // call.files[0] is the word that follows "import". Any picture kind is accepted, as the help
    // lists.
    core.import_picture(call.files[0], AcceptedPictures::any);
    return core.warnings();
}

// render, like spectrum, uses no Core; it works only from its files and options.
std::vector<Warning> render(const CommandCall& call, const CheckedInputs&, Core&)
{
    return render_listing(call.files[0], {.views_dir = call.options.views, .sheet_file = call.options.sheet},
                          call.options.mirror);
}

std::vector<Warning> spectrum(const CommandCall& call, const CheckedInputs&, Core&)
{
    // files[0] is the listing and files[1] the output; its extension chooses tape or snapshot, per
    // the help.
    return write_spectrum_viewer(call.files[0], call.files[1]);
}

void check_scene_line(const CommandCall& call)
{
    // A map without --frame would leave the scene with nowhere to write, so the line is refused
    // before any command runs.
    if (!call.options.map.empty() && call.options.frame.empty())
        throw Failure(Text::tr("Команде «%1» нужен файл для кадра: --frame ФАЙЛ.png.").arg(call.command));
    check_maze_request(call.command, call.options.maze_request());
}

void check_maze_line(const CommandCall& call)
{
    check_maze_request(call.command, call.options.maze_request());
}

void check_engine_line(const CommandCall& call)
{
    // engine takes no map square or facing from the request, so only the mirror is checked here.
    check_maze_mirror(call.options.mirror);
}

// At the start of every run, so that an edited map is seen, and one that no longer reads, holds
// the player's square or has the listings of each of its faces writes nothing.
CheckedInputs read_checked_ground(const CommandCall& call)
{
    // The ground is read again on every run, never kept from the line check, so an edited map is
    // picked up.
    const MazeRequest request = call.options.maze_request();
    MazeGround ground = read_maze_ground(request);
    check_wall_faces(ground.map, request);
    return {.maze_ground = std::move(ground)};
}


// maze_ground is set by read_checked_ground, which the row gives as check_run, so the dereference
// relies on that hook having run first.
std::vector<Warning> scene(const CommandCall& call, const CheckedInputs& checked, Core&)
{
    const MazeListings listings = read_maze_listings(call.files[0], call.options.maze_request());
    save_scene_frame(listings.sources(), *checked.maze_ground, call.options.frame_rules(), call.options.frame);
    return listings.count_warnings();
}

std::vector<Warning> maze(const CommandCall& call, const CheckedInputs& checked, Core&)
{
    const MazeListings listings = read_maze_listings(call.files[0], call.options.maze_request());
    // The walk's listings are checked before anything is written, so a refused listing leaves
    // files[1] untouched.
    check_walk_listings(listings, call.files[0], call.options.maze_request());
    write_spectrum_maze(listings.sources(), *checked.maze_ground, call.options.frame_rules(), call.files[0],
                        call.files[1]);
    return listings.count_warnings();
}

std::vector<Warning> engine(const CommandCall& call, const CheckedInputs&, Core& core)
{
    const MazeListings listings = read_maze_listings(call.files[0], call.options.maze_request());
    check_walk_listings(listings, call.files[0], call.options.maze_request());
    const EngineBlock block = write_engine(listings.sources(), call.options.frame_rules(),
                                           {.origin = call.options.origin, .buffer = call.options.buffer},
                                           core.listing_style->word, call.options.maps, call.files[0], call.files[1]);
    // The sizes note goes to stderr, so it never mixes with output on stdout.
    report_note(engine_sizes(block), stderr);
    return listings.count_warnings();
}

// What scene, maze and engine read: the listing, the diagonal one, the other faces' and the map.
constexpr FileList maze_inputs = {word_file(0), option_file(&CommandOptions::diagonal_set), wall_listings(),
                                  option_file(&CommandOptions::map)};

// Every command, in the order the messages list them.
constexpr CommandRow rows[] = {
    {
        .id = Command::source,
        .word = "source",
        .arguments = Arguments::none,
        .caption = Button1,
        .help = button_help,
        .reads = {point_file()},
        .writes = {listing_file(source_listing_name)},
        .run = press_button<&Core::source_surface>,
    },
    {
        .id = Command::straight,
        .word = "straight",
        .arguments = Arguments::none,
        .caption = Button2,
        .help = button_help,
        .reads = {point_file()},
        .writes = {listing_file(straight_listing_name)},
        .run = press_button<&Core::straight_perspective_set>,
    },
    {
        .id = Command::diagonal,
        .word = "diagonal",
        .arguments = Arguments::none,
        .caption = Button3,
        .help = button_help,
        .reads = {point_file()},
        .writes = {listing_file(diagonal_listing_name)},
        .run = press_button<&Core::diagonal_perspective_set>,
    },
    {
        .id = Command::import,
        .word = "import",
        .arguments = Arguments::file,
        .caption = Button4,
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  кнопка «%2»: точки рисунка пишет\n"
                                  "                 в «%3», размеры грани — в поля, затем выполняет source.\n"
                                  "                 Рисунок — BMP, PNG, GIF, JPEG, PBM/PGM/PPM, TIFF, WebP или TGA:\n"
                                  "                 формат узнаётся по содержимому файла, TGA — по расширению .tga;\n"
                                  "                 точка с альфой меньше 128 — фон (в BMP альфа не учитывается)"),
        .missing_words = needs_picture,
        .reads = {word_file(0)},
        // Then the source view, as the button runs it.
        .writes = {point_file(), listing_file(source_listing_name)},
        .run = import_picture,
    },
    {
        .id = Command::render,
        .word = "render",
        .arguments = Arguments::file,
        .caption = QT_TRANSLATE_NOOP("Text", "Виды листинга"),
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  читает листинг ФАЙЛ и рисует его виды, как Spectrum: --views, --sheet, --mirror"),
        .missing_words = needs_listing,
        .reads = {word_file(0)},
        // The views folder's pictures are named after the listing's views, which only the run reads.
        .writes = {option_file(&CommandOptions::sheet)},
        .run = render,
    },
    {
        .id = Command::spectrum,
        .word = "spectrum",
        .arguments = Arguments::listing_and_file,
        .caption = QT_TRANSLATE_NOOP("Text", "Просмотр на Spectrum"),
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  пишет в ФАЙЛ ленту или снимок 48K (%2, по расширению), который показывает "
                                  "виды ЛИСТИНГ на Spectrum: P/8, O/5 — следующий и предыдущий, SPACE — все, N — имя"),
        .missing_words = needs_listing_and_spectrum_file,
        .reads = {word_file(0)},
        .writes = {spectrum_word_file(1)},
        .run = spectrum,
    },
    {
        .id = Command::scene,
        .word = "scene",
        .arguments = Arguments::listing,
        .caption = QT_TRANSLATE_NOOP("Text", "Кадр лабиринта"),
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  рисует в --frame кадр лабиринта --map, как его рисует игра: виды прямого\n"
                                  "                 набора ЛИСТИНГ (и диагонального --diagonal-set) для клеток со стенами\n"
                                  "                 перед игроком, стены других граней — видами их листингов --wall;\n"
                                  "                 --at, --facing, --edges, --cover, --mirror y"),
        .missing_words = needs_listing,
        .reads = maze_inputs,
        .writes = {option_file(&CommandOptions::frame)},
        .check_line = check_scene_line,
        .check_run = read_checked_ground,
        .run = scene,
    },
    {
        .id = Command::maze,
        .word = "maze",
        .arguments = Arguments::listing_and_file,
        .caption = QT_TRANSLATE_NOOP("Text", "Лабиринт на Spectrum"),
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  пишет в ФАЙЛ (%2, по расширению)\n"
                                  "                 ленту или снимок 48K, в котором ходят по карте --map на Spectrum\n"
                                  "                 с видами прямого набора ЛИСТИНГ (и диагонального --diagonal-set):\n"
                                  "                 Q/7, A/6 — шаг вперёд и назад, O/5, P/8 — поворот, N — клетка\n"
                                  "                 и направление; стены других граней — видами их листингов --wall;\n"
                                  "                 --at, --facing, --edges, --mirror y"),
        .missing_words = needs_listing_and_spectrum_file,
        .reads = maze_inputs,
        .writes = {spectrum_word_file(1)},
        .check_line = check_maze_line,
        .check_run = read_checked_ground,
        .run = maze,
    },
    {
        .id = Command::engine,
        .word = "engine",
        .arguments = Arguments::listing_and_folder,
        .caption = QT_TRANSLATE_NOOP("Text", "Движок для игры"),
        .help = QT_TRANSLATE_NOOP("Text",
                                  "  %1  пишет в ПАПКУ движок для игры: отрисовку кадра с таблицами\n"
                                  "                 видов прямого набора ЛИСТИНГ (и диагонального --diagonal-set)\n"
                                  "                 в korvel_engine.bin, его входы для ассемблера --syntax и для C\n"
                                  "                 (korvel_engine.h, korvel_engine.c) и каждую карту --map;\n"
                                  "                 стены других граней — видами их листингов --wall;\n"
                                  "                 --origin, --buffer, --edges, --cover, --mirror y"),
        .missing_words = QT_TRANSLATE_NOOP("Text", "После команды «%1» нужны файл листинга и папка."),
        .reads = maze_inputs,
        .writes = {word_file(1)},
        .check_line = check_engine_line,
        .run = engine,
    },
};

// A row per command. Without this, adding a Command but no row would make command_row read past
// the end.
static_assert(std::size(rows) == command_count);
// Checks, at compile time, that row i has id i, which lets command_row index rows by the Command's
// value.
static_assert(std::ranges::all_of(std::views::iota(0, command_count), [](int i) { return rows[i].id == Command(i); }),
              "the rows stand in the order of Command");

// Marks the rows whose help and missing-words messages carry a marker for the Spectrum extensions:
// spectrum and maze here.
bool writes_spectrum_file(const CommandRow& row)
{
    return std::ranges::any_of(row.writes,
                               [](const LineFile& file) { return file.kind == LineFile::Kind::spectrum_word; });
}

// The name of a file the command writes by a name of its own, not one the line gives.
std::optional<QString> own_name(const LineFile& file)
{
    // Only point files and listings have names of their own. Files named by words or options give
    // no name.
    switch (file.kind) {
    case LineFile::Kind::point_file:
        return QString::fromUtf8(point_file_name.data(), qsizetype(point_file_name.size()));
    case LineFile::Kind::listing:
        return QString::fromUtf8(file.listing.data(), qsizetype(file.listing.size()));
    default:
        return std::nullopt;
    }
}

// Each arg() call fills the lowest remaining markers. %1 takes the word and its arguments padded
// to 13, then a button row fills %2 and %3 with its caption and the first own-named file it
// writes, and a Spectrum row fills %2 with the extensions.
QString help_lines(const CommandRow& row)
{
    QString text = Text::tr(row.help).arg(command_with_arguments(row).leftJustified(13));
    if (std::holds_alternative<ButtonId>(row.caption)) {
        // For import, the point file comes before the source listing in writes, so %3 names the
        // point file.
        const auto named =
            std::ranges::find_if(row.writes, [](const LineFile& file) { return own_name(file).has_value(); });
        text = text.arg(command_caption(row), *own_name(*named));
    }
    if (writes_spectrum_file(row))
        text = text.arg(spectrum_extensions());
    return text;
}

}  // namespace

// A Command's value is its row's index, which the static_asserts above guarantee.
const CommandRow& command_row(Command command) { return rows[std::size_t(command)]; }

// A linear search of nine rows by exact word; an unknown word gives nullptr.
const CommandRow* find_command(const QString& word)
{
    const auto row = std::ranges::find_if(rows, [&](const CommandRow& r) { return word == QLatin1String(r.word); });
    return row == std::end(rows) ? nullptr : row;
}

int argument_count(Arguments arguments)
{
    switch (arguments) {
    case Arguments::none: return 0;
    case Arguments::file:
    case Arguments::listing: return 1;
    case Arguments::listing_and_file:
    case Arguments::listing_and_folder: return 2;
    }
    // Reached only by a value outside the enumerators; it takes no arguments.
    return 0;
}

QString command_with_arguments(const CommandRow& row)
{
    const QString word = QLatin1String(row.word);
    switch (row.arguments) {
    case Arguments::none: return word;
    case Arguments::file: return word + u' ' + Text::tr("ФАЙЛ");
    case Arguments::listing: return word + u' ' + Text::tr("ЛИСТИНГ");
    case Arguments::listing_and_file: return word + u' ' + Text::tr("ЛИСТИНГ ФАЙЛ");
    case Arguments::listing_and_folder: return word + u' ' + Text::tr("ЛИСТИНГ ПАПКА");
    }
    // As in argument_count, this covers a value outside the enumerators.
    return word;
}

QString command_caption(const CommandRow& row)
{
    if (const ButtonId* button = std::get_if<ButtonId>(&row.caption))
        return button_caption(*button);
    return Text::tr(std::get<const char*>(row.caption));
}

QString missing_words_message(const CommandRow& row)
{
    const QString text = Text::tr(row.missing_words).arg(QLatin1String(row.word));
    // A row without a Spectrum file keeps its text after %1 is filled. The engine message has no
    // %2.
    return writes_spectrum_file(row) ? text.arg(spectrum_extensions()) : text;
}

QString known_commands()
{
    QStringList words;
    for (const CommandRow& row : rows)
        words << command_with_arguments(row);
    return words.join(QStringLiteral(", "));
}

QString command_list()
{
    std::vector<const CommandRow*> listed;
    for (const CommandRow& row : rows)
        listed.push_back(&row);
    // The stable sort puts source, straight and diagonal first, then import, render and scene,
    // then spectrum, maze and engine, keeping the table's order within each argument count.
    std::ranges::stable_sort(listed, {}, [](const CommandRow* row) { return argument_count(row->arguments); });
    QStringList lines;
    for (const CommandRow* row : listed)
        lines << help_lines(*row);
    return lines.join(u'\n');
}

}  // namespace korvel
