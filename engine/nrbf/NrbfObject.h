#pragma once
// One object of a graph: a string, an instance of a class (its member values in the
// class's member order), or a single-dimensional array (its element type and elements).
// Objects refer to each other only by id, so cycles and shared objects are harmless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfClass.h"
#include "engine/nrbf/NrbfValue.h"

namespace sp {

enum class NrbfObjectKind : uint8_t { String, Class, Array };

struct NrbfObject {
    int32_t id = 0;
    NrbfObjectKind kind = NrbfObjectKind::String;
    std::string text;                      // String: UTF-8
    std::shared_ptr<const NrbfClass> cls;  // Class
    std::vector<NrbfValue> members;        // Class: one per cls->members
    NrbfMemberType elementType;            // Array
    std::vector<NrbfValue> elements;       // Array

    bool isString() const { return kind == NrbfObjectKind::String; }
    bool isClass() const { return kind == NrbfObjectKind::Class; }
    bool isArray() const { return kind == NrbfObjectKind::Array; }
    // Member value by name, or nullptr when this is no class instance or has no such member.
    const NrbfValue* member(std::string_view name) const;
    // "class GameData", "Int32[] of 9", "string"...
    std::string Describe() const;
};

// Whether an object may stand where a member (or element) of type `declared` is expected.
// Exact for strings and arrays; classes are checked by kind only (a field may hold a
// derived class), the exact class is the business of NrbfSchema.
bool NrbfAccepts(const NrbfMemberType& declared, const NrbfObject& target);

}  // namespace sp
