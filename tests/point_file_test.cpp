/*
 * Tests the point-file reader and writer. read_point_file fills a PointTable from a text file and
 * returns how many records it read, following Pascal text-file rules; append_point_line writes one
 * record as a line. Each reading test writes bytes to original.txt in a fresh WorkFolder and then
 * checks either the records and their count or the Failure, whose message names the file and the
 * offending text.
 */
#include <gtest/gtest.h>

#include "common/failure.h"
#include "face/point_file.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::WorkFolder;
using fixture::write_bytes;

// One reading case: the file's bytes and the records expected in order. The count the reader must
// return is the size of records.
struct ReadCase {
    const char* name;
    std::string file;
    std::vector<type_point> records;
};

// A record of this kind stands for end of file. An empty file reads as one such record with zero
// coordinates, and a byte 26 partway through stops the reading.
constexpr char eof_mark = 26;

TEST(PointFile, ReadsLikeAPascalTextFile)
{
    // In the 32-character case, the first 32 zeros read as one number, 0. The following 1 and 2
    // become y and z, and the 3 is left unread. Blank lines after the records give one extra
    // record whose kind is the line-end byte.
    const ReadCase cases[] = {
        {"empty file", "", {{eof_mark, 0, 0, 0}}},
        {"one line", "p 17 0 0\r\n", {{'p', 17, 0, 0}}},
        {"blank lines after CR LF lines", "p 1 2 3\r\np 4 5 6\r\n\r\n\r\n",
         {{'p', 1, 2, 3}, {'p', 4, 5, 6}, {'\r', 0, 0, 0}}},
        {"blank lines after LF lines", "p 1 2 3\n\n\n", {{'p', 1, 2, 3}, {'\n', 0, 0, 0}}},
        {"last line without line end", "p 1 2 3\r\np 4 5 6", {{'p', 1, 2, 3}, {'p', 4, 5, 6}}},
        {"line starting with a blank", " 1 2 3\r\n", {{' ', 1, 2, 3}}},
        {"negative numbers", "p -3 -40 -2147483648\r\n", {{'p', -3, -40, -2147483647 - 1}}},
        {"text after the third number", "p 1 2 3 junk 9\r\np 4 5 6\r\n", {{'p', 1, 2, 3}, {'p', 4, 5, 6}}},
        {"too few numbers take the next line's", "p 1 2\r\n5 6 7\r\n", {{'p', 1, 2, 5}}},
        {"numbers missing at the end are 0", "p 1", {{'p', 1, 0, 0}}},
        {"a CR alone ends no line", "p 1 2 3\rq 4 5 6\r\np 7 8 9\r\n", {{'p', 1, 2, 3}, {'p', 7, 8, 9}}},
        {"tabs separate numbers", "p\t1\t2\t3\r\n", {{'p', 1, 2, 3}}},
        {"byte 26 ends the file", "p 1 2 3\r\n\x1ap 4 5 6\r\n", {{'p', 1, 2, 3}}},
        {"a number is at most 32 characters", "p " + std::string(32, '0') + "1 2 3\r\n", {{'p', 0, 1, 2}}},
        {"nine and ten digits, signs and leading zeros", "p 999999999 -1000000000 +0042\r\np -0 2147483647 -007\r\n",
         {{'p', 999999999, -1000000000, 42}, {'p', 0, 2147483647, -7}}},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        write_bytes(folder / "original.txt", c.file);
        PointTable table;
        // The returned count includes the extra record made from trailing blank lines or from the
        // end-of-file mark.
        ASSERT_EQ(read_point_file(folder / "original.txt", table), std::int32_t(c.records.size())) << c.name;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(table[i].kind, c.records[i].kind) << c.name << ", record " << i + 1;
            EXPECT_EQ(table[i].x, c.records[i].x) << c.name << ", record " << i + 1;
            EXPECT_EQ(table[i].y, c.records[i].y) << c.name << ", record " << i + 1;
            EXPECT_EQ(table[i].z, c.records[i].z) << c.name << ", record " << i + 1;
        }
    }
}

TEST(PointFile, AnInvalidNumberFailsAfterItsLineAndKeepsTheRecordsRead)
{
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"p 1 2 3\r\np 4 x 6\r\np 7 8 9\r\n", "строка 2: «x» — не целое число"},
        {"p 1 2\r\np 4 5 6\r\n", "строка 2: «p» — не целое число"},
        {"p 1 99999999999 3\r\n", "строка 1: «99999999999» — число вне пределов 32-битного целого"},
        {"p 1 2 3\r\np 1 12a 0\r\n", "строка 2: «12a» — не целое число"},
        {"p 1 - 3\r\n", "строка 1: «-» — не целое число"},
        {"p 1 2 -2147483649\r\n", "строка 1: «-2147483649» — число вне пределов 32-битного целого"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        write_bytes(folder / "original.txt", c.file);
        PointTable table;
        try {
            read_point_file(folder / "original.txt", table);
            ADD_FAILURE() << "no failure for " << c.file;
        } catch (const Failure& failure) {
            const std::string message = failure.what();
            EXPECT_NE(message.find("original.txt"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // Every case starts with a record whose x is 1, so this shows that records read before the
        // failing line stay in the table.
        EXPECT_EQ(table[0].x, 1);
    }
}

TEST(PointFile, AMissingFileIsAFailureNamingIt)
{
    WorkFolder folder;
    PointTable table;
    try {
        read_point_file(folder / "original.txt", table);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("original.txt"), std::string::npos);
    }
}

TEST(PointFile, MoreRecordsThanATableHoldsAreRefused)
{
    WorkFolder folder;
    std::string file;
    // Each "p0 0 0\n" line is 7 bytes; no blank is needed between the kind and the first number.
    // Writing point_capacity + 1 lines gives one record more than a table holds.
    file.reserve(std::size_t(point_capacity + 1) * 7);
    for (int i = 0; i <= point_capacity; ++i)
        file += "p0 0 0\n";
    write_bytes(folder / "original.txt", file);
    PointTable table;
    EXPECT_THROW(read_point_file(folder / "original.txt", table), Failure);
    // Even though the file is refused, the table must not have grown past its capacity.
    EXPECT_LE(table.size(), std::size_t(point_capacity));
}

TEST(PointFile, LinesAreWrittenInTheShortestForm)
{
    std::string out;
    append_point_line(out, {'p', 17, 0, 0});
    append_point_line(out, {'p', -5, 120, 2147483647});
    EXPECT_EQ(out, std::string("p 17 0 0\r\np -5 120 2147483647\r\n"));
    // The byte check pins the output to plain ASCII digits with a CR LF ending.
    EXPECT_EQ(out.substr(0, 10), std::string("\x70\x20\x31\x37\x20\x30\x20\x30\x0d\x0a"));
}

}  // namespace
}  // namespace korvel
