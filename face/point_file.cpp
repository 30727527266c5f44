#include "face/point_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "common/controls.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

namespace {

constexpr char end_of_file_mark = 26;
constexpr std::ptrdiff_t longest_number = 32;

bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// A cursor over the file's bytes up to the first end-of-file mark.
class TextReader {
public:
    TextReader(const char* begin, const char* end) : begin_(begin), p_(begin), end_(end)
    {
        if (const void* mark = std::memchr(begin, end_of_file_mark, std::size_t(end - begin)))
            end_ = static_cast<const char*>(mark);
    }

    bool at_end() const { return p_ == end_; }

    char read_char() { return at_end() ? end_of_file_mark : *p_++; }

    // A token of up to 32 characters after the separators; an empty view at the end of the file.
    std::string_view read_token()
    {
        while (p_ != end_ && is_separator(*p_))
            ++p_;
        const char* const start = p_;
        const char* const limit = end_ - p_ > longest_number ? p_ + longest_number : end_;
        while (p_ != limit && !is_separator(*p_))
            ++p_;
        return std::string_view(start, std::size_t(p_ - start));
    }

    void skip_line()
    {
        const char* const line_end = std::find(p_, end_, '\n');
        p_ = line_end == end_ ? end_ : line_end + 1;
    }

    int line_of(std::string_view token) const
    {
        return 1 + int(std::count(begin_, token.data(), '\n'));
    }

private:
    const char* begin_;
    const char* p_;
    const char* end_;
};

// The usual token, an optional minus and at most nine digits, always fits 32 bits and converts
// as convert_integer would; nothing sends anything else to convert_integer.
std::optional<std::int32_t> short_integer(std::string_view token)
{
    const bool negative = token.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    if (token.size() == first || token.size() - first > 9)
        return std::nullopt;
    std::int32_t result = 0;
    for (std::size_t i = first; i < token.size(); ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(token[i])) - unsigned('0');
        if (digit > 9)
            return std::nullopt;
        result = result * 10 + std::int32_t(digit);
    }
    return negative ? -result : result;
}

// A full buffer grows to hold the whole file of file_size bytes and one more, so that the read
// that finds the end needs no room of its own; it at least doubles should the file grow meanwhile.
void grow(std::string& buffer, std::int64_t file_size)
{
    buffer.resize(std::max(buffer.size() * 2, std::size_t(std::max<std::int64_t>(file_size, 0)) + 1));
}

// Reads the whole file into the start of buffer, growing it only when the file is larger than
// any read before; answers the number of bytes, or -1 when reading fails.
qint64 read_whole_file(QFile& file, std::string& buffer)
{
    qint64 filled = 0;
    for (;;) {
        if (std::size_t(filled) == buffer.size())
            grow(buffer, file.size());
        const qint64 got = file.read(buffer.data() + filled, qint64(buffer.size()) - filled);
        if (got <= 0)
            return got < 0 ? -1 : filled;
        filled += got;
    }
}

// The read through QFile, whose messages name what went wrong as the window always has: that a
// folder stands in the file's place, the system's reason in the user's language.
std::string_view read_through_qfile(const std::filesystem::path& path, std::string& buffer)
{
    QFile file(qt_file_name(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        QString reason = file.errorString();
        // A new user meets this first: say where the face comes from.
        if (!file.exists())
            reason += Text::tr(". Загрузите грань из рисунка BMP (кнопка «%1», в korvel-cli команда import) или "
                               "положите файл «%2» в папку «%3»")
                          .arg(button_caption(Button4), QFileInfo(file).fileName(),
                               QDir::cleanPath(QFileInfo(file).absolutePath()));
        file_failure(FileAction::open, path, reason);
    }
    const qint64 size = read_whole_file(file, buffer);
    if (size < 0)
        file_failure(FileAction::read, path, file.errorString());
    return std::string_view(buffer.data(), std::size_t(size));
}

// The whole file into the start of buffer by the system's own calls: open, a read that fills it,
// a read that finds the end, close, and a stat only when the buffer grows. QFile spends three more
// (two stats and a third read) on every view. Nothing when any call fails: the caller reads again
// through QFile, which says why.
std::optional<std::size_t> read_directly(const std::filesystem::path& path, std::string& buffer)
{
    // The name as QFile would open it, so that both reads mean the same file.
    const int fd = ::open(QFile::encodeName(qt_file_name(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            struct stat status {};
            grow(buffer, ::fstat(fd, &status) == 0 ? std::int64_t(status.st_size) : 0);
        }
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            return got < 0 ? std::nullopt : std::optional(filled);
        }
        filled += std::size_t(got);
    }
}

}  // namespace

std::int32_t read_point_file(const std::filesystem::path& path, PointTable& table)
{
    std::string buffer;
    return read_point_records(read_point_bytes(path, buffer), path, table);
}

std::string_view read_point_bytes(const std::filesystem::path& path, std::string& buffer)
{
    if (const std::optional<std::size_t> size = read_directly(path, buffer))
        return std::string_view(buffer.data(), *size);
    return read_through_qfile(path, buffer);
}

std::size_t most_records(std::string_view bytes)
{
    return std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

std::int32_t read_point_records(std::string_view bytes, const std::filesystem::path& path, PointTable& table)
{
    // The table grows once, rather than step by step, each step a copy into new memory.
    make_room(table, std::min<std::size_t>(most_records(bytes), point_capacity));
    TextReader reader(bytes.data(), bytes.data() + bytes.size());
    std::int32_t count = 0;
    do {
        if (count == point_capacity)
            throw Failure(Text::tr("Файл «%1» содержит больше %2 записей: столько точек не помещается.")
                              .arg(display_name(path))
                              .arg(point_capacity));
        if (std::size_t(count) == table.size())
            table.resize(std::clamp<std::size_t>(table.size() * 2, 1024, point_capacity));
        type_point& point = table[std::size_t(count)];
        ++count;
        point.kind = reader.read_char();
        std::string_view bad_token;
        std::errc bad_error{};
        for (std::int32_t* field : {&point.x, &point.y, &point.z}) {
            const std::string_view token = reader.read_token();
            *field = 0;
            if (token.empty())
                continue;
            if (const std::optional<std::int32_t> value = short_integer(token)) {
                *field = *value;
                continue;
            }
            bad_error = convert_integer(token, *field);
            if (bad_error != std::errc()) {
                *field = 0;
                bad_token = token;
                break;
            }
        }
        reader.skip_line();
        if (bad_error != std::errc())
            throw Failure(Text::tr("Файл «%1», строка %2: «%3» — %4.")
                              .arg(display_name(path))
                              .arg(reader.line_of(bad_token))
                              .arg(QString::fromLatin1(bad_token.data(), qsizetype(bad_token.size())))
                              .arg(bad_error == std::errc::result_out_of_range
                                       ? Text::tr("число вне пределов 32-битного целого")
                                       : Text::tr("не целое число")));
    } while (!reader.at_end());
    return count;
}

void append_point_line(std::string& out, const type_point& point)
{
    char line[4 * 12 + 2];
    char* p = line;
    *p++ = point.kind;
    for (const std::int32_t value : {point.x, point.y, point.z}) {
        *p++ = ' ';
        p = std::to_chars(p, line + sizeof line, value).ptr;
    }
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, std::size_t(p - line));
}

}  // namespace korvel
