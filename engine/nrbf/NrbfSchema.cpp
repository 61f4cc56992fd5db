/*
 * Compares objects taken from a document with the shapes a caller expects. TypeMatches compares
 * two declared types, Check applies it to a whole class, and the Resolve functions look up the
 * object behind a value before testing it. ResolveInt32Array goes one step further and unpacks the
 * elements, relying on ResolveArray for the type test. No state is kept between calls, and a
 * mismatch stops at the first difference with a message.
 */
#include "engine/nrbf/NrbfSchema.h"

namespace sp {

// The arguments are not interchangeable: an empty library acts as a wildcard in `expected` but not
// in `actual`. Swapping them would refuse types that should match.
bool NrbfSchema::TypeMatches(const NrbfMemberType& expected, const NrbfMemberType& actual) {
    if (expected.binaryType != actual.binaryType) return false;
    switch (expected.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: return expected.primitive == actual.primitive;
        case NrbfBinaryType::SystemClass: return expected.className == actual.className;
        case NrbfBinaryType::Class:
            return expected.className == actual.className &&
                   (expected.library.empty() || expected.library == actual.library);
        // String, Object, ObjectArray and StringArray carry no further detail, so equal kinds are
        // enough.
        default: return true;
    }
}

// Runs from identity to layout: kind, name, system flag, library, member count, then members by
// position. Later steps depend on earlier ones, so keep the order. After success,
// object.members[i] holds the value for schema.members[i], and callers may index by schema
// position.
NrbfStatus NrbfSchema::Check(const NrbfObject& object, const NrbfClassSchema& schema) {
    if (!object.isClass() || !object.cls)
        return NrbfStatus::Fail("expected class " + schema.name + ", found a " + object.Describe());
    const NrbfClass& c = *object.cls;
    if (c.name != schema.name) return NrbfStatus::Fail("expected class " + schema.name + ", found class " + c.name);
    // Tested apart from the library, so a schema with an empty library and `system` left false
    // still refuses a system class.
    if (schema.system != c.isSystem())
        return NrbfStatus::Fail("class " + c.name + (c.isSystem() ? " is a system class" : " is not a system class"));
    if (!schema.library.empty() && c.library != schema.library)
        return NrbfStatus::Fail("class " + c.name + " comes from library \"" + c.library + "\", expected \"" +
                                schema.library + "\"");
    // The loop below indexes both lists with one counter, so the sizes must agree first.
    if (c.members.size() != schema.members.size())
        return NrbfStatus::Fail("class " + c.name + " has " + std::to_string(c.members.size()) + " members, expected " +
                                std::to_string(schema.members.size()));
    for (size_t i = 0; i < c.members.size(); ++i) {
        const NrbfMember& want = schema.members[i];
        const NrbfMember& got = c.members[i];
        // Names are compared by position. The same members in another order fail here at the first
        // one that differs.
        if (got.name != want.name)
            return NrbfStatus::Fail("class " + c.name + " member " + std::to_string(i) + " is \"" + got.name +
                                    "\", expected \"" + want.name + "\"");
        if (!TypeMatches(want.type, got.type))
            return NrbfStatus::Fail(c.name + "." + got.name + " is declared " + got.type.Describe() + ", expected " +
                                    want.type.Describe());
    }
    // The class layout and the object's values are separate lists; this ties their lengths
    // together.
    if (object.members.size() != c.members.size())
        return NrbfStatus::Fail("class " + c.name + " object has the wrong number of values");
    return {};
}

NrbfResult<const NrbfObject*> NrbfSchema::ResolveClass(const NrbfDocument& doc, const NrbfValue& value,
                                                       const NrbfClassSchema& schema, const std::string& what,
                                                       bool allowNull) {
    auto o = doc.Resolve(value, what, allowNull);
    // Passes both a failed lookup and a permitted null straight back. Past this line `**o` can be
    // dereferenced.
    if (!o || !*o) return o;
    NrbfStatus s = Check(**o, schema);
    if (!s) return NrbfResult<const NrbfObject*>::Fail(what + ": " + s.error());
    return o;
}

NrbfResult<const NrbfObject*> NrbfSchema::ResolveArray(const NrbfDocument& doc, const NrbfValue& value,
                                                       const NrbfMemberType& elementType, const std::string& what,
                                                       bool allowNull) {
    auto o = doc.Resolve(value, what, allowNull);
    if (!o || !*o) return o;
    const NrbfObject& a = **o;
    if (!a.isArray())
        return NrbfResult<const NrbfObject*>::Fail(what + " is a " + a.Describe() + ", expected an array of " +
                                                   elementType.Describe());
    // Compares the declared element type and leaves the elements themselves unread.
    if (!TypeMatches(elementType, a.elementType))
        return NrbfResult<const NrbfObject*>::Fail(what + " is an array of " + a.elementType.Describe() +
                                                   ", expected " + elementType.Describe());
    return o;
}

NrbfResult<std::optional<std::string>> NrbfSchema::ResolveString(const NrbfDocument& doc, const NrbfValue& value,
                                                                 const std::string& what) {
    using R = NrbfResult<std::optional<std::string>>;
    auto o = doc.Resolve(value, what, true);
    if (!o) return R::Fail(o.error());
    // A null string is a success holding an empty optional, which keeps it distinct from a string
    // of length zero.
    if (!*o) return std::optional<std::string>{};
    if (!(*o)->isString()) return R::Fail(what + " is a " + (*o)->Describe() + ", expected a string");
    return std::optional<std::string>((*o)->text);
}

NrbfResult<std::optional<std::vector<int32_t>>> NrbfSchema::ResolveInt32Array(const NrbfDocument& doc,
                                                                              const NrbfValue& value,
                                                                              const std::string& what) {
    using R = NrbfResult<std::optional<std::vector<int32_t>>>;
    auto a = ResolveArray(doc, value, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), what, true);
    if (!a) return R::Fail(a.error());
    if (!*a) return std::optional<std::vector<int32_t>>{};
    std::vector<int32_t> out;
    out.reserve((*a)->elements.size());
    for (const NrbfValue& v : (*a)->elements) {
        // asInt32 gives nothing for a null, a reference or another primitive kind. One such
        // element fails the whole call, so callers don't receive a partial list.
        auto i = v.asInt32();
        if (!i) return R::Fail(what + " holds " + v.Describe());
        out.push_back(*i);
    }
    return std::optional<std::vector<int32_t>>(std::move(out));
}

}  // namespace sp
