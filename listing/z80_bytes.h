#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel {

// Bytes put together for the Spectrum's memory or its files, in order. A 16-bit word goes low byte
// first, as the Z80 reads it.
class Z80Bytes {
public:
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void word(std::uint16_t value)
    {
        bytes_.push_back(std::uint8_t(value & 0xFF));
        bytes_.push_back(std::uint8_t(value >> 8));
    }
    void append(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    void reserve(std::size_t size) { bytes_.reserve(size); }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    // The bytes as the text a file is written from.
    std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace korvel
