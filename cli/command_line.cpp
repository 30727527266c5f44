/*
 * Turns korvel-cli's arguments into what the commands use. The parser's options are built from the
 * option table, and each getter reads one option back and converts it. The helpers in the
 * anonymous namespace each convert one option's text, and call refuse when it does not fit, which
 * throws a Failure naming the option and the value. options_ is filled in the table's order, and
 * option(), controls() and check_options_have_commands find an option's QCommandLineOption by its
 * row index, so that order must hold. The getters read the parser's last parse, so parse comes
 * first.
 */
#include "cli/command_line.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

#include "cli/command_table.h"
#include "cli/overloaded.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "core/face_names.h"

namespace korvel {

namespace {

// The short name, when the row has one, goes before the long one, so the help shows it first, as
// in "-C, --directory".
QCommandLineOption parser_option(const OptionRow& row)
{
    QStringList names;
    if (row.short_name)
        names << QLatin1String(row.short_name);
    names << QLatin1String(row.name);
    return {names, option_help(row), option_value_name(row)};
}

// The styles of --syntax for the help, a line each: the word and what the style writes.
QString style_list()
{
    QStringList lines;
    for (const ListingStyle* style : listing_styles())
        lines << QStringLiteral("  %1  %2").arg(QString::fromUtf8(style->word).leftJustified(13),
                                                Text::tr(style->description));
    return lines.join(u'\n');
}

// Throws and never returns, so the callers that end with it need no return after it.
[[noreturn]] void refuse(const OptionRow& row, const QString& value, const QString& what)
{
    throw Failure(Text::tr("Параметр --%1: «%2» — %3.").arg(QLatin1String(row.name), value, what));
}

// A file an option names, in the working folder; empty where the line does not give it.
std::filesystem::path in_work_dir(const std::filesystem::path& work_dir, const QString& file)
{
    // With an empty work_dir, absolute() resolves against the current folder. A file given as an
    // absolute path replaces work_dir under operator/, so "/tmp/a.png" stays as it is.
    return file.isEmpty() ? std::filesystem::path() : std::filesystem::absolute(work_dir / file.toStdString());
}

// The face kinds --faces ticks, in the order of face_kinds: those it names, and no other.
TickedKinds ticked_face_kinds(const OptionRow& row, const QString& value)
{
    // An empty value ticks no kind, so "--faces=" clears every kind box in controls().
    const QStringList words = value.isEmpty() ? QStringList() : value.split(u',');
    QStringList known;
    for (const FaceKindControl& kind : face_kinds)
        known << QString::fromUtf8(kind.word);
    // Every kind starts unticked, and a word named twice only ticks its kind again. Spaces around
    // a word are trimmed, so "a, b" matches as "a,b" does.
    TickedKinds ticked{};
    for (const QString& word : words) {
        const auto kind = std::ranges::find_if(face_kinds, [&](const FaceKindControl& k) {
            return word.trimmed() == QLatin1String(k.word);
        });
        if (kind == face_kinds.end())
            refuse(row, word, Text::tr("не вид грани; виды: %1").arg(known.join(QStringLiteral(", "))));
        ticked[std::size_t(kind - face_kinds.begin())] = true;
    }
    return ticked;
}

// The slider positions of --thresholds, in the order of ThresholdBars::bars.
std::array<int, std::size(ThresholdBars::bars)> threshold_positions(const OptionRow& row, const QString& value)
{
    const QString wanted = Text::tr("нужны три целых числа от 0 до 255 через запятую");
    const QStringList numbers = value.split(u',');
    std::array<int, std::size(ThresholdBars::bars)> positions{};
    // The count must match exactly. With the three bars, "10,200" is refused, and so is
    // "10,200,255,0".
    if (numbers.size() != std::ssize(positions))
        refuse(row, value, wanted);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        bool ok = false;
        // Base 10 only; a word such as "0x10", a number below 0 or one above 255 refuses the whole
        // value.
        positions[i] = numbers[qsizetype(i)].trimmed().toInt(&ok, 10);
        if (!ok || positions[i] < 0 || positions[i] > 255)
            refuse(row, value, wanted);
    }
    return positions;
}

// Only the exact lowercase words are accepted: "X" and "yx" are refused.
Mirror mirror_named(const OptionRow& row, const QString& value)
{
    if (value == u"x")
        return Mirror::x;
    if (value == u"y")
        return Mirror::y;
    if (value == u"xy")
        return Mirror::xy;
    refuse(row, value, Text::tr("нужно x, y или xy"));
}

MapSquare square_named(const OptionRow& row, const QString& value)
{
    const QStringList numbers = value.split(u',');
    bool x_ok = false;
    bool y_ok = false;
    // When the value does not split into exactly two parts, neither toInt runs and both flags stay
    // false, so "3" and "1,2,3" are refused as well as "a,b".
    const int x = numbers.size() == 2 ? numbers[0].trimmed().toInt(&x_ok, 10) : 0;
    const int y = numbers.size() == 2 ? numbers[1].trimmed().toInt(&y_ok, 10) : 0;
    if (!x_ok || !y_ok)
        refuse(row, value, Text::tr("нужны два целых числа через запятую: столбец X и строка Y карты"));
    return {x, y};
}

std::vector<std::filesystem::path> maps_given(const QStringList& values, const std::filesystem::path& work_dir)
{
    std::vector<std::filesystem::path> maps;
    for (const QString& value : values)
        maps.push_back(in_work_dir(work_dir, value));
    return maps;
}

// An address of the Spectrum's memory: decimal, or hexadecimal after 0x.
std::uint32_t address_named(const OptionRow& row, const QString& value)
{
    bool ok = false;
    const QString digits = value.trimmed();
    // "0x8000" reads as 32768 and "0X8000" matches too. "8000" is decimal, and "65536" is refused
    // by the range check below.
    const std::uint32_t address = digits.startsWith(u"0x", Qt::CaseInsensitive) ? digits.mid(2).toUInt(&ok, 16)
                                                                                : digits.toUInt(&ok, 10);
    if (!ok || address > 65535)
        refuse(row, value, Text::tr("нужен адрес от 0 до 65535, десятичный или шестнадцатеричный после 0x"));
    return address;
}

Facing facing_of(const OptionRow& row, const QString& value)
{
    // facing_named decides the spellings. This only turns its empty answer into a refusal naming
    // the option.
    const std::optional<Facing> facing = facing_named(value.toStdString());
    if (!facing)
        refuse(row, value, Text::tr("нужно n, ne, e, se, s, sw, w или nw"));
    return *facing;
}

// The faces --wall gives, each LETTER:STRAIGHT[:DIAGONAL], their listings in the working folder.
std::vector<WallRequest> walls_given(const OptionRow& row, const QStringList& values,
                                     const std::filesystem::path& work_dir)
{
    std::vector<WallRequest> walls;
    for (const QString& value : values) {
        const QStringList parts = value.split(u':');
        // "B:b.txt" gives two parts, and "B:b.txt:d.txt" gives three. "B::d.txt" is refused for
        // its empty part, and so is a fourth part.
        if (parts.size() < 2 || parts.size() > 3 || std::ranges::any_of(parts, &QString::isEmpty))
            refuse(row, value,
                   Text::tr("нужно БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]: буква стен грани в карте, её прямой листинг и, если "
                            "нужен, диагональный"));
        const QString& letter = parts[0];
        // A letter longer than one character becomes '\0', so it reaches lettered_face as no
        // letter at all.
        const char latin = letter.size() == 1 ? letter[0].toLatin1() : '\0';
        if (!lettered_face(latin))
            refuse(row, value, Text::tr("«%1» не заглавная латинская буква от A до Z").arg(letter));
        // The same letter from two --wall options is refused on the second, whatever its listings.
        if (std::ranges::find(walls, latin, &WallRequest::letter) != walls.end())
            refuse(row, value, Text::tr("грань «%1» уже задана другим --wall").arg(letter));
        // parts.value(2) is an empty string when the diagonal is not given, and in_work_dir turns
        // that into an empty path.
        walls.push_back({latin, in_work_dir(work_dir, parts[1]), in_work_dir(work_dir, parts.value(2))});
    }
    return walls;
}

Edges edges_named(const OptionRow& row, const QString& value)
{
    if (value == u"or")
        return Edges::or_edges;
    // Every value other than "or" and "replace" is refused, including the empty one.
    if (value != u"replace")
        refuse(row, value, Text::tr("нужно replace или or"));
    return Edges::replace;
}

Cover cover_named(const OptionRow& row, const QString& value)
{
    if (value == u"entries")
        return Cover::entries;
    // As with edges, only the two exact words are taken; the default applies only when --cover is
    // absent.
    if (value != u"outline")
        refuse(row, value, Text::tr("нужно outline или entries"));
    return Cover::outline;
}

}  // namespace

// The help text is built once here, so it uses whichever translation was installed before
// construction.
CommandLine::CommandLine()
{
    parser_.setApplicationDescription(
        Text::tr("Korvel без окна: те же настройки с теми же значениями по умолчанию, что в окне.\n"
                 "Команды выполняются по порядку в одном процессе и делят состояние, как кнопки,\n"
                 "нажатые одна за другой в одном окне. Параметры действуют на все команды строки,\n"
                 "где бы они ни стояли. Значения полей хранятся как текст и переводятся в числа,\n"
                 "когда команда их читает.\n\nКоманды:\n")
        + command_list()
        + Text::tr("\n\nСтили листингов (--syntax СТИЛЬ):\n")
        + style_list()
        + Text::tr("\nСтили ассемблеров пишут те же файлы, что classic, в Windows-1251 с CR LF;\n"
                   "c пишет вместо листинга ОСНОВА.c и ОСНОВА.h в UTF-8 с LF, bin — ОСНОВА.bin\n"
                   "и ОСНОВА.inc; ОСНОВА — имя листинга без .txt (sprites90). Байты видов во всех\n"
                   "стилях одни и те же."));
    // options_ must follow option_table() one for one. option() and the loops below index options_
    // by row.
    for (const OptionRow& row : option_table())
        options_.push_back(parser_option(row));
    parser_.addOptions(QList<QCommandLineOption>(options_.begin(), options_.end()));
    parser_.addPositionalArgument(Text::tr("команда"), known_commands() + u'.', Text::tr("команда..."));
}

// The row's address minus the table's start is its index, and that index is also its place in
// options_.
const QCommandLineOption& CommandLine::option(Option option) const
{
    // The parser's options stand in the table's order.
    return options_[std::size_t(&option_row(option) - option_table().data())];
}

// The throwaway CommandLine has its own parser, so asking about the language changes nothing in
// the line that is parsed later.
std::optional<Language> CommandLine::asked_language(const QStringList& arguments)
{
    // The whole line is read as parse() reads it, so that the value of another option is never
    // taken for --lang; its mistakes are left for parse() to report, in the language asked for.
    CommandLine line;
    // The result of parse is ignored here. An unknown option still leaves --lang readable if it
    // was given.
    line.parser_.parse(arguments);
    if (!line.is_set(Option::lang))
        return std::nullopt;
    const QString value = line.value(Option::lang);
    const std::optional<Language> language = language_named(value);
    if (!language)
        refuse(option_row(Option::lang), value, Text::tr("нужно %1").arg(language_words()));
    return language;
}

void CommandLine::parse(const QStringList& arguments)
{
    // On failure the message is Qt's own, in whatever language was installed when the line was
    // built.
    if (!parser_.parse(arguments))
        throw Failure(parser_.errorText());
}

QString CommandLine::help_text() const
{
    return parser_.helpText()
        + Text::tr("\nКоды выхода:\n"
                   "  0  все команды выполнены;\n"
                   "  1  ошибка в командной строке (тогда не выполняется ни одна команда)\n"
                   "     или в команде (выполненные до неё остаются в силе); сообщение\n"
                   "     «korvel-cli: …» выводится в стандартный поток ошибок.\n");
}

// Only the options that the line sets touch the controls. Everything else keeps the window's
// defaults from ControlValues.
ControlValues CommandLine::controls() const
{
    ControlValues controls;
    const std::span<const OptionRow> rows = option_table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!parser_.isSet(options_[i]))
            continue;
        const QString value = parser_.value(options_[i]);
        // A row whose control is monostate has no field in the window. Its value is read
        // elsewhere, through a getter.
        std::visit(Overloaded{
                       [](std::monostate) {},
                       [&](EditId edit) { controls.set_text(edit, value); },
                       [&](CheckBoxId box) { controls.set_checked(box, true); },
                       [&](FaceKindBoxes) {
                           // Every kind box is written, not only the named ones, so "--faces=a"
                           // unticks the other kinds that the defaults might tick.
                           const TickedKinds ticked = ticked_face_kinds(rows[i], value);
                           for (std::size_t k = 0; k < face_kinds.size(); ++k)
                               controls.set_checked(face_kinds[k].box, ticked[k]);
                       },
                       [&](ThresholdBars) {
                           const auto positions = threshold_positions(rows[i], value);
                           for (std::size_t k = 0; k < positions.size(); ++k)
                               controls.set_position(ThresholdBars::bars[k], positions[k]);
                       },
                   },
                   rows[i].control);
    }
    return controls;
}

CommandOptions CommandLine::command_options(const std::filesystem::path& work_dir) const
{
    // Read in the help's order, so that of two wrong values the first is named.
    const auto read = [&](Option option, auto convert) {
        // A braced initializer is evaluated left to right, so the reads run in field order, and
        // the first bad value, such as --mirror before --at, is the one refused.
        return is_set(option) ? std::optional(convert(option_row(option), value(option))) : std::nullopt;
    };
    return {
        .views = in_work_dir(work_dir, value(Option::views)),
        .sheet = in_work_dir(work_dir, value(Option::sheet)),
        .mirror = read(Option::mirror, mirror_named).value_or(Mirror::none),
        .map = in_work_dir(work_dir, value(Option::map)),
        .diagonal_set = in_work_dir(work_dir, value(Option::diagonal_set)),
        .walls = walls_given(option_row(Option::wall), values(Option::wall), work_dir),
        .at = read(Option::at, square_named),
        .facing = read(Option::facing, facing_of),
        .edges = read(Option::edges, edges_named).value_or(Edges::replace),
        .cover = read(Option::cover, cover_named).value_or(Cover::outline),
        .frame = in_work_dir(work_dir, value(Option::frame)),
        .maps = maps_given(values(Option::map), work_dir),
        .origin = read(Option::origin, address_named),
        .buffer = read(Option::buffer, address_named),
    };
}

// A row with an empty command set goes with any line. A row with commands needs at least one of
// them among the line's commands.
void CommandLine::check_options_have_commands(CommandSet on_line) const
{
    const std::span<const OptionRow> rows = option_table();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].commands.empty() && parser_.isSet(options_[i]) && !rows[i].commands.meets(on_line))
            throw Failure(option_refusal(rows[i]));
}

std::vector<std::uint8_t> CommandLine::level_attributes() const
{
    // Without the option, the empty vector leaves the depth attributes to the caller.
    if (!is_set(Option::level_attributes))
        return {};
    const QString value = this->value(Option::level_attributes);
    // Ink black near, then blue, red, magenta, green and cyan, on white paper like every other cell.
    if (value == u"fade")
        return {56, 57, 58, 59, 60, 61};
    std::vector<std::uint8_t> attributes;
    // Each comma-separated number is one level's byte, in order. "56, 57" gives two bytes, while
    // "" splits into one empty word and is refused.
    for (const QString& number : value.split(u',')) {
        bool ok = false;
        const int attribute = number.trimmed().toInt(&ok, 10);
        if (!ok || attribute < 0 || attribute > 255)
            refuse(option_row(Option::level_attributes), value,
                   Text::tr("нужны числа от 0 до 255 через запятую или fade"));
        attributes.push_back(std::uint8_t(attribute));
    }
    return attributes;
}

CountWidth CommandLine::listing_counts() const
{
    return is_set(Option::wide_counts) ? CountWidth::word : CountWidth::byte;
}

const ListingStyle& CommandLine::listing_style() const
{
    // The classic style is the default, used when --syntax is absent.
    if (!is_set(Option::syntax))
        return classic_style();
    const QString value = this->value(Option::syntax);
    const ListingStyle* const style = find_listing_style(value.toStdString());
    if (!style) {
        QStringList words;
        for (const ListingStyle* known : listing_styles())
            words << QString::fromUtf8(known->word);
        refuse(option_row(Option::syntax), value,
               Text::tr("не стиль листинга; стили: %1").arg(words.join(QStringLiteral(", "))));
    }
    return *style;
}

std::filesystem::path CommandLine::work_dir() const
{
    const QString folder = value(Option::directory);
    if (folder.isEmpty())
        return {};
    if (!QFileInfo(folder).isDir())
        throw Failure(
            Text::tr("Параметр -C (--directory): папки «%1» нет.").arg(display_name(folder.toStdString())));
    return folder.toStdString();
}

}  // namespace korvel
