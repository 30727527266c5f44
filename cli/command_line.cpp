#include "cli/command_line.h"

#include <QFileInfo>

#include <algorithm>

#include "cli/commands.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "core/core.h"
#include "face/face_kind.h"

namespace korvel {

namespace {

struct EditOption {
    const char* name;
    EditId edit;
};

constexpr EditOption edit_options[] = {
    {"file-width", Edit5}, {"file-height", Edit6}, {"face-width", Edit3}, {"face-height", Edit7},
    {"levels-deep", Edit1}, {"levels-wide", Edit2}, {"depth-coef", Edit8}, {"offset-z", Edit4},
    {"offset-x", Edit9}, {"offset-y", Edit10},
};

struct CheckBoxName {
    const char* name;
    CheckBoxId box;
};

constexpr CheckBoxName check_box_options[] = {
    {"grid", CheckBox3},
    {"reduce-x", CheckBox1},
    {"reduce-y", CheckBox2},
    {"reduce-xy", CheckBox5},
    {"attributes", CheckBox4},
    {"invert", CheckBox6},
    {"rebase-columns", CheckBox8},
    {"rebase-rows", CheckBox9},
};

constexpr ScrollBarId threshold_bars[] = {ScrollBar1, ScrollBar2, ScrollBar3};

QString edit_description(EditId edit)
{
    return Text::tr("%1 (Edit%2); по умолчанию %3.")
        .arg(field_caption(edit))
        .arg(int(edit))
        .arg(default_text(edit));
}

QString faces_description()
{
    QStringList kinds;
    QStringList defaults;
    for (const FaceKindControl& kind : face_kinds) {
        kinds << Text::tr("%1 — «%2» (CheckBox%3)")
                     .arg(QString::fromUtf8(kind.word), check_box_caption(kind.box))
                     .arg(int(kind.box));
        if (default_checked(kind.box))
            defaults << QString::fromUtf8(kind.word);
    }
    return Text::tr("Виды граней через запятую: %1; пустой список — ни одного; по умолчанию %2.")
        .arg(kinds.join(QStringLiteral(", ")), defaults.join(u','));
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

[[noreturn]] void refuse(const QCommandLineOption& option, const QString& value, const QString& what)
{
    throw Failure(Text::tr("Параметр --%1: «%2» — %3.")
                      .arg(option.names().constLast(), value, what));
}

}  // namespace

CommandLine::CommandLine()
    : faces_(QStringLiteral("faces"), faces_description(), Text::tr("СПИСОК")),
      thresholds_(QStringLiteral("thresholds"),
                  Text::tr("Конвертация RGB: положения ползунков «R», «G» и «B» (ScrollBar1, ScrollBar2, "
                           "ScrollBar3), каждое от 0 до 255; по умолчанию %1,%1,%1. Их читает импорт "
                           "рисунка и сравнивает с первым, вторым и третьим байтом пикселя, а в 24-битном "
                           "BMP это синий, зелёный и красный.")
                      .arg(default_position),
                  QStringLiteral("R,G,B")),
      syntax_(QStringLiteral("syntax"),
              Text::tr("Стиль листингов, для какого ассемблера или для C (стили перечислены выше); по "
                       "умолчанию classic."),
              Text::tr("СТИЛЬ")),
      wide_counts_(QStringLiteral("wide-counts"),
                   Text::tr("Писать число записей вида словом (DEFW, младший байт первым), а не байтом: "
                            "для игр, что читают два байта. Без него у вида больше чем из 255 записей "
                            "остаётся только младший байт числа, о чём выводится предупреждение.")),
      level_attributes_(QStringLiteral("level-attributes"),
                        Text::tr("Байт атрибутов в каждой записи, свой для каждого уровня глубины: "
                                 "числа от 0 до 255 через запятую — для уровня 1 прямого набора (ряда 1 "
                                 "диагонального и исходной грани), уровня 2 и так далее, последнее — для "
                                 "всех дальше; fade — 56,57,58,59,60,61: на белой бумаге чернила чёрные "
                                 "вблизи, затем синие, красные, пурпурные, зелёные, голубые."),
                        Text::tr("СПИСОК")),
      directory_({QStringLiteral("C"), QStringLiteral("directory")},
                 Text::tr("Рабочая папка: в ней читается «original.txt» и пишутся листинги, от неё "
                          "отсчитывается относительный путь --preview. По умолчанию текущая папка."),
                 Text::tr("ПАПКА")),
      preview_(QStringLiteral("preview"),
               Text::tr("Сохранить изображение предпросмотра (766×574) в PNG-файл, когда все команды "
                        "выполнены."),
               Text::tr("ФАЙЛ")),
      quiet_(QStringLiteral("quiet"), Text::tr("Не показывать ход построения.")),
      watch_(QStringLiteral("watch"),
             Text::tr("Выполнив команды, ждать и выполнять всю строку заново, с начального состояния, когда "
                      "меняется файл, который она читает и не пишет: рисунок import, «original.txt», листинг "
                      "render или spectrum, листинги и карта scene. О каждом запуске — строка со временем и итогом; ошибка не "
                      "прерывает ожидания. Ctrl-C или SIGTERM завершает программу с кодом 0, не оставляя "
                      "недописанных файлов.")),
      solid_(QStringLiteral("solid"),
             Text::tr("Грани без просветов: каждая точка грани означает кусок грани, который покрывает "
                      "её пиксель рисунка, и вид ставит ещё каждый пиксель экрана, крест центра которого "
                      "задевает проекцию такого куска. Без него каждая точка проецируется сама по себе, и "
                      "увеличенная перспективой грань распадается на точки.")),
      views_(QStringLiteral("views"),
             Text::tr("render: сохранить каждый вид листинга в ПАПКА/<имя вида>.png (256×192), как его "
                      "рисует Spectrum."),
             Text::tr("ПАПКА")),
      sheet_(QStringLiteral("sheet"),
             Text::tr("render: сохранить все виды листинга на одном листе PNG, каждый с именем; виды "
                      "перспективы — картой коридора."),
             Text::tr("ФАЙЛ")),
      mirror_(QStringLiteral("mirror"),
              Text::tr("render, scene, maze: дорисовать сокращённый листинг зеркально, как игра: x — строки 0–11 "
                       "в 23–0 (--reduce-x), y — столбцы 0–15 в 31–16 (--reduce-y), xy — оба. В кадре "
                       "лабиринта только y, и только прямой набор: вид R — отражение вида L того же уровня "
                       "и места, вид F дорисовывается сам."),
              QStringLiteral("x|y|xy")),
      map_(QStringLiteral("map"),
           Text::tr("scene, maze: карта лабиринта, текст: строка файла — ряд клеток с севера на юг, «#» стена, «.» или "
                    "пробел пол, одна начальная клетка «^», «>», «v» или «<» (взгляд на север, восток, юг или "
                    "запад); не больше 64 × 64 клеток, за краем карты — стены."),
           Text::tr("ФАЙЛ")),
      diagonal_set_(QStringLiteral("diagonal-set"),
                    Text::tr("scene, maze: диагональный листинг (как sprites45.txt) для направлений ne, se, sw и nw."),
                    Text::tr("ЛИСТИНГ")),
      at_(QStringLiteral("at"),
          Text::tr("scene, maze: клетка игрока (в maze — с неё начинается путь), столбец X и строка Y карты от 0; по "
                   "умолчанию начальная клетка карты."),
          QStringLiteral("X,Y")),
      facing_(QStringLiteral("facing"),
              Text::tr("scene, maze: куда смотрит игрок: n, ne, e, se, s, sw, w или nw (север, северо-восток и так "
                       "далее по часовой стрелке); диагональные направления — с --diagonal-set; по умолчанию "
                       "направление начальной клетки карты."),
              Text::tr("НАПРАВЛЕНИЕ")),
      edges_(QStringLiteral("edges"),
             Text::tr("scene, maze: как вид ложится на кадр: replace — каждая запись заменяет свою клетку; or — "
                      "записи контура вида (классы 128 и 192) накладываются по ИЛИ, и в частично закрытых "
                      "клетках края стены видна дальняя стена, а класс 64 заменяет. По умолчанию replace."),
             QStringLiteral("replace|or")),
      frame_(QStringLiteral("frame"),
             Text::tr("scene: сохранить кадр (256×192), как его рисует игра, в PNG-файл."),
             Text::tr("ФАЙЛ")),
      lang_(QStringLiteral("lang"),
            Text::tr("Язык сообщений, справки и хода построения: %1. По умолчанию ru или язык переменной "
                     "окружения KORVEL_LANG. Файлы от языка не зависят.")
                .arg(language_words()),
            Text::tr("ЯЗЫК")),
      help_({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Показать эту справку.")),
      version_({QStringLiteral("v"), QStringLiteral("version")}, Text::tr("Показать версию программы."))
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
    for (const EditOption& option : edit_options)
        parser_.addOption({QString::fromUtf8(option.name), edit_description(option.edit), Text::tr("ЧИСЛО")});
    parser_.addOption(faces_);
    for (const CheckBoxName& option : check_box_options)
        parser_.addOption({QString::fromUtf8(option.name), QStringLiteral("%1 (CheckBox%2).")
                                                               .arg(check_box_caption(option.box))
                                                               .arg(int(option.box))});
    parser_.addOption(thresholds_);
    parser_.addOption(syntax_);
    parser_.addOption(wide_counts_);
    parser_.addOption(level_attributes_);
    parser_.addOption(directory_);
    parser_.addOption(preview_);
    parser_.addOption(quiet_);
    parser_.addOption(watch_);
    parser_.addOption(solid_);
    parser_.addOption(views_);
    parser_.addOption(sheet_);
    parser_.addOption(mirror_);
    parser_.addOption(map_);
    parser_.addOption(diagonal_set_);
    parser_.addOption(at_);
    parser_.addOption(facing_);
    parser_.addOption(edges_);
    parser_.addOption(frame_);
    parser_.addOption(lang_);
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addPositionalArgument(Text::tr("команда"), known_commands() + u'.', Text::tr("команда..."));
}

std::optional<Language> CommandLine::asked_language(const QStringList& arguments)
{
    // The whole line is read as parse() reads it, so that the value of another option is never
    // taken for --lang; its mistakes are left for parse() to report, in the language asked for.
    CommandLine line;
    line.parser_.parse(arguments);
    if (!line.parser_.isSet(line.lang_))
        return std::nullopt;
    const QString value = line.parser_.value(line.lang_);
    const std::optional<Language> language = language_named(value);
    if (!language)
        refuse(line.lang_, value, Text::tr("нужно %1").arg(language_words()));
    return language;
}

void CommandLine::parse(const QStringList& arguments)
{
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

void CommandLine::apply_to(ControlValues& controls) const
{
    for (const EditOption& option : edit_options)
        if (parser_.isSet(QString::fromUtf8(option.name)))
            controls.set_text(option.edit, parser_.value(QString::fromUtf8(option.name)));
    for (const CheckBoxName& option : check_box_options)
        if (parser_.isSet(QString::fromUtf8(option.name)))
            controls.set_checked(option.box, true);

    if (parser_.isSet(faces_)) {
        const QString value = parser_.value(faces_);
        const QStringList words = value.isEmpty() ? QStringList() : value.split(u',');
        QStringList known;
        for (const FaceKindControl& kind : face_kinds) {
            controls.set_checked(kind.box, false);
            known << QString::fromUtf8(kind.word);
        }
        for (const QString& word : words) {
            const auto kind = std::find_if(face_kinds.begin(), face_kinds.end(), [&](const FaceKindControl& k) {
                return word.trimmed() == QLatin1String(k.word);
            });
            if (kind == face_kinds.end())
                refuse(faces_, word, Text::tr("не вид грани; виды: %1").arg(known.join(QStringLiteral(", "))));
            controls.set_checked(kind->box, true);
        }
    }

    if (parser_.isSet(thresholds_)) {
        const QString value = parser_.value(thresholds_);
        const QString wanted = Text::tr("нужны три целых числа от 0 до 255 через запятую");
        const QStringList numbers = value.split(u',');
        if (numbers.size() != std::ssize(threshold_bars))
            refuse(thresholds_, value, wanted);
        for (std::size_t i = 0; i < std::size(threshold_bars); ++i) {
            bool ok = false;
            const int position = numbers[qsizetype(i)].trimmed().toInt(&ok, 10);
            if (!ok || position < 0 || position > 255)
                refuse(thresholds_, value, wanted);
            controls.set_position(threshold_bars[i], position);
        }
    }
}

RenderRequest CommandLine::render_request() const
{
    RenderRequest request{parser_.value(views_), parser_.value(sheet_), Mirror::none};
    if (parser_.isSet(mirror_)) {
        const QString value = parser_.value(mirror_);
        if (value == u"x")
            request.mirror = Mirror::x;
        else if (value == u"y")
            request.mirror = Mirror::y;
        else if (value == u"xy")
            request.mirror = Mirror::xy;
        else
            refuse(mirror_, value, Text::tr("нужно x, y или xy"));
    }
    return request;
}

SceneRequest CommandLine::scene_request() const
{
    SceneRequest request{parser_.value(map_), parser_.value(diagonal_set_), std::nullopt, std::nullopt,
                         Edges::replace, parser_.value(frame_), {}};
    for (const QCommandLineOption* option : {&map_, &diagonal_set_, &at_, &facing_, &edges_, &frame_})
        if (parser_.isSet(*option))
            request.given << QStringLiteral("--") + option->names().constLast();
    if (parser_.isSet(at_)) {
        const QString value = parser_.value(at_);
        const QStringList numbers = value.split(u',');
        bool x_ok = false;
        bool y_ok = false;
        const int x = numbers.size() == 2 ? numbers[0].trimmed().toInt(&x_ok, 10) : 0;
        const int y = numbers.size() == 2 ? numbers[1].trimmed().toInt(&y_ok, 10) : 0;
        if (!x_ok || !y_ok)
            refuse(at_, value, Text::tr("нужны два целых числа через запятую: столбец X и строка Y карты"));
        request.at = MapSquare{x, y};
    }
    if (parser_.isSet(facing_)) {
        const QString value = parser_.value(facing_);
        request.facing = facing_named(value.toStdString());
        if (!request.facing)
            refuse(facing_, value, Text::tr("нужно n, ne, e, se, s, sw, w или nw"));
    }
    if (parser_.isSet(edges_)) {
        const QString value = parser_.value(edges_);
        if (value == u"or")
            request.edges = Edges::or_edges;
        else if (value != u"replace")
            refuse(edges_, value, Text::tr("нужно replace или or"));
    }
    return request;
}

std::vector<std::uint8_t> CommandLine::level_attributes() const
{
    if (!parser_.isSet(level_attributes_))
        return {};
    const QString value = parser_.value(level_attributes_);
    // Ink black near, then blue, red, magenta, green and cyan, on white paper like every other cell.
    if (value == u"fade")
        return {56, 57, 58, 59, 60, 61};
    std::vector<std::uint8_t> attributes;
    for (const QString& number : value.split(u',')) {
        bool ok = false;
        const int attribute = number.trimmed().toInt(&ok, 10);
        if (!ok || attribute < 0 || attribute > 255)
            refuse(level_attributes_, value, Text::tr("нужны числа от 0 до 255 через запятую или fade"));
        attributes.push_back(std::uint8_t(attribute));
    }
    return attributes;
}

CountWidth CommandLine::listing_counts() const
{
    return parser_.isSet(wide_counts_) ? CountWidth::word : CountWidth::byte;
}

const ListingStyle& CommandLine::listing_style() const
{
    if (parser_.isSet(syntax_)) {
        const QString value = parser_.value(syntax_);
        const ListingStyle* const style = find_listing_style(value.toStdString());
        if (!style) {
            QStringList words;
            for (const ListingStyle* known : listing_styles())
                words << QString::fromUtf8(known->word);
            refuse(syntax_, value, Text::tr("не стиль листинга; стили: %1").arg(words.join(QStringLiteral(", "))));
        }
        return *style;
    }
    return classic_style();
}

std::filesystem::path CommandLine::work_dir() const
{
    const QString folder = parser_.value(directory_);
    if (folder.isEmpty())
        return {};
    if (!QFileInfo(folder).isDir())
        throw Failure(
            Text::tr("Параметр -C (--directory): папки «%1» нет.").arg(display_name(folder.toStdString())));
    return folder.toStdString();
}

}  // namespace korvel
