/*
 * Builds, reads and prints single values of the graph. Primitives share one 64-bit field, with a
 * type tag saying how to read it; a decimal keeps its text instead, and a reference stores its
 * object id in the same field. Factories go through Make, and the typed accessors go through
 * bitsIf, which hands out the bits only when the tag agrees. Because equality compares the stored
 * fields, each kind must have one canonical bit pattern, and the factories keep it that way.
 */
#include "engine/nrbf/NrbfValue.h"

#include <bit>
#include <cstdio>

namespace sp {

// Stores the bits as given. Callers must already have extended them to 64 bits, or equal values
// would compare unequal.
NrbfValue NrbfValue::Make(NrbfPrimitiveType type, uint64_t bits) {
    NrbfValue v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_ = bits;
    return v;
}

// Goes through uint32_t so a negative id is not sign-extended: -3 is kept as 0xFFFFFFFD, and
// referenceId() casts it back to -3. The type tag stays None.
NrbfValue NrbfValue::Reference(int32_t objectId) {
    NrbfValue v;
    v.kind_ = Kind::Reference;
    v.bits_ = static_cast<uint32_t>(objectId);
    return v;
}

NrbfValue NrbfValue::Single(float f) { return Make(NrbfPrimitiveType::Single, std::bit_cast<uint32_t>(f)); }

NrbfValue NrbfValue::Double(double d) { return Make(NrbfPrimitiveType::Double, std::bit_cast<uint64_t>(d)); }

// The value lives in the text and the bits stay 0. Equality therefore compares spelling: "1.0" and
// "1.00" differ.
NrbfValue NrbfValue::Decimal(std::string text) {
    NrbfValue v = Make(NrbfPrimitiveType::Decimal, 0);
    v.text_ = std::move(text);
    return v;
}

// Narrows to the kind's own width, then lets the factory extend again, which discards stray high
// bits. Int16 with bits 0xFFFF becomes -1 and is stored as sixty-four one bits, the same as
// Int16(-1).
NrbfValue NrbfValue::FromBits(NrbfPrimitiveType type, uint64_t bits) {
    switch (type) {
        // Folds any nonzero pattern to 1, so all true values compare equal.
        case NrbfPrimitiveType::Boolean: return Boolean(bits != 0);
        case NrbfPrimitiveType::Byte: return Byte(static_cast<uint8_t>(bits));
        case NrbfPrimitiveType::SByte: return SByte(static_cast<int8_t>(bits));
        case NrbfPrimitiveType::Char: return Char(static_cast<char16_t>(bits));
        case NrbfPrimitiveType::Int16: return Int16(static_cast<int16_t>(bits));
        case NrbfPrimitiveType::UInt16: return UInt16(static_cast<uint16_t>(bits));
        case NrbfPrimitiveType::Int32: return Int32(static_cast<int32_t>(bits));
        case NrbfPrimitiveType::UInt32: return UInt32(static_cast<uint32_t>(bits));
        // Keeps the low 32 bits without passing through a float, so a NaN payload cannot change.
        case NrbfPrimitiveType::Single: return Make(type, static_cast<uint32_t>(bits));
        default: return Make(type, bits);
    }
}

// The kind is tested as well as the tag, so null and references give nothing here.
std::optional<uint64_t> NrbfValue::bitsIf(NrbfPrimitiveType t) const {
    if (kind_ != Kind::Primitive || type_ != t) return std::nullopt;
    return bits_;
}

std::optional<bool> NrbfValue::asBoolean() const {
    auto b = bitsIf(NrbfPrimitiveType::Boolean);
    return b ? std::optional<bool>(*b != 0) : std::nullopt;
}
std::optional<uint8_t> NrbfValue::asByte() const {
    auto b = bitsIf(NrbfPrimitiveType::Byte);
    return b ? std::optional<uint8_t>(static_cast<uint8_t>(*b)) : std::nullopt;
}
std::optional<int8_t> NrbfValue::asSByte() const {
    auto b = bitsIf(NrbfPrimitiveType::SByte);
    return b ? std::optional<int8_t>(static_cast<int8_t>(*b)) : std::nullopt;
}
std::optional<char16_t> NrbfValue::asChar() const {
    auto b = bitsIf(NrbfPrimitiveType::Char);
    return b ? std::optional<char16_t>(static_cast<char16_t>(*b)) : std::nullopt;
}
std::optional<int16_t> NrbfValue::asInt16() const {
    auto b = bitsIf(NrbfPrimitiveType::Int16);
    return b ? std::optional<int16_t>(static_cast<int16_t>(*b)) : std::nullopt;
}
std::optional<uint16_t> NrbfValue::asUInt16() const {
    auto b = bitsIf(NrbfPrimitiveType::UInt16);
    return b ? std::optional<uint16_t>(static_cast<uint16_t>(*b)) : std::nullopt;
}
std::optional<int32_t> NrbfValue::asInt32() const {
    auto b = bitsIf(NrbfPrimitiveType::Int32);
    return b ? std::optional<int32_t>(static_cast<int32_t>(*b)) : std::nullopt;
}
std::optional<uint32_t> NrbfValue::asUInt32() const {
    auto b = bitsIf(NrbfPrimitiveType::UInt32);
    return b ? std::optional<uint32_t>(static_cast<uint32_t>(*b)) : std::nullopt;
}
std::optional<int64_t> NrbfValue::asInt64() const {
    auto b = bitsIf(NrbfPrimitiveType::Int64);
    return b ? std::optional<int64_t>(static_cast<int64_t>(*b)) : std::nullopt;
}
std::optional<uint64_t> NrbfValue::asUInt64() const { return bitsIf(NrbfPrimitiveType::UInt64); }
std::optional<float> NrbfValue::asSingle() const {
    auto b = bitsIf(NrbfPrimitiveType::Single);
    // std::bit_cast needs source and target of equal size, hence the cast to 32 bits first.
    return b ? std::optional<float>(std::bit_cast<float>(static_cast<uint32_t>(*b))) : std::nullopt;
}
std::optional<double> NrbfValue::asDouble() const {
    auto b = bitsIf(NrbfPrimitiveType::Double);
    return b ? std::optional<double>(std::bit_cast<double>(*b)) : std::nullopt;
}
std::optional<int64_t> NrbfValue::asTimeSpan() const {
    auto b = bitsIf(NrbfPrimitiveType::TimeSpan);
    return b ? std::optional<int64_t>(static_cast<int64_t>(*b)) : std::nullopt;
}
std::optional<uint64_t> NrbfValue::asDateTime() const { return bitsIf(NrbfPrimitiveType::DateTime); }

std::string NrbfValue::Describe() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Reference: return "reference to object " + std::to_string(referenceId());
        case Kind::Primitive: break;
    }
    char buf[64];
    switch (type_) {
        // Nine significant digits identify any float, and seventeen any double, so distinct finite
        // values print differently.
        case NrbfPrimitiveType::Single: std::snprintf(buf, sizeof buf, "%.9g", double(*asSingle())); break;
        case NrbfPrimitiveType::Double: std::snprintf(buf, sizeof buf, "%.17g", *asDouble()); break;
        // Returns directly because the text has no length limit that would fit the buffer.
        case NrbfPrimitiveType::Decimal: return std::string("Decimal ") + text_;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::SByte:
        // These kinds are stored sign-extended, so one signed 64-bit print suits all of them
        // whatever their width.
        case NrbfPrimitiveType::TimeSpan: std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(bits_)); break;
        // Char and Boolean end up here too and print as numbers: 'A' gives "Char 65".
        default: std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(bits_)); break;
    }
    return std::string(NrbfPrimitiveName(type_)) + " " + buf;
}

}  // namespace sp
