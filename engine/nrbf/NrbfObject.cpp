/*
 * Finds member values by name, words an object for error messages, and decides whether an object
 * fits a declared type, which NrbfReader asks of inline objects and of references alike.
 */
#include "engine/nrbf/NrbfObject.h"

namespace sp {

const NrbfValue* NrbfObject::member(std::string_view name) const {
    if (!isClass() || !cls) return nullptr;
    int i = cls->indexOf(name);
    // The reader inserts an instance before its members are read, so the class can list a name
    // whose value is not there yet; that gives nullptr too.
    if (i < 0 || static_cast<size_t>(i) >= members.size()) return nullptr;
    return &members[static_cast<size_t>(i)];
}

std::string NrbfObject::Describe() const {
    switch (kind) {
        case NrbfObjectKind::String: return "string";
        case NrbfObjectKind::Class: return "class " + (cls ? cls->name : std::string("?"));
        case NrbfObjectKind::Array:
            return "array of " + elementType.Describe() + " (" + std::to_string(elements.size()) + " elements)";
    }
    return "object";
}

static bool EndsWithArraySuffix(const std::string& name) {
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "[]") == 0;
}

bool NrbfAccepts(const NrbfMemberType& declared, const NrbfObject& target) {
    switch (declared.binaryType) {
        case NrbfBinaryType::Primitive: return false;
        case NrbfBinaryType::String: return target.isString();
        case NrbfBinaryType::Object: return true;
        case NrbfBinaryType::ObjectArray:
            // The element type must be Object itself: an array of strings is refused here,
            // although .NET would let an object[] variable hold it.
            return target.isArray() && target.elementType.binaryType == NrbfBinaryType::Object;
        case NrbfBinaryType::StringArray:
            return target.isArray() && target.elementType.binaryType == NrbfBinaryType::String;
        case NrbfBinaryType::PrimitiveArray:
            // The element kinds must match too, so an Int32 array is refused where a Double array
            // is declared.
            return target.isArray() && target.elementType.binaryType == NrbfBinaryType::Primitive &&
                   target.elementType.primitive == declared.primitive;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            // A declared array type needs an array; other declared types (base classes,
            // interfaces) may hold anything.
            return !EndsWithArraySuffix(declared.className) || target.isArray();
    }
    return false;
}

}  // namespace sp
