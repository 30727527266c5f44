/*
 * Parses the text of a maze map into a grid of face numbers and a start standpoint, and answers
 * questions about that grid. MapParser splits the text into lines and turns each character into
 * floor, the main face for '#', one face per capital letter, or the start with a facing.
 * finished() then pads the rows into one row-major vector. A bad character, an oversize map, a
 * second start, or a missing cell or start throws a Failure naming the file, line and column.
 */
#include "scene/maze_map.h"

#include <algorithm>
#include <optional>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// Only a space is a blank; a tab is refused as a bad character.
bool is_blank(char c) { return c == ' '; }

// Where a character stands in the file, as an editor counts it from 1.
struct TextPlace {
    int line = 1;
    int column = 1;
};

std::optional<Facing> start_facing(char c)
{
    switch (c) {
    case '^':
        return Facing::n;
    case '>':
        return Facing::e;
    case 'v':
        return Facing::s;
    case '<':
        return Facing::w;
    default:
        return std::nullopt;
    }
}

[[noreturn]] void fail_at(const std::filesystem::path& file, TextPlace place, const QString& what)
{
    throw Failure(Text::tr("Карта «%1», строка %2, столбец %3: %4.")
                      .arg(display_name(file))
                      .arg(place.line)
                      .arg(place.column)
                      .arg(what));
}

class MapParser {
public:
    MapParser(std::string_view text, const std::filesystem::path& file) : text_(text), file_(file) {}

    MazeMap parse()
    {
        if (text_.starts_with(utf8_byte_order_mark))
            text_.remove_prefix(utf8_byte_order_mark.size());
        int number = 0;
        while (!text_.empty()) {
            // Lines end at '\n' with an optional '\r' before it, and the last line needs no
            // newline. A final newline yields no empty extra line, since the loop stops once the
            // text is empty.
            const std::size_t end = text_.find('\n');
            std::string_view line = text_.substr(0, end);
            text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            read_line(line, ++number);
        }
        const TextPlace end_of_file{number + 1, 1};
        // An empty file, or one of blanks only, has no rows; such a map cannot hold a start
        // either, so this message comes first.
        if (rows_.empty())
            fail(end_of_file, Text::tr("в карте нет ни одной клетки"));
        if (!start_place_)
            fail(end_of_file, Text::tr("файл кончился, а начальной клетки («^», «>», «v» или «<») в карте нет"));
        return finished();
    }

private:
    void read_line(std::string_view line, int number)
    {
        std::vector<std::uint8_t> row;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const TextPlace place{number, int(i) + 1};  // every character before a bad one is one byte
            const char c = line[i];
            const auto facing = start_facing(c);
            const std::optional<int> face = c == '#' ? main_face : lettered_face(c);
            // '.' and space are floor, '#' and A to Z are walls, the four arrows are the start;
            // any other character fails here.
            if (c != '.' && !is_blank(c) && !facing && !face)
                fail(place, bad_character(line.substr(i)));
            // A blank does not extend the row, so trailing blanks are dropped, and the size limits
            // apply only to written cells.
            if (is_blank(c))
                continue;
            if (place.column > max_map_side)
                fail(place, Text::tr("карта шире %1 клеток").arg(max_map_side));
            if (number > max_map_side)
                fail(place, Text::tr("в карте больше %1 строк").arg(max_map_side));
            if (facing) {
                if (start_place_)
                    fail(place, Text::tr("вторая начальная клетка, а первая — в строке %1, столбце %2")
                                    .arg(start_place_->line)
                                    .arg(start_place_->column));
                start_place_ = place;
                // The start square is its column and line counted from 0; its cell is stored as
                // floor, since an arrow has no face.
                map_.start = {.square = {place.column - 1, number - 1}, .facing = *facing};
            }
            row.resize(i + 1);  // blanks before it are floor
            row[i] = std::uint8_t(face.value_or(floor_face));
        }
        if (!row.empty()) {
            // A line of blanks adds no row by itself; once a later line has cells it becomes an
            // empty row that finished() pads. Blank lines at the end add nothing.
            rows_.resize(std::size_t(number));  // blank lines before it are floor rows
            rows_.back() = std::move(row);
        }
    }

    MazeMap finished()
    {
        map_.height = int(rows_.size());
        for (const auto& row : rows_)
            map_.width = std::max(map_.width, int(row.size()));
        for (auto& row : rows_) {
            // Padding every row to the widest one makes faces row-major with stride width, as
            // MazeMap::face indexes it.
            row.resize(std::size_t(map_.width));
            map_.faces.insert(map_.faces.end(), row.begin(), row.end());
        }
        return std::move(map_);
    }

    // What a message says of the character that begins `rest`: the character itself where it can
    // be shown, its byte where it is a control character or no UTF-8.
    static QString bad_character(std::string_view rest)
    {
        const auto lead = static_cast<unsigned char>(rest.front());
        // The length comes from the UTF-8 lead byte and is cut at the line's end. A lone 0xC3 as
        // the last byte decodes to the replacement character and is reported by its byte, as are a
        // tab (0x09) and DEL.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const QString character = QString::fromUtf8(rest.data(), qsizetype(std::min(length, rest.size())));
        const bool shown = lead >= 0x20 && lead != 0x7F && character.size() >= 1
                           && !character.contains(QChar::ReplacementCharacter);
        const QString squares = Text::tr("стена «#», стена другой грани — заглавная латинская буква от «A» до «Z», "
                                         "пол «.» или пробел, начало «^», «>», «v» или «<»");
        if (shown)
            return Text::tr("символ «%1» — не клетка карты (%2)").arg(character, squares);
        return Text::tr("байт 0x%1 — не клетка карты (%2)").arg(uint(lead), 2, 16, QChar(u'0')).arg(squares);
    }

    [[noreturn]] void fail(TextPlace place, const QString& what) const { fail_at(file_, place, what); }

    std::string_view text_;
    const std::filesystem::path& file_;
    std::vector<std::vector<std::uint8_t>> rows_;  // without the blanks at their ends
    std::optional<TextPlace> start_place_;
    MazeMap map_;
};

}  // namespace

std::optional<int> lettered_face(char letter)
{
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    // 'A' is main_face + 1 and 'Z' is main_face + 26; face_letter below inverts this.
    return main_face + 1 + (letter - 'A');
}

char face_letter(int face) { return char('A' + (face - main_face - 1)); }

bool MazeMap::contains(MapSquare square) const
{
    return square.x >= 0 && square.x < width && square.y >= 0 && square.y < height;
}

int MazeMap::face(MapSquare square) const
{
    // A square outside the map reads as the main face, the face of '#', so beyond the edge lies
    // wall.
    return contains(square) ? faces[std::size_t(square.y * width + square.x)] : main_face;
}

std::optional<MapSquare> first_square_of_other_face(const MazeMap& map, std::span<const int> known)
{
    // Row by row, so the first square found is the topmost, then the leftmost.
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if (std::ranges::find(known, map.face({x, y})) == known.end())
                return MapSquare{x, y};
    return std::nullopt;
}

void refuse_map_square(const std::filesystem::path& file, MapSquare square, const QString& what)
{
    // Every character of a map's square is one byte, and the rows are its lines from the first.
    fail_at(file, {square.y + 1, square.x + 1}, what);
}

MazeMap read_maze_map(const std::filesystem::path& file)
{
    const QByteArray bytes = read_whole_file(file);
    return parse_maze_map(std::string_view(bytes.constData(), std::size_t(bytes.size())), file);
}

MazeMap parse_maze_map(std::string_view text, const std::filesystem::path& file)
{
    return MapParser(text, file).parse();
}

}  // namespace korvel
