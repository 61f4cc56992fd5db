/*
 * Loads whole fixture files and builds NRBF streams field by field. The builder appends to a
 * single buffer and returns itself, so calls must be chained in stream order: header, records,
 * end. It checks nothing, which lets tests write broken streams too.
 */
#pragma once
// Helpers for the codec tests: reading fixture files and writing small streams by hand.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sp::test {

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream f(std::string(SP_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Little-endian stream builder.
class Bytes {
public:
    Bytes& u8(uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> bytes) {
        b_.insert(b_.end(), bytes);
        return *this;
    }
    // Length-prefixed UTF-8 (7 bits per length byte).
    Bytes& str(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // The do loop writes one byte even for length 0. Length 300 becomes AC 02: the low seven
        // bits, 2C, with the continuation bit set, then 2.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            b_.push_back(n ? (b | 0x80) : b);
        } while (n);
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(int32_t id, const std::string& name = "Lib") { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }
    const std::vector<uint8_t>& data() const { return b_; }
    operator const std::vector<uint8_t>&() const { return b_; }

private:
    std::vector<uint8_t> b_;
};

}  // namespace sp::test
