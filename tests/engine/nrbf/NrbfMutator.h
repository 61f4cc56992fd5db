#pragma once
// Byte-level mutations of NRBF streams for the bounded fuzz tests: deterministic, and
// aimed at what the format is made of (record type bytes, 32-bit lengths, counts and ids).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace sp::test {

// SplitMix64: the same sequence everywhere, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

private:
    uint64_t s_;
};

inline void Mutate(std::vector<uint8_t>& b, Rng& rng) {
    static const int32_t kInteresting[] = {
        0, 1, -1, 2, 3, 127, 128, 255, 256, 0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, int32_t(0x80000000), 1000000, -2};
    const size_t n = b.size();
    switch (rng.Below(8)) {
        case 0:  // flip a bit
            if (n) b[rng.Below(n)] ^= uint8_t(1u << rng.Below(8));
            break;
        case 1:  // a random byte
            if (n) b[rng.Below(n)] = uint8_t(rng.Next());
            break;
        case 2:  // a record-type-like byte
            if (n) b[rng.Below(n)] = uint8_t(rng.Below(23));
            break;
        case 3: {  // an interesting 32-bit value (lengths, counts, ids)
            if (n < 4) break;
            size_t at = rng.Below(n - 3);
            uint32_t v = static_cast<uint32_t>(kInteresting[rng.Below(std::size(kInteresting))]);
            for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
            break;
        }
        case 4:  // truncate
            b.resize(rng.Below(n + 1));
            break;
        case 5: {  // delete a range
            if (!n) break;
            size_t at = rng.Below(n), len = 1 + rng.Below(std::min<size_t>(16, n - at));
            b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
            break;
        }
        case 6: {  // insert random bytes
            size_t at = rng.Below(n + 1), len = 1 + rng.Below(8);
            std::vector<uint8_t> ins(len);
            for (auto& x : ins) x = uint8_t(rng.Next());
            b.insert(b.begin() + static_cast<long>(at), ins.begin(), ins.end());
            break;
        }
        default: {  // copy a range elsewhere (repeats records, ids, names)
            if (n < 2) break;
            size_t from = rng.Below(n), len = 1 + rng.Below(std::min<size_t>(32, n - from));
            std::vector<uint8_t> piece(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + len));
            size_t to = rng.Below(b.size() + 1);
            b.insert(b.begin() + static_cast<long>(to), piece.begin(), piece.end());
            break;
        }
    }
}

}  // namespace sp::test
