#include "point_file.h"

#include <QFile>

#include <algorithm>
#include <charconv>

#include "failure.h"
#include "numbers.h"
#include "output_file.h"

namespace korvel {

namespace {

constexpr char end_of_file_mark = 26;
constexpr std::ptrdiff_t longest_number = 32;

bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// A cursor over the file's bytes up to the first end-of-file mark.
class TextReader {
public:
    TextReader(const char* begin, const char* end)
        : begin_(begin), p_(begin), end_(std::find(begin, end, end_of_file_mark)) {}

    bool at_end() const { return p_ == end_; }

    char read_char() { return at_end() ? end_of_file_mark : *p_++; }

    // A token of up to 32 characters after the separators; an empty view at the end of the file.
    std::string_view read_token()
    {
        while (p_ != end_ && is_separator(*p_))
            ++p_;
        const char* const start = p_;
        while (p_ != end_ && !is_separator(*p_) && p_ - start < longest_number)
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

}  // namespace

std::int32_t read_point_file(const std::filesystem::path& path, point_table& table)
{
    QFile file(display_name(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Не удалось открыть файл «%1»: %2.")
                          .arg(display_name(path), file.errorString())
                          .toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("Не удалось прочитать файл «%1»: %2.")
                          .arg(display_name(path), file.errorString())
                          .toStdString());

    TextReader reader(bytes.constData(), bytes.constData() + bytes.size());
    std::int32_t count = 0;
    do {
        if (count == point_capacity)
            throw Failure(QStringLiteral("Файл «%1» содержит больше %2 записей: столько точек не помещается.")
                              .arg(display_name(path))
                              .arg(point_capacity)
                              .toStdString());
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
            bad_error = convert_integer(token, *field);
            if (bad_error != std::errc()) {
                *field = 0;
                bad_token = token;
                break;
            }
        }
        reader.skip_line();
        if (bad_error != std::errc())
            throw Failure(QStringLiteral("Файл «%1», строка %2: «%3» — %4.")
                              .arg(display_name(path))
                              .arg(reader.line_of(bad_token))
                              .arg(QString::fromLatin1(bad_token.data(), qsizetype(bad_token.size())))
                              .arg(bad_error == std::errc::result_out_of_range
                                       ? QStringLiteral("число вне пределов 32-битного целого")
                                       : QStringLiteral("не целое число"))
                              .toStdString());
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
