// Reading streams written by .NET's BinaryFormatter (fixtures in data/, see tests/README.md)
// and refusing malformed ones with a clear error.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestUtil.h"

namespace sp {
namespace {

using test::Bytes;
using test::ReadFixture;

// Feeds NRBF streams to NrbfReader::Read and compares the resulting object graph with known values
// or the resulting error with an expected phrase. The accepted streams come from fixtures or are
// built byte by byte with Bytes; the malformed ones are built the same way or made by damaging a
// good fixture. A value that refers to another object holds just its id, so the tests follow it
// through Deref, which looks the id up in the document it came from. The tests share no state, and
// they assert that a read succeeded before touching the root.
const NrbfObject& Deref(const NrbfDocument& doc, const NrbfValue& v) {
    const NrbfObject* o = doc.find(v.referenceId());
    EXPECT_NE(o, nullptr);
    // EXPECT_NE records the failure but does not stop the test, so something must still be
    // returned. The empty object is static because the function returns a reference, which would
    // dangle if it named a local.
    static const NrbfObject none;
    return o ? *o : none;
}

TEST(NrbfReader, ReadsEveryPrimitiveKind) {
    auto doc = NrbfReader::Read(ReadFixture("primitives.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const NrbfObject& o = *doc->root();
    ASSERT_TRUE(o.isClass());
    EXPECT_EQ(o.cls->name, "AllPrimitives");
    EXPECT_EQ(o.cls->library, "NrbfSamples, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(o.member("b")->asBoolean(), true);
    EXPECT_EQ(o.member("u8")->asByte(), 200);
    EXPECT_EQ(o.member("s8")->asSByte(), -100);
    // Chars are stored as UTF-8, so their width varies: this one takes two bytes and U+20AC in c3
    // takes three. A decoder that assumed a fixed width would also misplace the members that
    // follow.
    EXPECT_EQ(o.member("c")->asChar(), u'\u00e9');
    EXPECT_EQ(o.member("c3")->asChar(), u'\u20ac');
    EXPECT_EQ(o.member("s16")->asInt16(), -12345);
    EXPECT_EQ(o.member("u16")->asUInt16(), 54321);
    EXPECT_EQ(o.member("s32")->asInt32(), -2000000000);
    EXPECT_EQ(o.member("u32")->asUInt32(), 4000000000u);
    EXPECT_EQ(o.member("s64")->asInt64(), -9000000000000000000LL);
    EXPECT_EQ(o.member("u64")->asUInt64(), 18000000000000000000ULL);
    // Comparing the bit patterns demands the exact stored value. A plain float comparison would
    // let -0.0 pass for 0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(*o.member("f32")->asSingle()), std::bit_cast<uint32_t>(17.8f));
    EXPECT_EQ(o.member("f64")->asDouble(), -0.1);
    // A Decimal travels as text in the stream and is kept as text here, so its digits are compared
    // without any rounding through a binary floating-point type.
    EXPECT_EQ(o.member("dec")->decimalText(), "12345.678");
    // Ticks are 100 ns units: 937840050000 of them are 93784.005 seconds, which is 1 day, 2 hours,
    // 3 minutes and 4.005 seconds.
    EXPECT_EQ(o.member("span")->asTimeSpan(), 937840050000LL);
    // 2020-02-29 12:34:56 UTC: ticks with the UTC kind in the top bits.
    EXPECT_EQ(o.member("when")->asDateTime(), 0x48d7bd13c8605800ULL);
    // Strings are objects with ids of their own, so the member holds a reference and the text is
    // found one step further. A null member, like the one checked next, has nothing to look up.
    EXPECT_EQ(Deref(*doc, *o.member("text")).text, "plain");
    EXPECT_TRUE(o.member("nothing")->isNull());
    // Accessors answer only for their own kind.
    EXPECT_FALSE(o.member("s32")->asInt64());
    EXPECT_FALSE(o.member("f32")->asDouble());
}

TEST(NrbfReader, ReadsArraysListsSharedObjectsAndCycles) {
    auto doc = NrbfReader::Read(ReadFixture("containers.bin"));
    ASSERT_TRUE(doc) << doc.error();
    const NrbfObject& c = *doc->root();
    ASSERT_EQ(c.cls->name, "Containers");

    const NrbfObject& ints = Deref(*doc, *c.member("ints"));
    ASSERT_EQ(ints.elements.size(), 4u);
    EXPECT_EQ(ints.elements[2].asInt32(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
    // literal would give a wider type than the Int32 being compared.
    EXPECT_EQ(ints.elements[3].asInt32(), -2147483647 - 1);
    EXPECT_EQ(Deref(*doc, *c.member("bytes")).elements[4].asByte(), 255);

    // string[]: a run of two nulls, a string used twice, and "" shared with another member.
    const NrbfObject& strings = Deref(*doc, *c.member("strings"));
    ASSERT_EQ(strings.elements.size(), 6u);
    EXPECT_TRUE(strings.elements[1].isNull() && strings.elements[2].isNull());
    // These compare the references, not the text. Equality means both slots name the same object,
    // so sharing survived the read; two separate strings with equal text would have different ids.
    EXPECT_EQ(strings.elements[3], strings.elements[4]);
    EXPECT_EQ(Deref(*doc, strings.elements[3]).text, "shared");
    EXPECT_EQ(strings.elements[5], *c.member("empty"));

    // object[]: a boxed int, a string, an object, a run of 296 nulls and a boxed short.
    const NrbfObject& objects = Deref(*doc, *c.member("objects"));
    // One int, one string, one object, 296 nulls and one short make 300. The nulls fill indexes 3
    // to 298, so checking both ends and then the short at 299 catches a run that is expanded one
    // too short or too long. At 296 the run is also too long for a one-byte count.
    ASSERT_EQ(objects.elements.size(), 300u);
    EXPECT_EQ(objects.elements[0].asInt32(), 7);
    EXPECT_EQ(Deref(*doc, objects.elements[1]).text, "seven");
    EXPECT_TRUE(objects.elements[3].isNull() && objects.elements[298].isNull());
    EXPECT_EQ(objects.elements[299].asInt16(), -3);

    // head.next = tail, tail.next = head.
    const NrbfObject& head = Deref(*doc, objects.elements[2]);
    const NrbfObject& tail = Deref(*doc, *head.member("next"));
    EXPECT_EQ(Deref(*doc, *tail.member("name")).text, "tail");
    // The cycle is checked by id: tail points back at the object head was read into, not at a
    // second copy of it.
    EXPECT_EQ(tail.member("next")->referenceId(), head.id);
    EXPECT_EQ(tail.member("payload")->asDouble(), 2.5);
    // The payload is the same string object that strings[3] and strings[4] refer to, so sharing
    // also holds between a class member and an array element.
    EXPECT_EQ(*head.member("payload"), strings.elements[3]);

    // int[][] is a jagged array of Int32 arrays.
    const NrbfObject& jagged = Deref(*doc, *c.member("jagged"));
    // The outer array's element type is itself an array type, so its slots hold references to
    // separate Int32 arrays. That lets a slot be null, as in slot 1, or refer to an array of
    // length zero, as in slot 2, and the two must stay distinct.
    EXPECT_EQ(jagged.elementType, NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32));
    EXPECT_TRUE(jagged.elements[1].isNull());
    EXPECT_EQ(Deref(*doc, jagged.elements[2]).elements.size(), 0u);

    // Lists.
    auto intList =
        NrbfList::Items(*doc, *c.member("intList"), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), "intList");
    ASSERT_TRUE(intList) << intList.error();
    std::vector<int32_t> got;
    for (const NrbfValue& v : *intList) got.push_back(*v.asInt32());
    // The whole vector is compared, so an unused slot of the list's backing array would show up
    // here as an extra entry.
    EXPECT_EQ(got, (std::vector<int32_t>{3, 1, 4, 1, 5}));
    auto stringList = NrbfList::Items(*doc, *c.member("stringList"), NrbfMemberType::String(), "stringList");
    ASSERT_TRUE(stringList) << stringList.error();
    ASSERT_EQ(stringList->size(), 3u);
    EXPECT_TRUE((*stringList)[1].isNull());
    const std::string carLib = "SkidPatrol, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // A generic list carries its element class and that class's full assembly name inside its own
    // type name, so carLib has to match the fixture to the letter, version and key token included.
    auto cars = NrbfList::Items(*doc, *c.member("cars"), NrbfMemberType::Class("CarData", carLib), "cars");
    ASSERT_TRUE(cars) << cars.error();
    ASSERT_EQ(cars->size(), 2u);
    // Two hops: the list item refers to a CarData object, whose carName member in turn refers to a
    // string object.
    EXPECT_EQ(Deref(*doc, *Deref(*doc, (*cars)[1]).member("carName")).text, "Car2");

    // A length of 20000 needs a three-byte prefix, seven bits to a byte with the low bits first:
    // A0 9C 01 is 32 + 28 * 128 + 1 * 16384.
    EXPECT_EQ(Deref(*doc, *c.member("longText")).text, std::string(20000, 'L'));
    EXPECT_EQ(Deref(*doc, *c.member("unicode")).text, "Chapitre \u00e9t\u00e9 \u2014 \U0001F693 \u4e2d\u6587");
    // A boxed primitive sits directly in the object-typed member, so it is read without Deref,
    // while the boxed string on the next line is a reference.
    EXPECT_EQ(c.member("boxedInt")->asInt32(), 42);
    EXPECT_EQ(Deref(*doc, *c.member("boxedString")).text, "boxed");
    EXPECT_TRUE(c.member("boxedNull")->isNull());
}

TEST(NrbfReader, ReadsRootsThatAreNotClasses) {
    auto s = NrbfReader::Read(ReadFixture("string_root.bin"));
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->root()->text, "just a string");

    auto nulls = NrbfReader::Read(ReadFixture("many_nulls.bin"));
    ASSERT_TRUE(nulls) << nulls.error();
    const NrbfObject& a = *nulls->root();
    ASSERT_EQ(a.elements.size(), 1000u);
    // Slot 500 is the one non-null entry, leaving 500 nulls before it and 499 after it. ASSERT
    // stops at the first wrong index instead of reporting up to a thousand of them.
    for (size_t i = 0; i < a.elements.size(); ++i) ASSERT_EQ(a.elements[i].isNull(), i != 500) << i;
}

// Our writer lays a graph out exactly as .NET does, so every .NET file survives a read and
// a write unchanged, byte for byte.
TEST(NrbfReader, EveryFixtureRewritesToTheSameBytes) {
    for (const char* name : {"primitives.bin", "containers.bin", "many_nulls.bin", "string_root.bin",
                             "int_list_root.bin", "gamedata_default.bin", "gamedata_unusual.bin"}) {
        std::vector<uint8_t> bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        auto doc = NrbfReader::Read(bytes);
        ASSERT_TRUE(doc) << name << ": " << doc.error();
        auto again = NrbfWriter::Write(*doc);
        ASSERT_TRUE(again) << name << ": " << again.error();
        // Comparing with the original file is stricter than writing, reading and writing again: a
        // detail that the reader drops and the writer never emits would go unnoticed there, but it
        // changes the bytes here.
        EXPECT_EQ(*again, bytes) << name;
    }
}

// A one-class stream: class "C" in library 2 with one member of the given type and the
// given value bytes.
Bytes OneMember(uint8_t binaryType, std::initializer_list<uint8_t> info, std::initializer_list<uint8_t> value) {
    Bytes b;
    // In order: the header with root id 1, library 2, then a class record (5) with object id 1,
    // name, member count, member name, type byte, the extra type info if that type has any,
    // library id and value. MessageEnd is left to the caller, so that more records can be appended
    // first, as the Double[] case does.
    b.header(1).library(2).u8(5).i32(1).str("C").i32(1).str("m").u8(binaryType).raw(info).i32(2).raw(value);
    return b;
}

// One refused stream. The what text labels the case in failure messages, and expect is searched
// for as a substring, so the message may carry more detail around it.
struct BadStream {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expect;  // part of the error message
};

TEST(NrbfReader, RefusesMalformedStreams) {
    const std::vector<uint8_t> good = ReadFixture("gamedata_default.bin");
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    // Takes the stream by value, so good stays intact for the other cases. The offset 0x11 used
    // below is 17, the size of the header (a type byte and four 32-bit fields), so the byte
    // replaced is the type of the first record after it.
    auto with = [&](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);

    // Most cases break one rule in an otherwise complete stream, so that no earlier check refuses
    // it with another message. For example, FF FF FF FF 0F decodes to 2^32 - 1, beyond the 2^31
    // bound, and FF 7F promises 16383 bytes where one letter follows. In the Double[] case, member
    // m is declared Int32[] and refers to object 3, which comes later as an array of type code 6;
    // the mismatch cannot be seen until that target has been read.
    const std::vector<BadStream> cases = {
        {"empty", {}, "stream ends"},
        {"no header", Bytes().u8(11), "no serialization header"},
        {"version 2", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "version"},
        {"root id 0", Bytes().header(0).end(), "root id 0"},
        {"no MessageEnd", cut(good.size() - 1), "stream ends"},
        {"truncated in a string", cut(0x20), "stream ends"},
        {"bytes after the end", trailing, "after MessageEnd"},
        {"root missing", Bytes().header(7).u8(6).i32(1).str("x").end(), "root object 7 is missing"},
        {"method call record", Bytes().header().u8(21).end(), "MethodCall"},
        {"untyped class record", Bytes().header().u8(3).i32(1).str("C").i32(0).end(), "ClassWithMembers"},
        {"null at top level", Bytes().header().u8(10).end(), "not allowed here"},
        {"unknown record type", Bytes().header().u8(99).end(), "not allowed here"},
        {"six-byte length prefix", Bytes().header().u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).end(),
         "length prefix"},
        {"length prefix over 2^31", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).end(),
         "length prefix"},
        {"string longer than the stream", Bytes().header().u8(6).i32(1).raw({0xFF, 0x7F}).raw({'a'}).end(),
         "stream ends"},
        {"overlong UTF-8", Bytes().header().u8(6).i32(1).raw({2, 0xC0, 0x80}).end(), "UTF-8"},
        {"UTF-8 surrogate", Bytes().header().u8(6).i32(1).raw({3, 0xED, 0xA0, 0x80}).end(), "UTF-8"},
        {"duplicate object id", Bytes().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end(),
         "duplicate object id"},
        {"object id 0", Bytes().header().u8(6).i32(0).str("a").end(), "object id 0"},
        {"duplicate library id", Bytes().header().library(2).library(2).end(), "duplicate library"},
        {"undeclared library", Bytes().header().u8(5).i32(1).str("C").i32(0).i32(9).end(), "undeclared library"},
        {"ClassWithId without metadata", Bytes().header().u8(1).i32(1).i32(5).end(), "undefined class record"},
        {"negative member count", Bytes().header().library(2).u8(5).i32(1).str("C").i32(-1).end(), "member count"},
        {"member count beyond the stream", Bytes().header().library(2).u8(5).i32(1).str("C").i32(100000).end(),
         "member count"},
        {"duplicate member name",
         Bytes()
             .header()
             .library(2)
             .u8(5)
             .i32(1)
             .str("C")
             .i32(2)
             .str("m")
             .str("m")
             .raw({0, 0, 8, 8})
             .i32(2)
             .raw({0, 0, 0, 0, 0, 0, 0, 0})
             .end(),
         "duplicate member"},
        {"member type 8", OneMember(8, {}, {}).end(), "invalid member type"},
        {"primitive type code 4", OneMember(0, {4}, {0}).end(), "primitive type code 4"},
        {"primitive type code Null", OneMember(0, {17}, {}).end(), "primitive type code 17"},
        {"primitive type code String", OneMember(0, {18}, {}).end(), "primitive type code 18"},
        {"Boolean byte 2", OneMember(0, {1}, {2}).end(), "Boolean byte"},
        {"Char that is not UTF-8", OneMember(0, {3}, {0xFF}).end(), "Char"},
        {"Char outside the BMP", OneMember(0, {3}, {0xF0, 0x9F, 0x9A, 0x93}).end(), "Char"},
        {"malformed Decimal", OneMember(0, {5}, {3, '1', 'e', '5'}).end(), "Decimal"},
        {"dangling reference", OneMember(1, {}, {9, 42, 0, 0, 0}).end(), "missing object 42"},
        {"reference to id 0", OneMember(1, {}, {9, 0, 0, 0, 0}).end(), "id 0"},
        {"reference of the wrong kind", OneMember(7, {8}, {9, 1, 0, 0, 0}).end(), "where Int32[] is declared"},
        {"inline string where Int32[] is declared", OneMember(7, {8}, {6, 3, 0, 0, 0, 1, 'x'}).end(),
         "where Int32[] is declared"},
        {"Int32[] reference to a Double[]", OneMember(7, {8}, {9, 3, 0, 0, 0}).u8(15).i32(3).i32(0).u8(6).end(),
         "where Int32[] is declared"},
        {"boxed primitive where a string is declared", OneMember(1, {}, {8, 8, 1, 0, 0, 0}).end(), "boxed primitive"},
        {"null run outside an array", OneMember(1, {}, {13, 2}).end(), "outside an array"},
        {"null run past the array end", Bytes().header().u8(16).i32(1).i32(3).u8(13).u8(4).end(), "overruns"},
        {"empty null run", Bytes().header().u8(16).i32(1).i32(3).u8(13).u8(0).end(), "empty null run"},
        {"negative array length", Bytes().header().u8(15).i32(1).i32(-1).u8(8).end(), "negative array length"},
        {"primitive array beyond the stream", Bytes().header().u8(15).i32(1).i32(1 << 30).u8(8).end(), "overruns"},
        {"two-dimensional array", Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(1).end(),
         "multi-dimensional"},
        {"array of rank 2", Bytes().header().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1).u8(1).end(), "rank 2"},
        {"Char array with half a surrogate pair",
         Bytes().header().u8(15).i32(1).i32(1).u8(3).raw({0xF0, 0x9F, 0x9A, 0x93}).end(), "surrogate pair"},
        {"record type 0 after the header", with(good, 0x11, 0x00), "not allowed here"},
    };
    for (const BadStream& c : cases) {
        auto doc = NrbfReader::Read(c.bytes);
        // An accepted stream ends the test here, because the checks below read error(), which
        // needs a failed result. A wrong message is only an EXPECT, so the remaining cases still
        // run.
        ASSERT_FALSE(doc) << c.what;
        EXPECT_NE(doc.error().find("NRBF: "), std::string::npos) << c.what << ": " << doc.error();
        EXPECT_NE(doc.error().find(c.expect), std::string::npos) << c.what << ": " << doc.error();
    }
}

TEST(NrbfReader, LimitsBoundSizeElementsAndNesting) {
    NrbfReadLimits small;
    small.maxInputBytes = 100;
    auto big = NrbfReader::Read(ReadFixture("gamedata_default.bin"), small);
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().find("exceeds the limit"), std::string::npos) << big.error();

    // A few bytes claiming two billion null elements must not allocate them.
    Bytes nulls;
    // The null run is exactly as long as the array, so the stream is consistent and the refusal
    // has to come from the element limit. A primitive array's length can be checked against the
    // bytes that remain, but a null run stands for any number of elements in five bytes.
    nulls.header().u8(16).i32(1).i32(2000000000).u8(14).i32(2000000000).end();
    auto many = NrbfReader::Read(nulls);
    ASSERT_FALSE(many);
    EXPECT_NE(many.error().find("too many elements"), std::string::npos) << many.error();

    // object[] holding an object[] holding ... written inline, deeper than allowed.
    Bytes deep;
    deep.header();
    // Has to stay above the default maxDepth and below the 200 set further down; a change to that
    // default may mean changing this number too.
    const int levels = 100;
    // Each turn writes an object array of length 1 with id i and leaves its only slot open, so the
    // next array becomes that slot's value. The null after the loop fills the innermost one.
    for (int i = 1; i <= levels; ++i) deep.u8(16).i32(i).i32(1);
    deep.u8(10);
    deep.end();
    auto nested = NrbfReader::Read(deep);
    ASSERT_FALSE(nested);
    EXPECT_NE(nested.error().find("nested too deeply"), std::string::npos) << nested.error();
    NrbfReadLimits deeper;
    deeper.maxDepth = 200;
    // Accepting the same bytes under a higher limit shows that the stream is well formed, so the
    // refusal above was about depth alone.
    EXPECT_TRUE(NrbfReader::Read(deep, deeper)) << "the same stream within the limit";

    NrbfReadLimits fewObjects;
    fewObjects.maxObjects = 3;
    auto objects = NrbfReader::Read(ReadFixture("gamedata_default.bin"), fewObjects);
    ASSERT_FALSE(objects);
    EXPECT_NE(objects.error().find("too many objects"), std::string::npos) << objects.error();
}

TEST(NrbfReader, AcceptsWellFormedHandWrittenForms) {
    // Inline class record as a member value, a library declared just before it, a
    // BinaryArray of primitives, and a reference back to the root (a cycle).
    Bytes b;
    b.header(1).library(2).u8(5).i32(1).str("Outer").i32(3).str("inner").str("nums").str("self");
    // The three type bytes come first, then their details in the same order: class Inner of
    // library 2 for inner, primitive code 8 (Int32) for nums, and class Outer of library 2 for
    // self. The last i32(2) is Outer's own library id; the member values start right after it.
    b.raw({4, 7, 4}).str("Inner").i32(2).u8(8).str("Outer").i32(2).i32(2);
    // The value of inner. Library 3 is declared between Outer's type list and the class record
    // that uses it, so the reader has to accept a library record where a member value is due. The
    // class comes from library 3 although the member was declared with library 2, and the object
    // keeps the library of its own record.
    b.library(3, "Other").u8(5).i32(5).str("Inner").i32(1).str("v").u8(0).u8(9).i32(3).raw({1, 0, 0, 0, 0, 0, 0, 0});
    // The value of nums: array id 6, single-dimensional, rank 1, length 2, element type primitive
    // with code 8, then the two elements without any per-element record type.
    b.u8(7).i32(6).u8(0).i32(1).i32(2).u8(0).u8(8).i32(10).i32(-20);
    // The value of self refers to object 1, which is still being read at this point, so a
    // reference must not require its target to be complete.
    b.u8(9).i32(1);
    b.end();
    auto doc = NrbfReader::Read(b);
    ASSERT_TRUE(doc) << doc.error();
    const NrbfObject& outer = *doc->root();
    const NrbfObject& inner = Deref(*doc, *outer.member("inner"));
    EXPECT_EQ(inner.cls->library, "Other");
    EXPECT_EQ(inner.member("v")->asInt64(), 1);
    const NrbfObject& nums = Deref(*doc, *outer.member("nums"));
    EXPECT_EQ(nums.elements[1].asInt32(), -20);
    EXPECT_EQ(outer.member("self")->referenceId(), outer.id);
}

}  // namespace
}  // namespace sp
