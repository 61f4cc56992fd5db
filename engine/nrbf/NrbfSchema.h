#pragma once
// Shape checks for code that maps an object graph onto its own structs: "this object is
// class X with exactly these members of these types, in this order", and typed lookups of
// the objects a value refers to. Every mismatch comes back as a message naming the slot.
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfDocument.h"
#include "engine/nrbf/NrbfResult.h"

namespace sp {

struct NrbfClassSchema {
    std::string name;                 // full class name, e.g. "GameData+Chapters"
    std::vector<NrbfMember> members;  // exact names and declared types, in stream order
    // The library the class must come from; empty accepts any library. A system class
    // (recorded without a library) is asked for with `system`.
    std::string library;
    bool system = false;
};

class NrbfSchema {
public:
    // Whether a declared type read from a stream is the expected one. Class types with an
    // empty expected library match that class in any library.
    static bool TypeMatches(const NrbfMemberType& expected, const NrbfMemberType& actual);

    static NrbfStatus Check(const NrbfObject& object, const NrbfClassSchema& schema);

    // The class instance `value` refers to, checked against `schema`. A null value is an
    // error unless allowNull, which gives nullptr.
    static NrbfResult<const NrbfObject*> ResolveClass(const NrbfDocument& doc, const NrbfValue& value,
                                                      const NrbfClassSchema& schema, const std::string& what,
                                                      bool allowNull = false);
    // The array `value` refers to, whose elements must be declared exactly as `elementType`.
    static NrbfResult<const NrbfObject*> ResolveArray(const NrbfDocument& doc, const NrbfValue& value,
                                                      const NrbfMemberType& elementType, const std::string& what,
                                                      bool allowNull = false);
    // The text of a string value; nullopt for null.
    static NrbfResult<std::optional<std::string>> ResolveString(const NrbfDocument& doc, const NrbfValue& value,
                                                                const std::string& what);
    // The elements of an Int32 array (null gives nullopt).
    static NrbfResult<std::optional<std::vector<int32_t>>> ResolveInt32Array(const NrbfDocument& doc,
                                                                             const NrbfValue& value,
                                                                             const std::string& what);
};

}  // namespace sp
