// Building graphs in memory and writing them: the bytes match what .NET writes for the
// same graph, read back to the same values, and ill-typed documents are refused.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestUtil.h"

namespace sp {
namespace {

using P = NrbfPrimitiveType;
using T = NrbfMemberType;

// Builds object graphs in memory, writes them with NrbfWriter and checks either the bytes, the
// values read back or the error. Cls makes the shared class description that objects are added
// with; AddClass, AddArray and StringValue then register objects in the document, and references
// tie them together by id. A root id has to be set before writing. Document ids are only labels
// within one document, since the writer numbers objects afresh, so values read back are reached
// from the new root and not by the old ids.
std::shared_ptr<NrbfClass> Cls(std::string name, std::vector<NrbfMember> members, std::string lib = "TestLib") {
    auto c = std::make_shared<NrbfClass>();
    c->name = std::move(name);
    c->library = std::move(lib);
    c->members = std::move(members);
    return c;
}

TEST(NrbfWriter, ListBuiltByHandMatchesDotNetBytes) {
    NrbfDocument doc;
    // new List<int> { 10, 20 }: two Adds grow the backing array to 4 and bump _version twice.
    doc.setRootId(NrbfList::Add(doc, T::Primitive(P::Int32), {NrbfValue::Int32(10), NrbfValue::Int32(20)}, 4, 2));
    auto bytes = NrbfWriter::Write(doc);
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, test::ReadFixture("int_list_root.bin"));
}

TEST(NrbfWriter, RoundTripsEveryKindOfValue) {
    NrbfDocument doc;
    auto node = Cls("Node", {{"name", T::String()}, {"next", T::Class("Node", "TestLib")}, {"any", T::Object()}});
    // The payload is there to show that the bits pass through unchanged; code that replaced a NaN
    // with the standard one would lose the 0x1234 part.
    const float nan = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload
    std::vector<NrbfValue> prims = {
        NrbfValue::Boolean(true),
        NrbfValue::Byte(255),
        NrbfValue::SByte(-128),
        NrbfValue::Char(u'\u4e2d'),
        NrbfValue::Int16(-32768),
        NrbfValue::UInt16(65535),
        NrbfValue::Int32(-1),
        NrbfValue::UInt32(4294967295u),
        NrbfValue::Int64(std::numeric_limits<int64_t>::min()),
        NrbfValue::UInt64(~0ull),
        NrbfValue::Single(nan),
        NrbfValue::Single(-0.0f),
        NrbfValue::Double(5e-324),
        NrbfValue::TimeSpan(-1),
        NrbfValue::DateTime(0x8000000000000001ull),
        NrbfValue::Decimal("-0.0001"),
    };
    // In an Object array the primitives are boxed, so each one is written with its own type and
    // one array can cover all the kinds.
    int32_t objects = doc.AddArray(T::Object(), prims);
    // a and b refer to each other, but an id exists only once its object has been added. So a
    // starts with a null next, which is filled in after b exists.
    int32_t a = doc.AddClass(node, {doc.StringValue("a"), NrbfValue::Null(), NrbfValue::Reference(objects)});
    int32_t b = doc.AddClass(node, {doc.StringValue("\U0001F693 b"), NrbfValue::Reference(a), NrbfValue::Null()});
    doc.find(a)->members[1] = NrbfValue::Reference(b);  // a cycle
    // Chars with a surrogate pair, and nulls in runs of 1, 3 and 300.
    int32_t chars = doc.AddArray(T::Primitive(P::Char), {NrbfValue::Char(u'x'), NrbfValue::Char(0xD83D),
                                                         NrbfValue::Char(0xDE93), NrbfValue::Char(u'\u00e9')});
    // Default values are nulls. With strings at 1 and 5, the runs cover index 0, indexes 2 to 4
    // and indexes 6 to 304; the last is 299 long, more than a one-byte count can hold.
    std::vector<NrbfValue> strings(305);
    strings[1] = doc.StringValue("one");
    // Copies the reference, not the text, so both slots name one string object.
    strings[5] = strings[1];
    int32_t root = doc.AddArray(T::Object(), {NrbfValue::Reference(a), NrbfValue::Reference(chars),
                                              NrbfValue::Reference(doc.AddArray(T::String(), strings))});
    doc.setRootId(root);

    auto bytes = NrbfWriter::Write(doc);
    ASSERT_TRUE(bytes) << bytes.error();
    auto back = NrbfReader::Read(*bytes);
    ASSERT_TRUE(back) << back.error();
    // Writing what was read gives the same bytes again.
    auto again = NrbfWriter::Write(*back);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, *bytes);

    const NrbfObject& r = *back->root();
    const NrbfObject& ra = *back->find(r.elements[0].referenceId());
    const NrbfObject& rb = *back->find(ra.member("next")->referenceId());
    EXPECT_EQ(back->find(rb.member("name")->referenceId())->text, "\U0001F693 b");
    EXPECT_EQ(rb.member("next")->referenceId(), ra.id);
    const NrbfObject& rp = *back->find(ra.member("any")->referenceId());
    ASSERT_EQ(rp.elements.size(), prims.size());
    // Index 10 is the NaN, which never equals itself as a float, so this passes only because
    // NrbfValue equality does not rely on a plain float comparison.
    for (size_t i = 0; i < prims.size(); ++i) EXPECT_EQ(rp.elements[i], prims[i]) << i;
    const NrbfObject& rc = *back->find(r.elements[1].referenceId());
    ASSERT_EQ(rc.elements.size(), 4u);
    // D83D and DE93 together are U+1F693. Neither half can be encoded in UTF-8 alone, so the pair
    // is written as one four-byte sequence and split into two elements again on reading, which
    // keeps the length at 4.
    EXPECT_EQ(rc.elements[1].asChar(), char16_t(0xD83D));
    EXPECT_EQ(rc.elements[2].asChar(), char16_t(0xDE93));
    const NrbfObject& rs = *back->find(r.elements[2].referenceId());
    ASSERT_EQ(rs.elements.size(), 305u);
    EXPECT_EQ(rs.elements[5], rs.elements[1]);
    EXPECT_EQ(back->find(rs.elements[5].referenceId())->text, "one");
    for (size_t i : {0, 2, 3, 4, 6, 304}) EXPECT_TRUE(rs.elements[i].isNull()) << i;
}

// One document the writer must refuse: build fills an empty document, and expect is a part of the
// error message.
struct BadDoc {
    const char* what;
    std::function<void(NrbfDocument&)> build;
    const char* expect;
};

TEST(NrbfWriter, RefusesDocumentsThatDoNotFitTheirTypes) {
    // Makes a class C with a single member m of the given type, so a case differs only in that
    // type and the value put into it.
    auto one = [](T type) { return Cls("C", {{"m", type}}); };
    const std::vector<BadDoc> cases = {
        {"no root", [](NrbfDocument&) {}, "root object"},
        {"Int64 in an Int32 member",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::Primitive(P::Int32)), {NrbfValue::Int64(1)})); },
         "where Int32 is declared"},
        {"null in a primitive member",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::Primitive(P::Single)), {NrbfValue::Null()})); },
         "where Single is declared"},
        {"boxed primitive in a string member",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::String()), {NrbfValue::Int32(1)})); },
         "where String is declared"},
        {"dangling reference",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::String()), {NrbfValue::Reference(99)})); },
         "missing object 99"},
        {"string where Int32[] is declared",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::PrimitiveArray(P::Int32)), {d.StringValue("x")})); },
         "where Int32[] is declared"},
        {"Byte[] where Int32[] is declared",
         [&](NrbfDocument& d) {
             // The array is empty on purpose: with no element to object to, the refusal has to
             // come from the declared element type alone.
             int32_t a = d.AddArray(T::Primitive(P::Byte), {});
             d.setRootId(d.AddClass(one(T::PrimitiveArray(P::Int32)), {NrbfValue::Reference(a)}));
         },
         "where Int32[] is declared"},
        {"too few member values", [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::Primitive(P::Int32)), {})); },
         "0 values for 1"},
        {"class without a library",
         [&](NrbfDocument& d) { d.setRootId(d.AddClass(one(T::Class("X", "")), {NrbfValue::Null()})); },
         "has no library"},
        {"invalid UTF-8 string", [&](NrbfDocument& d) { d.setRootId(d.AddString("\xC0\x80")); }, "not valid UTF-8"},
        {"lone surrogate Char",
         [&](NrbfDocument& d) { d.setRootId(d.AddArray(T::Primitive(P::Char), {NrbfValue::Char(0xDC00)})); },
         "lone surrogate"},
        {"Int32 in a Char array",
         [&](NrbfDocument& d) { d.setRootId(d.AddArray(T::Primitive(P::Char), {NrbfValue::Int32(1)})); },
         "where Char is declared"},
    };
    for (const BadDoc& c : cases) {
        NrbfDocument doc;
        c.build(doc);
        // Adding objects does not check values against their declared types, so a graph may be
        // incomplete while it is being built. The checks happen here, when it is written.
        auto bytes = NrbfWriter::Write(doc);
        ASSERT_FALSE(bytes) << c.what;
        EXPECT_NE(bytes.error().find(c.expect), std::string::npos) << c.what << ": " << bytes.error();
    }
}

TEST(NrbfWriter, DocumentIdsAreRenumberedInStreamOrder) {
    NrbfDocument doc;
    NrbfObject s;
    s.id = -77;  // any non-zero id may come from a stream
    s.kind = NrbfObjectKind::String;
    s.text = "root";
    // Insert keeps the id the object already carries, unlike the Add functions, which hand one
    // out. That is why it can fail on a duplicate or on 0.
    ASSERT_TRUE(doc.Insert(s));
    EXPECT_FALSE(doc.Insert(s)) << "duplicate id";
    s.id = 0;
    EXPECT_FALSE(doc.Insert(s)) << "id 0";
    doc.setRootId(-77);
    auto bytes = NrbfWriter::Write(doc);
    ASSERT_TRUE(bytes) << bytes.error();
    // The document id -77 does not reach the stream: the string becomes object 1, and the root id
    // in the header is changed to match.
    EXPECT_EQ(*bytes, test::Bytes().header(1).u8(6).i32(1).str("root").end().data());
    auto back = NrbfReader::Read(*bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->rootId(), 1);
    EXPECT_EQ(back->root()->text, "root");
}

}  // namespace
}  // namespace sp
