#pragma once
// .NET's generic List<T> as it appears in a stream: a system class
// "System.Collections.Generic.List`1[[<T's assembly-qualified name>]]" with the members
// _items (an array whose length is the capacity), _size (the count) and _version.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfDocument.h"
#include "engine/nrbf/NrbfSchema.h"

namespace sp {

class NrbfList {
public:
    // "System.Int32, mscorlib, ..." or "CarData, <library>": how .NET names a type argument.
    static std::string TypeArgumentName(const NrbfMemberType& elementType);
    static std::string TypeName(const NrbfMemberType& elementType);
    static NrbfClassSchema Schema(const NrbfMemberType& elementType);

    // Adds a List<T> holding `items`. The backing array gets max(capacity, items.size())
    // slots; the spare ones are null (zero for primitives), as in .NET.
    static int32_t Add(NrbfDocument& doc, const NrbfMemberType& elementType, std::vector<NrbfValue> items,
                       size_t capacity = 0, int32_t version = 0);

    // The items of the List<T> that `listValue` refers to (the first _size slots of _items).
    static NrbfResult<std::vector<NrbfValue>> Items(const NrbfDocument& doc, const NrbfValue& listValue,
                                                    const NrbfMemberType& elementType, const std::string& what);
};

}  // namespace sp
