/*
 * Answers questions about the format's type codes: which primitives may hold a value, what they
 * are called and how many bytes they take. NrbfMemberType builds on the names to derive array
 * types and to describe itself in messages. Everything here is computed from the arguments or the
 * object's own fields, without shared state.
 */
#include "engine/nrbf/NrbfTypes.h"

namespace sp {

// Accepts 1 to 16 except 4, which has no enumerator. Null (17) and String (18) fall outside the
// range. It takes the raw code, so a number can be tested before it is treated as an enum value.
bool NrbfIsValuePrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

const char* NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: return "Boolean";
        case NrbfPrimitiveType::Byte: return "Byte";
        case NrbfPrimitiveType::Char: return "Char";
        case NrbfPrimitiveType::Decimal: return "Decimal";
        case NrbfPrimitiveType::Double: return "Double";
        case NrbfPrimitiveType::Int16: return "Int16";
        case NrbfPrimitiveType::Int32: return "Int32";
        case NrbfPrimitiveType::Int64: return "Int64";
        case NrbfPrimitiveType::SByte: return "SByte";
        case NrbfPrimitiveType::Single: return "Single";
        case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
        case NrbfPrimitiveType::DateTime: return "DateTime";
        case NrbfPrimitiveType::UInt16: return "UInt16";
        case NrbfPrimitiveType::UInt32: return "UInt32";
        case NrbfPrimitiveType::UInt64: return "UInt64";
        case NrbfPrimitiveType::Null: return "Null";
        case NrbfPrimitiveType::String: return "String";
        case NrbfPrimitiveType::None: break;
    }
    return "(none)";
}

// The writer uses the result as a byte count. None, Null and String also give 0, so a caller must
// handle Char and Decimal first and treat any other 0 as an error.
int NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte: return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// One level of nesting has its own kinds: Int32 becomes PrimitiveArray and String becomes
// StringArray. Beyond that the type is spelled out as a class name ending in "[]", so an Int32
// array gives the system class "System.Int32[][]".
NrbfMemberType NrbfMemberType::ArrayOf() const {
    switch (binaryType) {
        case NrbfBinaryType::Primitive: return PrimitiveArray(primitive);
        case NrbfBinaryType::String: return StringArray();
        case NrbfBinaryType::Object: return ObjectArray();
        // The array type stays in its element's library: CarData gives "CarData[]" with the same
        // library.
        case NrbfBinaryType::Class: return Class(className + "[]", library);
        case NrbfBinaryType::SystemClass: return SystemClass(className + "[]");
        case NrbfBinaryType::PrimitiveArray:
            return SystemClass(std::string("System.") + NrbfPrimitiveName(primitive) + "[][]");
        case NrbfBinaryType::StringArray: return SystemClass("System.String[][]");
        case NrbfBinaryType::ObjectArray: return SystemClass("System.Object[][]");
    }
    // Reached only if binaryType holds a number outside the enum.
    return Object();
}

std::string NrbfMemberType::Describe() const {
    switch (binaryType) {
        case NrbfBinaryType::Primitive: return NrbfPrimitiveName(primitive);
        case NrbfBinaryType::String: return "String";
        case NrbfBinaryType::Object: return "Object";
        case NrbfBinaryType::SystemClass: return "system class " + className;
        // The library is left out, so two classes that differ only by library read the same in a
        // message.
        case NrbfBinaryType::Class: return "class " + className;
        case NrbfBinaryType::ObjectArray: return "Object[]";
        case NrbfBinaryType::StringArray: return "String[]";
        case NrbfBinaryType::PrimitiveArray: return std::string(NrbfPrimitiveName(primitive)) + "[]";
    }
    return "unknown type";
}

}  // namespace sp
