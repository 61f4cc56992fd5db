/*
 * Writes and reads a .NET generic List as a class record that holds a backing array, a count and a
 * version. Add and Items both take the layout from Schema, so they agree on type name, member
 * names and order. The array may be longer than the list, and the count decides how many of its
 * slots are items.
 */
#include "engine/nrbf/NrbfList.h"

#include <memory>

namespace sp {

// Gives "type, library". A class brings its own library, so "A" from "B" becomes "A, B"; the other
// kinds get the core library.
std::string NrbfList::TypeArgumentName(const NrbfMemberType& t) {
    const std::string core = std::string(", ") + kNrbfCoreLibrary;
    switch (t.binaryType) {
        case NrbfBinaryType::Primitive: return std::string("System.") + NrbfPrimitiveName(t.primitive) + core;
        case NrbfBinaryType::String: return "System.String" + core;
        case NrbfBinaryType::Object: return "System.Object" + core;
        case NrbfBinaryType::SystemClass: return t.className + core;
        case NrbfBinaryType::Class: return t.className + ", " + t.library;
        case NrbfBinaryType::PrimitiveArray:
            return std::string("System.") + NrbfPrimitiveName(t.primitive) + "[]" + core;
        case NrbfBinaryType::StringArray: return "System.String[]" + core;
        case NrbfBinaryType::ObjectArray: return "System.Object[]" + core;
    }
    return {};
}

// The outer brackets hold the argument list, the inner ones this single argument, whose name
// contains a comma itself.
std::string NrbfList::TypeName(const NrbfMemberType& elementType) {
    return "System.Collections.Generic.List`1[[" + TypeArgumentName(elementType) + "]]";
}

NrbfClassSchema NrbfList::Schema(const NrbfMemberType& elementType) {
    NrbfClassSchema s;
    s.name = TypeName(elementType);
    s.system = true;
    // Order matters: Items reads the array as member 0 and the count as member 1, and Add supplies
    // its values in the same order.
    s.members = {
        {"_items", elementType.ArrayOf()},
        {"_size", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
        {"_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
    };
    return s;
}

int32_t NrbfList::Add(NrbfDocument& doc, const NrbfMemberType& elementType, std::vector<NrbfValue> items,
                      size_t capacity, int32_t version) {
    // Taken before padding and moving change items. Three items with capacity 4 give four slots
    // and _size 3; a capacity below the item count is ignored.
    const size_t size = items.size();
    if (capacity > size) {
        NrbfValue spare;
        if (elementType.binaryType == NrbfBinaryType::Primitive)
            spare = elementType.primitive == NrbfPrimitiveType::Decimal ? NrbfValue::Decimal("0")
                                                                        : NrbfValue::FromBits(elementType.primitive, 0);
        items.resize(capacity, spare);
    }
    // Added before the list object, which needs its id for the reference.
    int32_t array = doc.AddArray(elementType, std::move(items));
    NrbfClassSchema s = Schema(elementType);
    // library stays empty, which marks a system class.
    auto cls = std::make_shared<NrbfClass>();
    cls->name = s.name;
    cls->members = s.members;
    return doc.AddClass(
        cls, {NrbfValue::Reference(array), NrbfValue::Int32(static_cast<int32_t>(size)), NrbfValue::Int32(version)});
}

NrbfResult<std::vector<NrbfValue>> NrbfList::Items(const NrbfDocument& doc, const NrbfValue& listValue,
                                                   const NrbfMemberType& elementType, const std::string& what) {
    using R = NrbfResult<std::vector<NrbfValue>>;
    auto list = NrbfSchema::ResolveClass(doc, listValue, Schema(elementType), what);
    if (!list) return R::Fail(list.error());
    const NrbfObject& l = **list;
    auto items = NrbfSchema::ResolveArray(doc, l.members[0], elementType, what + "._items", true);
    if (!items) return R::Fail(items.error());
    int32_t size = *l.members[1].asInt32();
    // A null array counts as zero slots, so it is accepted only with _size 0.
    size_t capacity = *items ? (*items)->elements.size() : 0;
    // The sign is tested before the cast, which would turn -1 into a huge number. A _size of 5
    // with 4 slots fails.
    if (size < 0 || static_cast<size_t>(size) > capacity)
        return R::Fail(what + "._size " + std::to_string(size) + " does not fit its " + std::to_string(capacity) +
                       " slots");
    // Returns before the array is dereferenced, as it may be null here; past this line it cannot
    // be.
    if (size == 0) return std::vector<NrbfValue>{};
    const auto& e = (*items)->elements;
    return std::vector<NrbfValue>(e.begin(), e.begin() + size);
}

}  // namespace sp
