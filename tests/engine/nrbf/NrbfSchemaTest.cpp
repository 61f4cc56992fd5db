// Shape checks: the exact class a caller expects, and typed lookups through references.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfSchema.h"
#include "tests/engine/nrbf/NrbfTestUtil.h"

namespace sp {
namespace {

using P = NrbfPrimitiveType;
using T = NrbfMemberType;

// Checks objects read from a fixture against the shape a caller expects, and looks values up
// through references with typed results. NodeSchema describes the fixture's Node class; the first
// test confirms that it matches and then alters one property at a time to see the matching error.
// The Resolve tests cover the outcomes a caller must tell apart: a value, a permitted null and an
// error that names the path it was given. The list test applies the same idea to element types and
// to a list whose stored size is wrong.
NrbfClassSchema NodeSchema() {
    NrbfClassSchema s;
    s.name = "Node";
    s.members = {{"name", T::String()}, {"next", T::Class("Node", "")}, {"payload", T::Object()}};
    return s;
}

TEST(NrbfSchema, ChecksNameLibraryMembersAndTypes) {
    auto doc = NrbfReader::Read(test::ReadFixture("containers.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const NrbfObject& nodes = *doc->find(doc->root()->member("nodes")->referenceId());
    const NrbfObject& head = *doc->find(nodes.elements[0].referenceId());
    // The unchanged schema has to pass first; otherwise the failures below could come from
    // something other than the one change each case makes. No library is set in it, and Check
    // accepts that as well as the exact name tried at the end.
    ASSERT_TRUE(NrbfSchema::Check(head, NodeSchema())) << NrbfSchema::Check(head, NodeSchema()).error();

    struct Case {
        // The label, an edit applied to a fresh copy of the schema, and a phrase the resulting
        // error must contain.
        const char* what;
        std::function<void(NrbfClassSchema&)> change;
        const char* expect;
    };
    // Members are compared by position, not looked up by name: swapping the first and last leaves
    // the same set of members, yet it is reported at member 0. In the count case the object has 3
    // members and the shortened schema 2, and the message gives both numbers.
    const std::vector<Case> cases = {
        {"class name", [](NrbfClassSchema& s) { s.name = "Nod"; }, "expected class Nod, found class Node"},
        {"library", [](NrbfClassSchema& s) { s.library = "Elsewhere"; }, "comes from library"},
        {"system flag", [](NrbfClassSchema& s) { s.system = true; }, "is not a system class"},
        {"member count", [](NrbfClassSchema& s) { s.members.pop_back(); }, "has 3 members, expected 2"},
        {"member name", [](NrbfClassSchema& s) { s.members[1].name = "prev"; }, "is \"next\", expected \"prev\""},
        {"member order", [](NrbfClassSchema& s) { std::swap(s.members[0], s.members[2]); }, "member 0"},
        {"member kind", [](NrbfClassSchema& s) { s.members[0].type = T::Object(); }, "Node.name is declared String"},
        {"member class", [](NrbfClassSchema& s) { s.members[1].type = T::Class("Other", ""); }, "Node.next"},
        {"member class library", [](NrbfClassSchema& s) { s.members[1].type = T::Class("Node", "Elsewhere"); },
         "Node.next"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, so the changes never add up.
        NrbfClassSchema s = NodeSchema();
        c.change(s);
        NrbfStatus st = NrbfSchema::Check(head, s);
        ASSERT_FALSE(st) << c.what;
        EXPECT_NE(st.error().find(c.expect), std::string::npos) << c.what << ": " << st.error();
    }
    // The exact library matches too.
    NrbfClassSchema exact = NodeSchema();
    exact.library = "NrbfSamples, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    EXPECT_TRUE(NrbfSchema::Check(head, exact));
    // A string is not a class.
    EXPECT_FALSE(NrbfSchema::Check(*doc->find(head.member("name")->referenceId()), NodeSchema()));
}

TEST(NrbfSchema, ResolvesThroughReferencesWithClearErrors) {
    auto doc = NrbfReader::Read(test::ReadFixture("containers.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const NrbfObject& c = *doc->root();

    auto ints = NrbfSchema::ResolveInt32Array(*doc, *c.member("ints"), "ints");
    ASSERT_TRUE(ints) << ints.error();
    // There are two layers here: the result says whether the lookup was valid, and the value
    // inside it may still be absent when the member is null. Callers need to check both before
    // using the array.
    EXPECT_EQ(ints->value().size(), 4u);
    auto notInts = NrbfSchema::ResolveInt32Array(*doc, *c.member("bytes"), "bytes");
    ASSERT_FALSE(notInts);
    EXPECT_NE(notInts.error().find("bytes is an array of Byte, expected Int32"), std::string::npos) << notInts.error();
    auto stringAsArray = NrbfSchema::ResolveInt32Array(*doc, *c.member("unicode"), "unicode");
    ASSERT_FALSE(stringAsArray);
    EXPECT_NE(stringAsArray.error().find("unicode is a string"), std::string::npos) << stringAsArray.error();

    auto nullObj = NrbfSchema::ResolveClass(*doc, *c.member("boxedNull"), NodeSchema(), "boxedNull");
    ASSERT_FALSE(nullObj);
    EXPECT_NE(nullObj.error().find("boxedNull is null"), std::string::npos);
    // The last argument permits null. The call then succeeds with a null pointer, so a true result
    // alone does not mean there is an object to dereference.
    auto nullOk = NrbfSchema::ResolveClass(*doc, *c.member("boxedNull"), NodeSchema(), "boxedNull", true);
    ASSERT_TRUE(nullOk);
    EXPECT_EQ(*nullOk, nullptr);
    auto primitive = NrbfSchema::ResolveClass(*doc, *c.member("boxedInt"), NodeSchema(), "boxedInt");
    ASSERT_FALSE(primitive);
    EXPECT_NE(primitive.error().find("boxedInt holds Int32 42"), std::string::npos) << primitive.error();
    // A List is a class as well, so the lookup gets as far as comparing names and fails there,
    // unlike the boxed int above, which is no object at all.
    auto wrongClass = NrbfSchema::ResolveClass(*doc, *c.member("cars"), NodeSchema(), "cars");
    ASSERT_FALSE(wrongClass);
    EXPECT_NE(wrongClass.error().find("cars: expected class Node"), std::string::npos) << wrongClass.error();

    auto text = NrbfSchema::ResolveString(*doc, *c.member("empty"), "empty");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->value(), "");
    // For strings, null is accepted without a flag and comes back as a success without a value,
    // which keeps it distinct from the empty string resolved just above.
    auto none = NrbfSchema::ResolveString(*doc, *c.member("boxedNull"), "boxedNull");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
}

TEST(NrbfSchema, ListItemsAreCheckedAgainstTheirElementType) {
    auto doc = NrbfReader::Read(test::ReadFixture("containers.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const NrbfValue& intList = *doc->root()->member("intList");
    // The element type is part of the list's class name, so a List of Int32 is refused when
    // strings are asked for, and the error shows the name that was expected.
    auto asStrings = NrbfList::Items(*doc, intList, T::String(), "intList");
    ASSERT_FALSE(asStrings);
    EXPECT_NE(asStrings.error().find("List`1[[System.String"), std::string::npos) << asStrings.error();

    // _size beyond the backing array is refused.
    NrbfDocument built;
    int32_t list = NrbfList::Add(built, T::Primitive(P::Int32), {NrbfValue::Int32(1)});
    // Member 1 of a list is _size. The backing array was built with one slot, so claiming two
    // items would make a reader of the list run past its end. The new value is still an Int32, so
    // the type is right and only the size check can object.
    built.find(list)->members[1] = NrbfValue::Int32(2);
    auto bad = NrbfList::Items(built, NrbfValue::Reference(list), T::Primitive(P::Int32), "list");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("_size 2 does not fit its 1 slots"), std::string::npos) << bad.error();

    EXPECT_EQ(NrbfList::TypeName(T::Class("CarData", "Lib, Version=1.0.0.0")),
              "System.Collections.Generic.List`1[[CarData, Lib, Version=1.0.0.0]]");
}

}  // namespace
}  // namespace sp
