#pragma once
// Reads a .NET binary object-graph stream into an NrbfDocument, strictly: only the record
// kinds an object graph of plain classes, strings, single-dimensional arrays and generic
// lists needs are accepted; every length and count is checked against the bytes left and
// the limits below before anything is allocated; strings must be UTF-8; ids must be unique
// and every reference must land on an object of a fitting kind. Any problem gives an error
// message naming the byte offset; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfDocument.h"
#include "engine/nrbf/NrbfResult.h"

namespace sp {

struct NrbfReadLimits {
    size_t maxInputBytes = size_t{64} << 20;
    size_t maxObjects = size_t{1} << 20;
    // Array elements plus class members over the whole stream (bounds memory, since
    // a run of nulls takes a few bytes for any number of elements).
    size_t maxElements = size_t{1} << 20;
    size_t maxMembersPerClass = 4096;
    // Objects written inline inside other objects.
    int maxDepth = 64;
};

class NrbfReader {
public:
    static NrbfResult<NrbfDocument> Read(const uint8_t* data, size_t size, const NrbfReadLimits& limits = {});
    static NrbfResult<NrbfDocument> Read(const std::vector<uint8_t>& bytes, const NrbfReadLimits& limits = {}) {
        return Read(bytes.data(), bytes.size(), limits);
    }
    static NrbfResult<NrbfDocument> Read(std::string_view bytes, const NrbfReadLimits& limits = {}) {
        return Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits);
    }
};

}  // namespace sp
