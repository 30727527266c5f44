#include "tests/assembler.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <sstream>

#include "tests/support.h"

namespace korvel::fixture {

Assembly assemble(const std::filesystem::path& source)
{
    const std::filesystem::path binary = std::filesystem::path(source).replace_extension(".bin");
    const std::filesystem::path symbols = std::filesystem::path(source).replace_extension(".symbols");
    QProcess pasmo;
    pasmo.setProcessChannelMode(QProcess::MergedChannels);
    pasmo.start(KORVEL_PASMO, {QString::fromStdString(source.string()), QString::fromStdString(binary.string()),
                               QString::fromStdString(symbols.string())});
    EXPECT_TRUE(pasmo.waitForFinished(60000));
    EXPECT_EQ(pasmo.exitCode(), 0) << pasmo.readAll().toStdString();
    Assembly assembly;
    if (!std::filesystem::exists(binary))
        return assembly;
    const std::string bytes = read_bytes(binary);
    assembly.bytes.assign(bytes.begin(), bytes.end());
    // One line a label: "NAME<tab><tab>EQU 0ABCDH".
    std::istringstream table(read_bytes(symbols));
    std::string name, equ, value;
    while (table >> name >> equ >> value)
        assembly.labels[name] = std::uint16_t(std::stoul(value.substr(0, value.size() - 1), nullptr, 16));
    return assembly;
}

std::size_t assembled_size(const std::filesystem::path& listing)
{
    return assemble(listing).bytes.size();
}

long long declared_total(const std::string& listing)
{
    const std::string head = "; \xE2\xF1\xE5\xE3\xEE: ";
    const std::string tail = " \xE1\xE0\xE9\xF2\r\n";
    const auto start = listing.rfind(head);
    EXPECT_NE(start, std::string::npos) << "no total line";
    EXPECT_TRUE(listing.size() >= tail.size() && listing.compare(listing.size() - tail.size(), tail.size(), tail) == 0);
    if (start == std::string::npos)
        return -1;
    return std::stoll(listing.substr(start + head.size()));
}

}  // namespace korvel::fixture
