#pragma once
// One member value or array element: null, a primitive (kept bit-exact, so floats and
// 64-bit integers survive a round trip unchanged), or a reference to an object by its id.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/nrbf/NrbfTypes.h"

namespace sp {

class NrbfValue {
public:
    enum class Kind : uint8_t { Null, Primitive, Reference };

    NrbfValue() = default;  // null

    static NrbfValue Null() { return {}; }
    static NrbfValue Reference(int32_t objectId);
    static NrbfValue Boolean(bool v) { return Make(NrbfPrimitiveType::Boolean, v ? 1u : 0u); }
    static NrbfValue Byte(uint8_t v) { return Make(NrbfPrimitiveType::Byte, v); }
    static NrbfValue SByte(int8_t v) { return Make(NrbfPrimitiveType::SByte, static_cast<uint64_t>(int64_t{v})); }
    static NrbfValue Char(char16_t v) { return Make(NrbfPrimitiveType::Char, v); }
    static NrbfValue Int16(int16_t v) { return Make(NrbfPrimitiveType::Int16, static_cast<uint64_t>(int64_t{v})); }
    static NrbfValue UInt16(uint16_t v) { return Make(NrbfPrimitiveType::UInt16, v); }
    static NrbfValue Int32(int32_t v) { return Make(NrbfPrimitiveType::Int32, static_cast<uint64_t>(int64_t{v})); }
    static NrbfValue UInt32(uint32_t v) { return Make(NrbfPrimitiveType::UInt32, v); }
    static NrbfValue Int64(int64_t v) { return Make(NrbfPrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static NrbfValue UInt64(uint64_t v) { return Make(NrbfPrimitiveType::UInt64, v); }
    static NrbfValue Single(float v);
    static NrbfValue Double(double v);
    // Ticks of 100 ns.
    static NrbfValue TimeSpan(int64_t ticks) { return Make(NrbfPrimitiveType::TimeSpan, static_cast<uint64_t>(ticks)); }
    // The raw 64 bits .NET stores: ticks in the low 62 bits, the kind in the top two.
    static NrbfValue DateTime(uint64_t raw) { return Make(NrbfPrimitiveType::DateTime, raw); }
    // Invariant-culture decimal text ("-12.50"); the reader checks the syntax.
    static NrbfValue Decimal(std::string text);
    // Any primitive kind from its raw bits (the layout of the accessors below).
    static NrbfValue FromBits(NrbfPrimitiveType type, uint64_t bits);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isPrimitive() const { return kind_ == Kind::Primitive; }
    bool isReference() const { return kind_ == Kind::Reference; }
    NrbfPrimitiveType primitiveType() const { return type_; }
    int32_t referenceId() const { return isReference() ? static_cast<int32_t>(bits_) : 0; }
    // Raw bits of a primitive: integers sign- or zero-extended, floats as their IEEE bits.
    uint64_t bits() const { return bits_; }
    const std::string& decimalText() const { return text_; }

    // Each accessor answers only for its own primitive kind (no conversions).
    std::optional<bool> asBoolean() const;
    std::optional<uint8_t> asByte() const;
    std::optional<int8_t> asSByte() const;
    std::optional<char16_t> asChar() const;
    std::optional<int16_t> asInt16() const;
    std::optional<uint16_t> asUInt16() const;
    std::optional<int32_t> asInt32() const;
    std::optional<uint32_t> asUInt32() const;
    std::optional<int64_t> asInt64() const;
    std::optional<uint64_t> asUInt64() const;
    std::optional<float> asSingle() const;
    std::optional<double> asDouble() const;
    std::optional<int64_t> asTimeSpan() const;
    std::optional<uint64_t> asDateTime() const;

    // Bitwise equality (NaN payloads and -0.0 compare by their bits).
    bool operator==(const NrbfValue& o) const = default;

    std::string Describe() const;

private:
    static NrbfValue Make(NrbfPrimitiveType type, uint64_t bits);
    std::optional<uint64_t> bitsIf(NrbfPrimitiveType t) const;

    Kind kind_ = Kind::Null;
    NrbfPrimitiveType type_ = NrbfPrimitiveType::None;
    uint64_t bits_ = 0;
    std::string text_;
};

}  // namespace sp
