/*
 * Holds the table of the command line's options and derives from each row the texts the help, the
 * reference page and the refusals need. A row either stands for window controls (an edit field, a
 * check box, the face-kind boxes or the threshold sliders) or carries an Option id with its own
 * value name, default and help. For edit fields and check boxes, a missing value name, default or
 * help comes from the control. Rows are found by id through option_row. Texts are only marked for
 * translation in the table and are translated when an accessor runs, so the language installed at
 * that moment applies.
 */
#include "cli/option_table.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

#include "cli/command_table.h"
#include "cli/overloaded.h"
#include "common/language.h"
#include "common/text.h"
#include "core/face_names.h"

namespace korvel {

namespace {

// Value names are only marked here; option_value_name translates them when asked, so a later
// install_language still changes them.
constexpr ValueName number_value{QT_TRANSLATE_NOOP("Text", "ЧИСЛО")};
constexpr ValueName list_value{QT_TRANSLATE_NOOP("Text", "СПИСОК")};
constexpr ValueName folder_value{QT_TRANSLATE_NOOP("Text", "ПАПКА")};
constexpr ValueName file_value{QT_TRANSLATE_NOOP("Text", "ФАЙЛ")};
constexpr ValueName listing_value{QT_TRANSLATE_NOOP("Text", "ЛИСТИНГ")};
constexpr ValueName address_value{QT_TRANSLATE_NOOP("Text", "АДРЕС")};
// A value name shown exactly as typed, for spellings the line itself accepts such as "R,G,B";
// option_value_name passes it through untranslated.
constexpr ValueName as_typed(const char* spelling) { return {.text = spelling, .translated = false}; }

// --views and --sheet are the two pictures of render, refused together.
constexpr const char* render_pictures_refusal =
    QT_TRANSLATE_NOOP("Text", "Параметры --views и --sheet относятся к команде «%1», а её в строке нет.");

// Lists every face kind by its word, its check box caption and its designer number, then the words
// of the boxes ticked by default, joined by bare commas as option_default gives them.
QString faces_help()
{
    QStringList kinds;
    QStringList defaults;
    for (const FaceKindControl& kind : face_kinds) {
        kinds << Text::tr("%1 — «%2» (CheckBox%3)")
                     .arg(QString::fromUtf8(kind.word), check_box_caption(kind.box))
                     .arg(int(kind.box));
        // Only boxes checked by default enter the default list; if none is, the list ends up
        // empty.
        if (default_checked(kind.box))
            defaults << QString::fromUtf8(kind.word);
    }
    // The kinds are joined with a comma and a space for reading, while the defaults use bare
    // commas, the spelling the line itself would take.
    return Text::tr("Виды граней через запятую: %1; пустой список — ни одного; по умолчанию %2.")
        .arg(kinds.join(QStringLiteral(", ")), defaults.join(u','));
}

// Rows stand in the order of the help and the reference page. Window-control rows need no id,
// value or help: a null id keeps option_row from finding them, and an edit field's or check box's
// value name, default and help come from its control. Every Option needs a row here.
constexpr OptionRow rows[] = {
    {.name = "file-width", .control = Edit5},
    {.name = "file-height", .control = Edit6},
    {.name = "face-width", .control = Edit3},
    {.name = "face-height", .control = Edit7},
    {.name = "levels-deep", .control = Edit1},
    {.name = "levels-wide", .control = Edit2},
    {.name = "depth-coef", .control = Edit8},
    {.name = "offset-z", .control = Edit4},
    {.name = "offset-x", .control = Edit9},
    {.name = "offset-y", .control = Edit10},
    {.name = "faces", .control = FaceKindBoxes{}, .value = list_value, .help = faces_help},
    {.name = "grid", .control = CheckBox3},
    {.name = "reduce-x", .control = CheckBox1},
    {.name = "reduce-y", .control = CheckBox2},
    {.name = "reduce-xy", .control = CheckBox5},
    {.name = "attributes", .control = CheckBox4},
    {.name = "invert", .control = CheckBox6},
    {.name = "rebase-columns", .control = CheckBox8},
    {.name = "rebase-rows", .control = CheckBox9},
    {
        .name = "thresholds",
        .control = ThresholdBars{},
        .value = as_typed("R,G,B"),
        .help = [] {
            // %1 is the sliders' default position, used three times, the same value option_default
            // gives as "p,p,p".
            return Text::tr("Конвертация RGB: положения ползунков «R», «G» и «B» (ScrollBar1, ScrollBar2, "
                            "ScrollBar3), каждое от 0 до 255; по умолчанию %1,%1,%1. Их читает импорт "
                            "рисунка и сравнивает с первым, вторым и третьим байтом пикселя, а в 24-битном "
                            "BMP это синий, зелёный и красный.")
                .arg(default_position);
        },
    },
    {
        .name = "syntax",
        .id = Option::syntax,
        .value = {QT_TRANSLATE_NOOP("Text", "СТИЛЬ")},
        .default_value = "classic",
        .help = [] {
            // Repeats the row's default_value, classic; the two strings are separate, so a change
            // to one needs the other.
            return Text::tr("Стиль листингов, для какого ассемблера или для C (стили перечислены выше); по "
                            "умолчанию classic.");
        },
    },
    {
        .name = "wide-counts",
        .id = Option::wide_counts,
        .help = [] {
            // A flag with no value, no default and no commands, so the reference shows dashes for
            // its value and default and all for its commands.
            return Text::tr("Писать число записей вида словом (DEFW, младший байт первым), а не байтом: "
                            "для игр, что читают два байта. Без него у вида больше чем из 255 записей "
                            "остаётся только младший байт числа, о чём выводится предупреждение.");
        },
    },
    {
        .name = "level-attributes",
        .id = Option::level_attributes,
        .value = list_value,
        .help = [] {
            // The value name is the shared list_value; this row has no default_value, so
            // option_default gives an empty text.
            return Text::tr("Байт атрибутов в каждой записи, свой для каждого уровня глубины: "
                            "числа от 0 до 255 через запятую — для уровня 1 прямого набора (ряда 1 "
                            "диагонального и исходной грани), уровня 2 и так далее, последнее — для "
                            "всех дальше; fade — 56,57,58,59,60,61: на белой бумаге чернила чёрные "
                            "вблизи, затем синие, красные, пурпурные, зелёные, голубые.");
        },
    },
    {
        .name = "directory",
        .short_name = "C",
        .id = Option::directory,
        .value = folder_value,
        .help = [] {
            // The short name C makes the help and the reference show -C before --directory.
            return Text::tr("Рабочая папка: в ней читается «original.txt» и пишутся листинги, от неё "
                            "отсчитывается относительный путь --preview. По умолчанию текущая папка.");
        },
    },
    {
        .name = "preview",
        .id = Option::preview,
        .value = file_value,
        .help = [] {
            // A file value with no default_value, so the reference shows a dash for its default.
            return Text::tr("Сохранить изображение предпросмотра (766×574) в PNG-файл, когда все команды "
                            "выполнены.");
        },
    },
    {
        .name = "quiet",
        .id = Option::quiet,
        .help = [] { return Text::tr("Не показывать ход построения."); },
    },
    {
        .name = "watch",
        .id = Option::watch,
        .help = [] {
            // Goes with no command, so option_refusal is never needed for it, and the reference
            // says all.
            return Text::tr("Выполнив команды, ждать и выполнять всю строку заново, с начального состояния, когда "
                            "меняется файл, который она читает и не пишет: рисунок import, «original.txt», листинг "
                            "render или spectrum, листинги и карта scene. О каждом запуске — строка со временем и "
                            "итогом; ошибка не прерывает ожидания. Ctrl-C или SIGTERM завершает программу с кодом 0, "
                            "не оставляя недописанных файлов.");
        },
    },
    {
        .name = "solid",
        .id = Option::solid,
        .help = [] {
            // A flag without commands or default, like --quiet and --watch.
            return Text::tr("Грани без просветов: каждая точка грани означает кусок грани, который покрывает "
                            "её пиксель рисунка, и вид ставит ещё каждый пиксель экрана, крест центра которого "
                            "задевает проекцию такого куска. Без него каждая точка проецируется сама по себе, и "
                            "увеличенная перспективой грань распадается на точки.");
        },
    },
    {
        .name = "views",
        .id = Option::views,
        .value = folder_value,
        .help = [] {
            // --views and --sheet share render_pictures_refusal, which names both options itself
            // and keeps a single marker, filled by option_refusal with the one command, render.
            return Text::tr("render: сохранить каждый вид листинга в ПАПКА/<имя вида>.png (256×192), как его "
                            "рисует Spectrum.");
        },
        .commands = {Command::render},
        .refusal = render_pictures_refusal,
    },
    {
        .name = "sheet",
        .id = Option::sheet,
        .value = file_value,
        .help = [] {
            // Shares the refusal with --views, so both rows must keep render as their only command
            // for its single marker to be filled.
            return Text::tr("render: сохранить все виды листинга на одном листе PNG, каждый с именем; виды "
                            "перспективы — картой коридора.");
        },
        .commands = {Command::render},
        .refusal = render_pictures_refusal,
    },
    {
        .name = "mirror",
        .id = Option::mirror,
        .value = as_typed("x|y|xy"),
        .help = [] {
            // Four commands exceed the default refusal texts, which cover one to three, so this
            // row brings its own with four markers; the static_assert below demands it.
            return Text::tr("render, scene, maze, engine: дорисовать сокращённый листинг зеркально, как игра: x — "
                            "строки 0–11 в 23–0 (--reduce-x), y — столбцы 0–15 в 31–16 (--reduce-y), xy — оба. В "
                            "кадре лабиринта только y, и только прямой набор: вид R — отражение вида L того же "
                            "уровня и места, вид F дорисовывается сам.");
        },
        .commands = {Command::render, Command::scene, Command::maze, Command::engine},
        .refusal = QT_TRANSLATE_NOOP("Text",
                                     "Параметр --mirror относится к командам «%1», «%2», «%3» и «%4», а их в "
                                     "строке нет."),
    },
    {
        .name = "map",
        .id = Option::map,
        .value = file_value,
        .help = [] {
            // Three commands and no refusal of its own, so option_refusal picks the three-command
            // text and fills it with scene, maze and engine.
            return Text::tr("scene, maze, engine: карта лабиринта, текст: строка файла — ряд клеток с севера на "
                            "юг, «#» стена, заглавная латинская буква от «A» до «Z» — стена другой грани (её листинги "
                            "даёт --wall), «.» или пробел пол, одна начальная клетка «^», «>», «v» или «<» (взгляд на "
                            "север, восток, юг или запад); не больше 64 × 64 клеток, за краем карты — стены «#». "
                            "engine пишет каждую карту в папку как ИМЯ.map, и --map у него повторяется.");
        },
        .commands = {Command::scene, Command::maze, Command::engine},
    },
    {
        .name = "diagonal-set",
        .id = Option::diagonal_set,
        .value = listing_value,
        .help = [] {
            // Same three commands as --map, so it gets the same default three-command refusal.
            return Text::tr("scene, maze, engine: диагональный листинг (как sprites45.txt) для направлений ne, se, "
                            "sw и nw.");
        },
        .commands = {Command::scene, Command::maze, Command::engine},
    },
    {
        .name = "wall",
        .id = Option::wall,
        // Short, so that the help keeps the width of its column of options.
        .value = {QT_TRANSLATE_NOOP("Text", "БУКВА:ЛИСТИНГИ")},
        .help = [] {
            // The value name is kept short for the help's column of options, while the help spells
            // out the full form with optional diagonal listings.
            return Text::tr("scene, maze, engine: БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ] — листинги другой грани, стены которой "
                            "стоят в карте на клетках с этой заглавной латинской буквой (A–Z): прямой и, для "
                            "направлений ne, se, sw и nw, диагональный (в maze и engine с --diagonal-set он нужен); "
                            "повторяется для каждой буквы. Их виды стоят на тех же уровнях и местах, что виды "
                            "основных листингов, а --mirror y дорисовывает и этот прямой листинг.");
        },
        .commands = {Command::scene, Command::maze, Command::engine},
    },
    {
        .name = "at",
        .id = Option::at,
        .value = as_typed("X,Y"),
        .help = [] {
            // Two commands, so a line without scene and maze gets the two-command refusal naming
            // both.
            return Text::tr("scene, maze: клетка игрока (в maze — с неё начинается путь), столбец X и строка Y "
                            "карты от 0; по умолчанию начальная клетка карты.");
        },
        .commands = {Command::scene, Command::maze},
    },
    {
        .name = "facing",
        .id = Option::facing,
        .value = {QT_TRANSLATE_NOOP("Text", "НАПРАВЛЕНИЕ")},
        .help = [] {
            // Also goes with scene and maze only; it has no default_value because its default
            // comes from the map's start cell.
            return Text::tr("scene, maze: куда смотрит игрок: n, ne, e, se, s, sw, w или nw (север, северо-восток "
                            "и так далее по часовой стрелке); диагональные направления — с --diagonal-set; по "
                            "умолчанию направление начальной клетки карты.");
        },
        .commands = {Command::scene, Command::maze},
    },
    {
        .name = "edges",
        .id = Option::edges,
        .value = as_typed("replace|or"),
        .default_value = "replace",
        .help = [] {
            // Repeats the row's default_value, replace; the two strings are separate and must
            // agree.
            return Text::tr("scene, maze, engine: как вид ложится на кадр: replace — каждая запись заменяет свою "
                            "клетку; or — записи контура вида (классы 128 и 192) накладываются по ИЛИ, и в частично "
                            "закрытых клетках края стены видна дальняя стена, а класс 64 заменяет. По умолчанию "
                            "replace.");
        },
        .commands = {Command::scene, Command::maze, Command::engine},
    },
    {
        .name = "cover",
        .id = Option::cover,
        .value = as_typed("outline|entries"),
        .default_value = "outline",
        .help = [] {
            // Repeats the row's default_value, outline; the two strings are separate and must
            // agree.
            return Text::tr("scene, maze, engine: что закрывает вид стены: outline — всё внутри контура его записей "
                            "(выпуклой оболочки их клеток), так что ближняя стена прячет дальние за собой; entries — "
                            "только клетки его записей, как игра, что рисует одни записи листинга от дальних к "
                            "ближним. По умолчанию outline.");
        },
        .commands = {Command::scene, Command::maze, Command::engine},
    },
    {
        .name = "frame",
        .id = Option::frame,
        .value = file_value,
        .help = [] { return Text::tr("scene: сохранить кадр (256×192), как его рисует игра, в PNG-файл."); },
        .commands = {Command::scene},
    },
    {
        .name = "origin",
        .id = Option::origin,
        .value = address_value,
        .help = [] {
            // One command, so the one-command refusal names engine; no default_value, since the
            // default depends on where the frame buffer goes.
            return Text::tr("engine: адрес, с которого игра загружает korvel_engine.bin (в его начале таблица "
                            "входов); по умолчанию движок кончается там, где начинается буфер кадра, так что его "
                            "код и таблицы при нём лежат выше 32767, где 48K их не замедляет.");
        },
        .commands = {Command::engine},
    },
    {
        .name = "buffer",
        .id = Option::buffer,
        .value = address_value,
        .help = [] {
            // Like --origin, goes with engine only and has no default_value to show.
            return Text::tr("engine: адрес буфера кадра, кратный 256 (6912 байт, с атрибутами 7680); по умолчанию "
                            "буфер занимает конец памяти до 65535.");
        },
        .commands = {Command::engine},
    },
    {
        .name = "lang",
        .id = Option::lang,
        .value = {QT_TRANSLATE_NOOP("Text", "ЯЗЫК")},
        .default_value = "ru",
        .help = [] {
            // %1 is the list of language words. The stated default ru is also the row's
            // default_value, though choose_language may take KORVEL_LANG before either.
            return Text::tr("Язык сообщений, справки и хода построения: %1. По умолчанию ru или язык переменной "
                            "окружения KORVEL_LANG. Файлы от языка не зависят.")
                .arg(language_words());
        },
    },
    {
        .name = "help",
        .short_name = "h",
        .id = Option::help,
        .help = [] { return Text::tr("Показать эту справку."); },
    },
    {
        .name = "version",
        .short_name = "v",
        .id = Option::version,
        .help = [] { return Text::tr("Показать версию программы."); },
    },
};

// The default refusal texts have wording for one, two or three commands only; a row with more must
// carry its own text, as --mirror does, or the build fails.
static_assert(std::ranges::all_of(rows, [](const OptionRow& row) { return row.refusal || row.commands.size() <= 3; }),
              "an option of more than three commands words its own refusal");

}  // namespace

// All rows in help order, for the help and the reference page.
std::span<const OptionRow> option_table() { return rows; }

const OptionRow& option_row(Option option)
{
    // Searches by id, comparing against std::optional(option), so window-control rows, whose id is
    // empty, never match.
    const auto row = std::ranges::find(rows, std::optional(option), &OptionRow::id);
    // Every Option must have a row; a missing one is a programming error, raised as
    // std::logic_error.
    if (row == std::end(rows))
        throw std::logic_error("an Option without its row");
    return *row;
}

QString option_help(const OptionRow& row)
{
    // A row's own help comes first; otherwise the help is derived from the control it stands for.
    if (row.help)
        return row.help();
    return std::visit(Overloaded{
                          [](EditId edit) {
                              // An edit field's help is its caption, designer number and default,
                              // for --file-width "<caption> (Edit5); по умолчанию <default>".
                              return Text::tr("%1 (Edit%2); по умолчанию %3.")
                                  .arg(field_caption(edit))
                                  .arg(int(edit))
                                  .arg(default_text(edit));
                          },
                          [](CheckBoxId box) {
                              // A check box's help is its caption and designer number; it has no
                              // default in the text.
                              return QStringLiteral("%1 (CheckBox%2).").arg(check_box_caption(box)).arg(int(box));
                          },
                          [](const auto&) { return QString(); },
                      },
                      row.control);
}

QString option_value_name(const OptionRow& row)
{
    // An edit field's option always shows the number name, whatever the row's value says; other
    // rows show their own, and a flag's has no text.
    const ValueName value = std::holds_alternative<EditId>(row.control) ? number_value : row.value;
    // A flag has no value name, so the help and the reference show none.
    if (!value.text)
        return {};
    // Marked names are translated now; as_typed spellings pass through as typed.
    return value.translated ? Text::tr(value.text) : QString::fromUtf8(value.text);
}

QString option_default(const OptionRow& row)
{
    // An edit field gives its control's default text; --faces gives the words of the boxes checked
    // by default; --thresholds gives the default position three times, so a position p reads
    // "p,p,p". Every other row gives its default_value, and a row without one gives an empty text.
    return std::visit(Overloaded{
                          [](EditId edit) { return default_text(edit); },
                          [](FaceKindBoxes) {
                              // The same default list faces_help builds, so the help and the
                              // reference agree.
                              QStringList ticked;
                              for (const FaceKindControl& kind : face_kinds)
                                  if (default_checked(kind.box))
                                      ticked << QString::fromUtf8(kind.word);
                              return ticked.join(u',');
                          },
                          [](ThresholdBars) {
                              // One default for all three sliders, since the row holds no separate
                              // values.
                              return QStringLiteral("%1,%1,%1").arg(default_position);
                          },
                          [&](const auto&) { return QString::fromUtf8(row.default_value); },
                      },
                      row.control);
}

QStringList option_controls(const OptionRow& row)
{
    // Designer names of the controls the row stands for: none for a plain option, one for an edit
    // field or a check box, and one for each face-kind box in face_kinds order or for each slider
    // in R, G, B order.
    return std::visit(Overloaded{
                          [](std::monostate) { return QStringList(); },
                          [](EditId edit) { return QStringList{QStringLiteral("Edit%1").arg(int(edit))}; },
                          [](CheckBoxId box) { return QStringList{QStringLiteral("CheckBox%1").arg(int(box))}; },
                          [](FaceKindBoxes) {
                              // --faces stands for every face-kind check box at once, so its list
                              // can hold several names.
                              QStringList boxes;
                              for (const FaceKindControl& kind : face_kinds)
                                  boxes << QStringLiteral("CheckBox%1").arg(int(kind.box));
                              return boxes;
                          },
                          [](ThresholdBars) {
                              QStringList bars;
                              // ThresholdBars::bars fixes the order, the same order --thresholds
                              // takes its three values in.
                              for (const ScrollBarId bar : ThresholdBars::bars)
                                  bars << QStringLiteral("ScrollBar%1").arg(int(bar));
                              return bars;
                          },
                      },
                      row.control);
}

QString option_refusal(const OptionRow& row)
{
    // The option is always named with its long form, even when it has a short one.
    const QString option = QStringLiteral("--") + QLatin1String(row.name);
    QString text;
    // A row's own refusal names its options itself, so its markers start with the first command.
    // The default texts take the option as %1 and the commands after it. For --map this gives
    // "--map" in %1, then scene, maze and engine in %2, %3 and %4.
    if (row.refusal)
        text = Text::tr(row.refusal);
    else if (row.commands.size() == 1)
        text = Text::tr("Параметр %1 относится к команде «%2», а её в строке нет.").arg(option);
    else if (row.commands.size() == 2)
        text = Text::tr("Параметр %1 относится к командам «%2» и «%3», а их в строке нет.").arg(option);
    else
        text = Text::tr("Параметр %1 относится к командам «%2», «%3» и «%4», а их в строке нет.").arg(option);
    // Each arg fills the lowest marker left, so commands go in the order CommandSet::members gives
    // them, each shown with its arguments.
    for (const Command command : row.commands.members())
        text = text.arg(command_with_arguments(command_row(command)));
    return text;
}

}  // namespace korvel
