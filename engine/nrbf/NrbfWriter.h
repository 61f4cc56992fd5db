#pragma once
// Writes an NrbfDocument as a .NET binary object-graph stream, laid out the way .NET's own
// BinaryFormatter lays it out: the root first, then every further object in the order it is
// first referred to, strings inline at their first use, one library record just before the
// first record that needs it, and a short ClassWithId record for each repeat of a class.
// Ids are renumbered 1, 2, 3... in that order. A document whose values do not fit their
// declared types (or that refers to missing objects) is refused with an error.
#include <cstdint>
#include <vector>

#include "engine/nrbf/NrbfDocument.h"
#include "engine/nrbf/NrbfResult.h"

namespace sp {

class NrbfWriter {
public:
    static NrbfResult<std::vector<uint8_t>> Write(const NrbfDocument& document);
};

}  // namespace sp
