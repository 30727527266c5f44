#include "tests/assembler.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <sstream>

#include "tests/support.h"

namespace korvel::fixture {

std::string run_tool(const QString& program, const QStringList& arguments, const std::filesystem::path& folder)
{
    QProcess tool;
    tool.setWorkingDirectory(QString::fromStdString(folder.string()));
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(120000)) << program.toStdString();
    const std::string output = tool.readAll().toStdString();
    EXPECT_TRUE(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << program.toStdString() << ' ' << arguments.join(u' ').toStdString() << ":\n" << output;
    return output;
}

Assembled pasmo_assembled(const std::filesystem::path& listing)
{
    const std::filesystem::path binary = std::filesystem::path(listing).replace_extension(".pasmo.bin");
    const std::filesystem::path symbols = std::filesystem::path(listing).replace_extension(".pasmo.sym");
    run_tool(KORVEL_PASMO,
             {QString::fromStdString(listing.string()), QString::fromStdString(binary.string()),
              QString::fromStdString(symbols.string())},
             listing.parent_path());
    Assembled assembled;
    if (!std::filesystem::exists(binary))
        return assembled;
    assembled.bytes = read_bytes(binary);
    // A line a label: "NAME\t\tEQU 0061BH".
    std::istringstream lines(read_bytes(symbols));
    std::string name;
    std::string equ;
    std::string address;
    while (lines >> name >> equ >> address) {
        EXPECT_EQ(equ, "EQU");
        EXPECT_EQ(address.back(), 'H');
        assembled.labels[name] = std::stol(address.substr(0, address.size() - 1), nullptr, 16);
    }
    return assembled;
}

std::size_t assembled_size(const std::filesystem::path& listing)
{
    return pasmo_assembled(listing).bytes.size();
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
