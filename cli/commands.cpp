#include "cli/commands.h"

#include "common/failure.h"
#include "face/point_file.h"

namespace korvel {

namespace {

struct CommandEntry {
    const char* word;
    const char* caption;
    std::string_view listing;
    void (Core::*run)();
};

const CommandEntry command_table[] = {
    {"source", "Исходная грань", source_listing_name, &Core::source_surface},
    {"straight", "Перспектива 90 градусов", straight_listing_name, &Core::straight_perspective_set},
    {"diagonal", "Перспектива 45 градусов", diagonal_listing_name, &Core::diagonal_perspective_set},
};

// The import takes the picture's file as the word after it, where the window asks in a dialog.
constexpr const char* import_word = "import";
constexpr const char* import_caption = "Загрузить грань из bmp-файла";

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
    words << QStringLiteral("%1 ФАЙЛ").arg(QLatin1String(import_word));
    return words.join(QStringLiteral(", "));
}

std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir)
{
    if (words.isEmpty())
        throw Failure(QStringLiteral("Не задано ни одной команды. Команды: %1.")
                          .arg(known_commands()));
    std::vector<PlannedCommand> plan;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String(import_word)) {
            if (++i == words.size())
                throw Failure(QStringLiteral("После команды «%1» нужен файл рисунка.")
                                  .arg(QLatin1String(import_word)));
            const std::filesystem::path picture = work_dir / words[i].toStdString();
            plan.push_back({QString::fromUtf8(import_caption), [picture](Core& core) { core.import_bitmap(picture, AcceptedPictures::any); }});
            continue;
        }
        const CommandEntry* const entry = find_command(word);
        if (!entry)
            throw Failure(QStringLiteral("Неизвестная команда «%1». Команды: %2.")
                              .arg(word, known_commands()));
        plan.push_back({QString::fromUtf8(entry->caption), [run = entry->run](Core& core) { (core.*run)(); }});
    }
    return plan;
}

QString command_list()
{
    QStringList lines;
    for (const CommandEntry& entry : command_table)
        lines << QStringLiteral("  %1  кнопка «%2», пишет «%3»")
                    .arg(QString::fromUtf8(entry.word).leftJustified(13),
                         QString::fromUtf8(entry.caption),
                         QString::fromUtf8(entry.listing.data(), qsizetype(entry.listing.size())));
    lines << QStringLiteral("  %1  кнопка «%2»: точки рисунка пишет\n"
                            "                 в «%3», размеры грани — в поля, затем выполняет source.\n"
                            "                 Рисунок — BMP, PNG, GIF, JPEG, PBM/PGM/PPM, TIFF, WebP или TGA:\n"
                            "                 формат узнаётся по содержимому файла, TGA — по расширению .tga;\n"
                            "                 точка с альфой меньше 128 — фон (в BMP альфа не учитывается)")
                 .arg(QStringLiteral("%1 ФАЙЛ").arg(QLatin1String(import_word)).leftJustified(13),
                      QString::fromUtf8(import_caption),
                      QString::fromUtf8(point_file_name.data(), qsizetype(point_file_name.size())));
    return lines.join(u'\n');
}

}  // namespace korvel
