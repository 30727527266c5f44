/*
 * Test helpers for the tools a game's build uses. run_tool runs any program through QProcess and
 * checks it ended well, assemble runs pasmo on a source and reads back its binary and symbol file,
 * and declared_total takes the byte count from a listing's closing line. Tests compare
 * assembled_size with declared_total.
 */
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
    // 120000 ms is two minutes; a tool still running then fails the test, and whatever it has
    // printed by then is still returned.
    EXPECT_TRUE(tool.waitForFinished(120000)) << program.toStdString();
    const std::string output = tool.readAll().toStdString();
    EXPECT_TRUE(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << program.toStdString() << ' ' << arguments.join(u' ').toStdString() << ":\n" << output;
    return output;
}

Assembly assemble(const std::filesystem::path& source)
{
    // The outputs go beside the source: "sprites.txt" gives "sprites.pasmo.bin" and
    // "sprites.pasmo.sym".
    const std::filesystem::path binary = std::filesystem::path(source).replace_extension(".pasmo.bin");
    const std::filesystem::path symbols = std::filesystem::path(source).replace_extension(".pasmo.sym");
    run_tool(KORVEL_PASMO,
             {QString::fromStdString(source.string()), QString::fromStdString(binary.string()),
              QString::fromStdString(symbols.string())},
             source.parent_path());
    Assembly assembly;
    // Without a binary there is nothing to read, and the Assembly comes back with no bytes and no
    // labels.
    if (!std::filesystem::exists(binary))
        return assembly;
    const std::string bytes = read_bytes(binary);
    assembly.bytes.assign(bytes.begin(), bytes.end());
    // A line a label: "NAME\t\tEQU 0061BH".
    std::istringstream lines(read_bytes(symbols));
    std::string name;
    std::string equ;
    std::string address;
    while (lines >> name >> equ >> address) {
        EXPECT_EQ(equ, "EQU");
        EXPECT_EQ(address.back(), 'H');
        // The trailing "H" is cut before parsing the hexadecimal: "0061BH" becomes 0x061B, 1563.
        assembly.labels[name] = std::uint16_t(std::stoul(address.substr(0, address.size() - 1), nullptr, 16));
    }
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
    // rfind takes the last occurrence of the head, which is the closing line.
    const auto start = listing.rfind(head);
    EXPECT_NE(start, std::string::npos) << "no total line";
    // The listing must end with the tail, CR LF included, so anything after the closing line fails
    // the test.
    EXPECT_TRUE(listing.size() >= tail.size() && listing.compare(listing.size() - tail.size(), tail.size(), tail) == 0);
    if (start == std::string::npos)
        return -1;
    // stoll reads the digits after the head and stops at the blank before the tail.
    return std::stoll(listing.substr(start + head.size()));
}

}  // namespace korvel::fixture
