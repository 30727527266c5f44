#include "cli/commands.h"

#include <algorithm>

#include "cli/maze_command.h"
#include "cli/scene_command.h"
#include "cli/spectrum_command.h"
#include "common/controls.h"
#include "common/failure.h"
#include "common/text.h"
#include "face/point_file.h"

namespace korvel {

namespace {

struct CommandEntry {
    const char* word;
    ButtonId button;
    std::string_view listing;
    void (Core::*run)();
};

const CommandEntry command_table[] = {
    {"source", Button1, source_listing_name, &Core::source_surface},
    {"straight", Button2, straight_listing_name, &Core::straight_perspective_set},
    {"diagonal", Button3, diagonal_listing_name, &Core::diagonal_perspective_set},
};

// The import takes the picture's file as the word after it, where the window asks in a dialog.
constexpr const char* import_word = "import";
constexpr ButtonId import_button = Button4;

// The render command reads a listing back; it has no button.
constexpr const char* render_word = "render";
constexpr const char* render_caption = QT_TRANSLATE_NOOP("Text", "Виды листинга");

// The spectrum command puts a listing's views into a viewer for the Spectrum; no button either.
constexpr const char* spectrum_word = "spectrum";
constexpr const char* spectrum_caption = QT_TRANSLATE_NOOP("Text", "Просмотр на Spectrum");

// The scene command draws a maze's frame from a map; no button either.
constexpr const char* scene_word = "scene";
constexpr const char* scene_caption = QT_TRANSLATE_NOOP("Text", "Кадр лабиринта");

// The maze command writes a walk through a maze's map for the Spectrum, as spectrum writes the
// viewer; no button either.
constexpr const char* maze_word = "maze";
constexpr const char* maze_caption = QT_TRANSLATE_NOOP("Text", "Лабиринт на Spectrum");

// The words after a command, as the help and the messages name them.
QString file_argument() { return Text::tr("ФАЙЛ"); }
QString listing_argument() { return Text::tr("ЛИСТИНГ"); }
QString spectrum_arguments() { return Text::tr("ЛИСТИНГ ФАЙЛ"); }  // spectrum's and maze's

QString with_argument(const char* word, const QString& argument)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(word), argument);
}

const CommandEntry* find_command(const QString& word)
{
    for (const CommandEntry& entry : command_table)
        if (word == QLatin1String(entry.word))
            return &entry;
    return nullptr;
}

}  // namespace

QString known_commands()
{
    QStringList words;
    for (const CommandEntry& entry : command_table)
        words << QString::fromUtf8(entry.word);
    words << with_argument(import_word, file_argument());
    words << with_argument(render_word, file_argument());
    words << with_argument(spectrum_word, spectrum_arguments());
    words << with_argument(scene_word, listing_argument());
    words << with_argument(maze_word, spectrum_arguments());
    return words.join(QStringLiteral(", "));
}

std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const RenderRequest& render, const SceneRequest& scene)
{
    const std::filesystem::path point_file = work_dir / point_file_name;
    // The views folder's pictures are named after the listing's views, which only the run reads.
    std::vector<std::filesystem::path> render_writes;
    if (!render.sheet_file.isEmpty())
        render_writes.push_back(work_dir / render.sheet_file.toStdString());
    if (words.isEmpty())
        throw Failure(Text::tr("Не задано ни одной команды. Команды: %1.").arg(known_commands()));
    std::vector<PlannedCommand> plan;
    bool renders = false;
    bool scenes = false;
    bool mazes = false;
    // What scene and maze read besides the straight listing: the diagonal one and the map.
    const auto maze_reads = [&](const std::filesystem::path& listing) {
        std::vector<std::filesystem::path> reads = {listing};
        if (!scene.diagonal_set.isEmpty())
            reads.push_back(work_dir / scene.diagonal_set.toStdString());
        reads.push_back(work_dir / scene.map_file.toStdString());
        return reads;
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String(import_word)) {
            if (++i == words.size())
                throw Failure(Text::tr("После команды «%1» нужен файл рисунка.")
                                  .arg(QLatin1String(import_word)));
            const std::filesystem::path picture = work_dir / words[i].toStdString();
            // The import writes the point file and then runs the source view.
            plan.push_back({button_caption(import_button),
                            [picture](Core& core) {
                                core.import_picture(picture, AcceptedPictures::any);
                                return core.warnings();
                            },
                            {picture},
                            {point_file},
                            work_dir / source_listing_name});
            continue;
        }
        if (word == QLatin1String(render_word)) {
            if (++i == words.size())
                throw Failure(Text::tr("После команды «%1» нужен файл листинга.")
                                  .arg(QLatin1String(render_word)));
            const std::filesystem::path listing = std::filesystem::absolute(work_dir / words[i].toStdString());
            renders = true;
            plan.push_back({Text::tr(render_caption),
                            [listing, render, work_dir](Core&) { return render_listing(listing, render, work_dir); },
                            {listing},
                            render_writes,
                            {}});
            continue;
        }
        if (word == QLatin1String(spectrum_word)) {
            if (i + 2 >= words.size())
                throw Failure(Text::tr("После команды «%1» нужны файл листинга и файл для Spectrum (%2).")
                                  .arg(QLatin1String(spectrum_word), spectrum_extensions()));
            const std::filesystem::path listing = std::filesystem::absolute(work_dir / words[++i].toStdString());
            const std::filesystem::path file = std::filesystem::absolute(work_dir / words[++i].toStdString());
            const SpectrumFormat format = spectrum_output_format(file);
            plan.push_back({Text::tr(spectrum_caption),
                            [listing, file, format](Core&) { return write_spectrum_viewer(listing, file, format); },
                            {listing},
                            {file},
                            {}});
            continue;
        }
        if (word == QLatin1String(scene_word)) {
            if (++i == words.size())
                throw Failure(Text::tr("После команды «%1» нужен файл листинга.").arg(QLatin1String(scene_word)));
            check_scene_request(QLatin1String(scene_word), scene, render.mirror, work_dir);
            const std::filesystem::path listing = std::filesystem::absolute(work_dir / words[i].toStdString());
            scenes = true;
            plan.push_back({Text::tr(scene_caption),
                            [listing, scene, mirror = render.mirror, work_dir](Core&) {
                                return write_scene_frame(listing, scene, mirror, work_dir);
                            },
                            maze_reads(listing),
                            {work_dir / scene.frame_file.toStdString()},
                            {}});
            continue;
        }
        if (word == QLatin1String(maze_word)) {
            if (i + 2 >= words.size())
                throw Failure(Text::tr("После команды «%1» нужны файл листинга и файл для Spectrum (%2).")
                                  .arg(QLatin1String(maze_word), spectrum_extensions()));
            const std::filesystem::path listing = std::filesystem::absolute(work_dir / words[++i].toStdString());
            const std::filesystem::path file = std::filesystem::absolute(work_dir / words[++i].toStdString());
            const SpectrumFormat format = spectrum_output_format(file);
            check_maze_request(QLatin1String(maze_word), scene, render.mirror, work_dir);
            mazes = true;
            plan.push_back({Text::tr(maze_caption),
                            [listing, file, format, scene, mirror = render.mirror, work_dir](Core&) {
                                return write_spectrum_maze(listing, file, format, scene, mirror, work_dir);
                            },
                            maze_reads(listing),
                            {file},
                            {}});
            continue;
        }
        const CommandEntry* const entry = find_command(word);
        if (!entry)
            throw Failure(Text::tr("Неизвестная команда «%1». Команды: %2.")
                              .arg(word, known_commands()));
        plan.push_back({button_caption(entry->button),
                        [run = entry->run](Core& core) {
                            (core.*run)();
                            return core.warnings();
                        },
                        {point_file},
                        {},
                        work_dir / entry->listing});
    }
    if ((!render.views_dir.isEmpty() || !render.sheet_file.isEmpty()) && !renders)
        throw Failure(Text::tr("Параметры --views и --sheet относятся к команде «%1», а её в строке нет.")
                          .arg(with_argument(render_word, file_argument())));
    if (render.mirror != Mirror::none && !renders && !scenes && !mazes)
        throw Failure(Text::tr("Параметр --mirror относится к командам «%1», «%2» и «%3», а их в строке нет.")
                          .arg(with_argument(render_word, file_argument()), with_argument(scene_word, listing_argument()),
                               with_argument(maze_word, spectrum_arguments())));
    for (const QString& option : scene.given) {
        // The frame's picture is the scene command's alone.
        if (option == QLatin1String("--frame") && !scenes)
            throw Failure(Text::tr("Параметр %1 относится к команде «%2», а её в строке нет.")
                              .arg(option, with_argument(scene_word, listing_argument())));
        if (!scenes && !mazes)
            throw Failure(Text::tr("Параметр %1 относится к командам «%2» и «%3», а их в строке нет.")
                              .arg(option, with_argument(scene_word, listing_argument()),
                                   with_argument(maze_word, spectrum_arguments())));
    }
    return plan;
}

std::vector<std::filesystem::path> files_read_only(const std::vector<PlannedCommand>& commands,
                                                   const ListingStyle& style, const std::filesystem::path& preview)
{
    const auto full = [](const std::filesystem::path& file) {
        return std::filesystem::absolute(file).lexically_normal();
    };
    std::vector<std::filesystem::path> written;
    if (!preview.empty())
        written.push_back(full(preview));
    for (const PlannedCommand& command : commands) {
        for (const std::filesystem::path& file : command.writes)
            written.push_back(full(file));
        if (!command.listing.empty())
            for (const std::filesystem::path& file : style.files(command.listing))
                written.push_back(full(file));
    }
    std::vector<std::filesystem::path> read_only;
    for (const PlannedCommand& command : commands)
        for (const std::filesystem::path& read : command.reads) {
            const std::filesystem::path file = full(read);
            if (std::ranges::find(written, file) == written.end() && std::ranges::find(read_only, file) == read_only.end())
                read_only.push_back(file);
        }
    return read_only;
}

QString command_list()
{
    QStringList lines;
    for (const CommandEntry& entry : command_table)
        lines << Text::tr("  %1  кнопка «%2», пишет «%3»")
                    .arg(QString::fromUtf8(entry.word).leftJustified(13),
                         button_caption(entry.button),
                         QString::fromUtf8(entry.listing.data(), qsizetype(entry.listing.size())));
    lines << Text::tr("  %1  кнопка «%2»: точки рисунка пишет\n"
                      "                 в «%3», размеры грани — в поля, затем выполняет source.\n"
                      "                 Рисунок — BMP, PNG, GIF, JPEG, PBM/PGM/PPM, TIFF, WebP или TGA:\n"
                      "                 формат узнаётся по содержимому файла, TGA — по расширению .tga;\n"
                      "                 точка с альфой меньше 128 — фон (в BMP альфа не учитывается)")
                 .arg(with_argument(import_word, file_argument()).leftJustified(13),
                      button_caption(import_button),
                      QString::fromUtf8(point_file_name.data(), qsizetype(point_file_name.size())));
    lines << Text::tr("  %1  читает листинг ФАЙЛ и рисует его виды, как Spectrum: --views, --sheet, --mirror")
                 .arg(with_argument(render_word, file_argument()).leftJustified(13));
    lines << Text::tr("  %1  рисует в --frame кадр лабиринта --map, как его рисует игра: виды прямого\n"
                      "                 набора ЛИСТИНГ (и диагонального --diagonal-set) для клеток со стенами\n"
                      "                 перед игроком; --at, --facing, --edges, --mirror y")
                 .arg(with_argument(scene_word, listing_argument()).leftJustified(13));
    lines << Text::tr("  %1  пишет в ФАЙЛ ленту или снимок 48K (%2, по расширению), который показывает виды ЛИСТИНГ "
                      "на Spectrum: P/8, O/5 — следующий и предыдущий, SPACE — все, N — имя")
                 .arg(with_argument(spectrum_word, spectrum_arguments()),
                      spectrum_extensions());
    lines << Text::tr("  %1  пишет в ФАЙЛ (%2, по расширению)\n"
                      "                 ленту или снимок 48K, в котором ходят по карте --map на Spectrum\n"
                      "                 с видами прямого набора ЛИСТИНГ (и диагонального --diagonal-set):\n"
                      "                 Q/7, A/6 — шаг вперёд и назад, O/5, P/8 — поворот, N — клетка\n"
                      "                 и направление; --at, --facing, --edges, --mirror y")
                 .arg(with_argument(maze_word, spectrum_arguments()), spectrum_extensions());
    return lines.join(u'\n');
}

}  // namespace korvel
