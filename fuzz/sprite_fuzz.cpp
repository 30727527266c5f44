// An arbitrary cell grid and check-box combination through put_sprite. The listing must keep its
// own promises: the count line equals the number of entry lines after it, and the bytes the DEFB
// lines declare add up to byte_total.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sprite/sprite_encoder.h"

namespace {

using namespace korvel;

constexpr CheckBoxId listing_boxes[] = {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6, CheckBox8, CheckBox9};

// Values a DEFB line declares: one per comma-separated expression.
long long declared_bytes(const std::string& line)
{
    return 1 + std::count(line.begin(), line.end(), ',');
}

void check_listing(const std::string& text, long long byte_total)
{
    std::istringstream lines(text);
    std::string line;
    long long declared = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.back() != '\r')
            std::abort();
        line.pop_back();
        if (line.rfind("; ", 0) == 0)
            break;  // the total line
        // A block: name, count line, entries, empty line.
        if (!std::getline(lines, line) || line.rfind("DEFB ", 0) != 0)
            std::abort();
        const long long count = std::stoll(line.substr(5));
        declared += 1;
        if (count < 1)
            std::abort();
        for (long long i = 0; i < count; ++i) {
            if (!std::getline(lines, line) || line.rfind("DEFB ", 0) != 0 || line.find(' ', 5) == std::string::npos)
                std::abort();
            declared += declared_bytes(line);
        }
        if (!std::getline(lines, line) || line != "\r")
            std::abort();
    }
    if (declared != byte_total)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = fuzzing::make_folder();
    if (size < 1)
        return 0;
    ControlValues controls;
    for (std::size_t i = 0; i < std::size(listing_boxes); ++i)
        controls.set_checked(listing_boxes[i], (data[0] >> i) & 1);
    const ListingOptions options = read_listing_options(controls);
    SpriteEncoder encoder;
    long long byte_total = 0;
    {
        ListingWriter listing(folder / "listing.txt");
        // Each following byte pair picks a pixel; a zero pair ends a view.
        encoder.put_name_sprite("V");
        for (std::size_t i = 1; i + 1 < size; i += 2) {
            if (data[i] == 0 && data[i + 1] == 0) {
                encoder.put_sprite(options, listing);
                encoder.put_name_sprite("V");
                continue;
            }
            encoder.build_sprite(data[i], data[i + 1] % 192);
        }
        encoder.put_sprite(options, listing);
        byte_total = listing.byte_total();
        listing.finish();
    }

    std::ifstream in(folder / "listing.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    check_listing(text, byte_total);
    return 0;
}
