#include "tests/assembler.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace korvel::fixture {

std::size_t assembled_size(const std::filesystem::path& listing)
{
    const std::filesystem::path binary = std::filesystem::path(listing).replace_extension(".bin");
    QProcess pasmo;
    pasmo.setProcessChannelMode(QProcess::MergedChannels);
    pasmo.start(KORVEL_PASMO, {QString::fromStdString(listing.string()), QString::fromStdString(binary.string())});
    EXPECT_TRUE(pasmo.waitForFinished(60000));
    EXPECT_EQ(pasmo.exitCode(), 0) << pasmo.readAll().toStdString();
    return std::filesystem::exists(binary) ? std::filesystem::file_size(binary) : 0;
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
