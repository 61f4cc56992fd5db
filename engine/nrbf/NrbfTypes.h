#pragma once
// The vocabulary of the .NET binary object-graph format: record kinds, member kinds,
// primitive kinds, and the declared type of a class member or array element.
#include <cstdint>
#include <string>

namespace sp {

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
    None = 0,  // not a primitive (null, reference)
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,    // appears only in method-call records, never in an object graph
    String = 18,  // likewise
};

// True for the primitive kinds that may carry a value in an object graph.
bool NrbfIsValuePrimitive(uint8_t code);
// "Int32", "Single"...; the .NET type name without the "System." prefix.
const char* NrbfPrimitiveName(NrbfPrimitiveType type);
// Fixed encoded size in bytes; 0 for the variable-size kinds (Char, Decimal).
int NrbfPrimitiveSize(NrbfPrimitiveType type);

// The library every system class lives in, as .NET names it inside generic type names.
inline constexpr const char* kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Declared type of one member (or of the elements of an array).
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                                  // SystemClass and Class
    std::string library;                                    // Class: the library's full name

    static NrbfMemberType Primitive(NrbfPrimitiveType p) { return {NrbfBinaryType::Primitive, p, {}, {}}; }
    static NrbfMemberType String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), {}};
    }
    static NrbfMemberType Class(std::string name, std::string lib) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), std::move(lib)};
    }
    static NrbfMemberType ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType p) { return {NrbfBinaryType::PrimitiveArray, p, {}, {}}; }

    // The declared type of a member holding a single-dimensional array of this type.
    NrbfMemberType ArrayOf() const;
    // Human-readable form for error messages: "Int32", "String", "class CarData[]".
    std::string Describe() const;

    bool operator==(const NrbfMemberType&) const = default;
};

}  // namespace sp
