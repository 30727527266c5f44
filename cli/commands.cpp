#include "commands.h"

#include "failure.h"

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
    return words.join(QStringLiteral(", "));
}

std::vector<PlannedCommand> plan_commands(const QStringList& words)
{
    if (words.isEmpty())
        throw Failure(QStringLiteral("Не задано ни одной команды. Команды: %1.")
                          .arg(known_commands())
                          .toStdString());
    std::vector<PlannedCommand> plan;
    for (const QString& word : words) {
        const CommandEntry* const entry = find_command(word);
        if (!entry)
            throw Failure(QStringLiteral("Неизвестная команда «%1». Команды: %2.")
                              .arg(word, known_commands())
                              .toStdString());
        plan.push_back({QString::fromUtf8(entry->caption), [run = entry->run](Core& core) { (core.*run)(); }});
    }
    return plan;
}

QString command_list()
{
    QStringList lines;
    for (const CommandEntry& entry : command_table)
        lines << QStringLiteral("  %1  кнопка «%2», пишет «%3»")
                    .arg(QString::fromUtf8(entry.word).leftJustified(8),
                         QString::fromUtf8(entry.caption),
                         QString::fromUtf8(entry.listing.data(), qsizetype(entry.listing.size())));
    return lines.join(u'\n');
}

}  // namespace korvel
