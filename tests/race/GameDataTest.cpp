// The race save record: its first-start values, its mapping to the .NET object-graph
// format (byte-identical with what .NET writes for the same record) and to JSON.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "engine/math/Random.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "race/GameDataFile.h"
#include "tests/engine/nrbf/NrbfMutator.h"
#include "tests/race/GameDataTestUtil.h"

namespace sp {
namespace {

using test::FixedDefault;
using test::FixturePath;
using test::ReadBytes;
using test::Unusual;

// Pins down the race save record and its two written forms. The first tests fix the start values
// and the colour parsing. The NRBF tests compare ToNrbf with fixture bytes, then edit a parsed
// fixture through Altered, or mutate raw bytes, and feed the result to FromNrbf, which must refuse
// a wrong shape with a message that names the place. The JSON tests do the same for ToJson and
// FromJson, including exact floats and defaults for absent fields. Floats are compared through
// their bit patterns where plain equality would be too weak.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(GameData, FirstStartRecord) {
    // A fixed seed makes the ten colour draws repeatable, so the check that they vary cannot fail
    // by chance on some runs.
    Random::InitState(1234);
    GameData g;
    EXPECT_EQ(g.balance, 500);
    EXPECT_EQ(g.gems, 50);
    EXPECT_EQ(g.maxBalance, 9999999);
    EXPECT_EQ(g.playerXp, 0);
    EXPECT_EQ(g.chaptersUnlocked, 1);
    EXPECT_EQ(g.unlockedCars, 1);
    EXPECT_EQ(g.selectedCar, 0);
    EXPECT_EQ(g.selectedChapter, 0);
    ASSERT_EQ(g.chapters.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.chapters[i].chapterName, "Chapter0" + std::to_string(i + 1));
        EXPECT_EQ(g.chapters[i].unlocked, i == 0);
        EXPECT_FALSE(g.chapters[i].completed);
        EXPECT_EQ(g.chapters[i].completeLevels, (std::vector<int32_t>{0, 0, 0}));
    }
    EXPECT_EQ(g.bonnetStickers, std::vector<int32_t>(9, 0));
    EXPECT_EQ(g.sideStickers, std::vector<int32_t>(6, 0));
    EXPECT_EQ(g.rims, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    struct Row {
        const char* name;
        bool owned;
        float accel, speed, handling;
        int32_t price;
    };
    const Row roster[] = {
        {"Car1", true, 15, 90, 2.5f, 0},       {"Car2", false, 16, 70, 2.3f, 500},
        {"Car3", false, 17, 70, 2.5f, 1500},   {"Car4", false, 17.8f, 90, 3, 3000},
        {"Car5", false, 18, 90, 3, 7000},      {"Car6", false, 18, 80, 3, 9000},
        {"Car7", false, 20, 100, 3, 11000},    {"Car8", false, 24, 120, 3, 17000},
        {"Car9", false, 26, 140, 3.2f, 19000}, {"Car10", false, 25, 160, 3.5f, 25000},
    };
    ASSERT_EQ(g.carData.size(), 10u);
    bool colourVaries = false;
    for (size_t i = 0; i < 10; ++i) {
        const CarData& c = g.carData[i];
        SCOPED_TRACE(roster[i].name);
        EXPECT_EQ(c.carID, int32_t(i));
        EXPECT_EQ(c.carName, roster[i].name);
        EXPECT_EQ(c.unlocked, roster[i].owned);
        EXPECT_EQ(c.bought, roster[i].owned);
        // The exact bits are required because the float goes into the save as it is; a value that
        // is merely close would change the file.
        EXPECT_EQ(Bits(c.carAccel), Bits(roster[i].accel));
        EXPECT_EQ(Bits(c.carSpeed), Bits(roster[i].speed));
        EXPECT_EQ(Bits(c.handelling), Bits(roster[i].handling));
        EXPECT_EQ(c.price, roster[i].price);
        EXPECT_EQ(c.bonnetSticker, -1);
        EXPECT_EQ(c.sideSticker, -1);
        EXPECT_EQ(c.wheelRim, 0);
        EXPECT_EQ(c.nos, 2.0f);
        EXPECT_EQ(c.SpeedUpgradeCount, 1);
        EXPECT_EQ(c.AccelUpgradeCount, 1);
        EXPECT_EQ(c.HandllingUpgradeCount, 1);
        EXPECT_EQ(c.speedTuningValue + c.accelTuningValue + c.handellingTunngValue + c.nosTuneValue, 0);
        EXPECT_GE(c.color, 0);
        EXPECT_LE(c.color, 4);
        // One car that differs from the first is enough to show that colours are drawn per car.
        colourVaries |= c.color != g.carData[0].color;
    }
    EXPECT_TRUE(colourVaries) << "ten cars all drew the same colour";
    // The constructor's colour argument is not kept.
    Random::InitState(7);
    // Range leaves out its upper bound, so this is 0 to 4.
    int drawn = Random::Range(0, 5);
    // The same seed again replays the same draw. The constructor must therefore give this colour;
    // the 99 passed to it lies outside the range and would stand out if it were kept.
    Random::InitState(7);
    EXPECT_EQ(CarData(0, 99, 0, "X", false, false, 1, 1, 1).color, drawn);
}

TEST(GameData, HexToColor) {
    Color c = CarData::HexToColor("FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The middle pair "80" is 128, so green is 128 / 255, about 0.502, and not exactly one half.
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(CarData::HexToColor("0a0B0c").b, 12 / 255.0f);
    // Empty, too short, with a leading #, with a letter that is not a hex digit, and one digit too
    // long. All give opaque black instead of an error.
    for (const char* bad : {"", "FFF", "#FF8000", "GG0000", "FF80001"}) {
        Color b = CarData::HexToColor(bad);
        EXPECT_EQ(b.r + b.g + b.b, 0.0f) << bad;
        EXPECT_EQ(b.a, 1.0f) << bad;
    }
}

// .NET's BinaryFormatter wrote these fixtures from the same records; our bytes must be
// identical, and reading them must give the records back.
TEST(GameDataNrbf, MatchesDotNetBytesBothWays) {
    const struct {
        const char* file;
        GameData data;
    } cases[] = {{"gamedata_default.bin", FixedDefault()}, {"gamedata_unusual.bin", Unusual()}};
    for (const auto& c : cases) {
        std::vector<uint8_t> dotnet = ReadBytes(FixturePath(c.file));
        // Stops here when the fixture has no content, so the fault is not mistaken for one in the
        // writer.
        ASSERT_FALSE(dotnet.empty()) << c.file;
        // Equal bytes demand more than equal values: the order of the records and their ids must
        // match .NET's as well.
        EXPECT_EQ(GameDataFile::ToNrbf(c.data), dotnet) << c.file;
        auto read = GameDataFile::FromNrbf(dotnet);
        ASSERT_TRUE(read) << c.file << ": " << read.error();
        EXPECT_EQ(*read, c.data) << c.file;
    }
    auto u = GameDataFile::FromNrbf(ReadBytes(FixturePath("gamedata_unusual.bin")));
    ASSERT_TRUE(u);
    // This is 2^40 + 123, which needs the full 64-bit field.
    EXPECT_EQ(u->playerXp, 1099511627899);
    EXPECT_EQ(u->carData[3].bonnetSticker, -1);
    EXPECT_EQ(Bits(u->carData[3].carAccel), Bits(17.8f));
    // The bit pattern of -0.0f. It compares equal to 0.0f, so only the bits show that the sign was
    // kept.
    EXPECT_EQ(Bits(u->carData[5].handelling), 0x80000000u);
    EXPECT_EQ(u->chapters[1].chapterName, "Chapitre \u00e9t\u00e9 \u2014 \U0001F693");
    EXPECT_EQ(u->bonnetStickers.size(), 1000u);
    EXPECT_TRUE(u->sideStickers.empty());
}

// Rewrites the default fixture's document with one change and returns the bytes.
std::vector<uint8_t> Altered(const std::function<void(NrbfDocument&)>& change) {
    auto doc = NrbfReader::Read(ReadBytes(FixturePath("gamedata_default.bin")));
    EXPECT_TRUE(doc);
    change(*doc);
    auto bytes = NrbfWriter::Write(*doc);
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. On failure the test is marked failed and the caller gets empty
    // bytes.
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Returns a reference into the document, so edits through it end up in the bytes that are written.
NrbfObject& RootOf(NrbfDocument& d) { return *d.find(d.rootId()); }
// Follows a member that refers to another object, such as an array. The member must exist and hold
// a reference; nothing is checked here.
NrbfObject& Member(NrbfDocument& d, NrbfObject& o, const char* name) { return *d.find(o.member(name)->referenceId()); }
// Changes the declared type and the value together, so the file stays well formed and only the
// record check can object. The class description is held by shared pointer and may serve several
// objects, so it is copied first: altering one car must not redeclare the others. The member name
// must exist in the class.
void SetMember(NrbfObject& o, const char* name, NrbfMemberType type, NrbfValue v) {
    auto cls = std::make_shared<NrbfClass>(*o.cls);
    int i = cls->indexOf(name);
    cls->members[size_t(i)].type = std::move(type);
    o.cls = cls;
    o.members[size_t(i)] = std::move(v);
}

TEST(GameDataNrbf, RefusesGraphsOfAnotherShape) {
    std::vector<uint8_t> renamed = ReadBytes(FixturePath("gamedata_default.bin"));
    std::string asText(renamed.begin(), renamed.end());
    // The leading byte 4 is the length stored before the name, so this finds the whole name "gems"
    // and not the end of a longer one.
    size_t at = asText.find("\x04gems");
    ASSERT_NE(at, std::string::npos);
    // The length byte is at at and the letters at at + 1 to at + 4, so this turns the final s into
    // z. The length stays right and the file still parses.
    renamed[at + 4] = 'z';

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {"not NRBF", {'h', 'e', 'l', 'l', 'o'}, "race save: NRBF:"},
        {"another class", ReadBytes(FixturePath("primitives.bin")),
         "expected class GameData, found class AllPrimitives"},
        {"a string", ReadBytes(FixturePath("string_root.bin")), "expected class GameData, found a string"},
        {"renamed member", renamed, "member 1 is \"gemz\", expected \"gems\""},
        {"playerXp as Int32", Altered([](NrbfDocument& d) {
             SetMember(RootOf(d), "playerXp", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(5));
         }),
         "GameData.playerXp is declared Int32, expected Int64"},
        {"a chapter in the car array", Altered([](NrbfDocument& d) {
             NrbfValue chapter = Member(d, RootOf(d), "chapters").elements[0];
             // Puts the reference to a real chapter object into a car slot. The link resolves, so
             // the refusal has to come from checking the class of each element.
             Member(d, RootOf(d), "carData").elements[0] = chapter;
         }),
         "GameData.carData[0]: expected class CarData, found class GameData+Chapters"},
        {"car array of chapters", Altered([](NrbfDocument& d) {
             NrbfObject& cars = Member(d, RootOf(d), "carData");
             // Only the declared element type is changed; the elements are still cars. The
             // declaration is therefore checked as well as the contents.
             cars.elementType.className = "GameData+Chapters";
         }),
         "GameData.carData is an array of class GameData+Chapters"},
        {"car name that is a number array", Altered([](NrbfDocument& d) {
             NrbfObject& car = *d.find(Member(d, RootOf(d), "carData").elements[2].referenceId());
             SetMember(car, "carName", NrbfMemberType::Object(),
                       NrbfValue::Reference(d.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), {})));
         }),
         "CarData.carName is declared Object, expected String"},
    };
    for (const auto& c : cases) {
        auto g = GameDataFile::FromNrbf(c.bytes);
        ASSERT_FALSE(g) << c.what;
        // The expected text holds the path to the spot, such as GameData.carData[0], so a refusal
        // for some other reason does not pass.
        EXPECT_NE(g.error().find(c.expect), std::string::npos) << c.what << ": " << g.error();
    }
}

TEST(GameDataNrbf, NullStringsAndArraysReadAsEmpty) {
    auto bytes = Altered([](NrbfDocument& d) {
        NrbfObject& root = RootOf(d);
        // The member keeps its declared type and loses only its value, which is how a null
        // reference looks in .NET.
        root.members[size_t(root.cls->indexOf("rims"))] = NrbfValue::Null();
        NrbfObject& car = *d.find(Member(d, root, "carData").elements[0].referenceId());
        car.members[size_t(car.cls->indexOf("carName"))] = NrbfValue::Null();
        // Another library name for the same classes is still our record.
        auto cls = std::make_shared<NrbfClass>(*root.cls);
        // The class name and members identify the record; the library name is not compared.
        cls->library = "SomethingElse, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
        root.cls = cls;
    });
    auto g = GameDataFile::FromNrbf(bytes);
    ASSERT_TRUE(g) << g.error();
    // FromNrbf leaves the list empty. Filling short lists from the first-start record is the work
    // of GameDataFile::Load.
    EXPECT_TRUE(g->rims.empty());
    EXPECT_EQ(g->carData[0].carName, "");
    EXPECT_EQ(g->carData[1].carName, "Car2");
}

TEST(GameDataNrbf, MutatedSavesNeverCrash) {
    const std::vector<uint8_t> seeds[] = {ReadBytes(FixturePath("gamedata_default.bin")),
                                          ReadBytes(FixturePath("gamedata_unusual.bin"))};
    // With a fixed seed the 5000 runs are the same every time, so the run number in a failure
    // message is enough to repeat it.
    test::Rng rng(0x6a3e);
    int accepted = 0;
    for (int run = 0; run < 5000; ++run) {
        std::vector<uint8_t> b = seeds[rng.Below(2)];
        // Between one and three mutations, applied on top of each other to a copy of the chosen
        // seed file.
        for (size_t m = 1 + rng.Below(3); m > 0; --m) test::Mutate(b, rng);
        auto g = GameDataFile::FromNrbf(b);
        // A refusal is a good outcome here; the test is after crashes and records that do not
        // survive a rewrite.
        if (!g) continue;
        ++accepted;
        // Whatever was accepted is a record we can write and read back unchanged.
        auto back = GameDataFile::FromNrbf(GameDataFile::ToNrbf(*g));
        ASSERT_TRUE(back) << "run " << run << ": " << back.error();
        ASSERT_EQ(*back, *g) << "run " << run;
    }
    // Guards the test itself: if nearly every mutated file were refused, the round trip above
    // would hardly be exercised.
    EXPECT_GT(accepted, 50);
}

TEST(GameDataJson, RoundTripsExactly) {
    GameData u = Unusual();
    std::string json = GameDataFile::ToJson(u);
    // The float nearest to 17.8 is about 17.7999992; the writer gives the shortest text that reads
    // back as that same float.
    EXPECT_NE(json.find("\"carAccel\": 17.8,"), std::string::npos) << "shortest float form";
    EXPECT_NE(json.find("\"playerXp\": 1099511627899,"), std::string::npos);
    // JSON has no number for infinity, so it is written as a string, which the reader must accept
    // in a float field.
    EXPECT_NE(json.find("\"carSpeed\": \"Infinity\""), std::string::npos);
    EXPECT_NE(json.find("\"bonnetSticker\": -1,"), std::string::npos);
    auto back = GameDataFile::FromJson(json);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, u);

    // Random float bit patterns (finite and not) survive text exactly.
    test::Rng rng(99);
    for (int rec = 0; rec < 300; ++rec) {
        GameData g = FixedDefault();
        for (CarData& c : g.carData)
            for (float* f : {&c.carAccel, &c.carSpeed, &c.handelling, &c.nos})
                *f = std::bit_cast<float>(static_cast<uint32_t>(rng.Next()));
        auto r = GameDataFile::FromJson(GameDataFile::ToJson(g));
        ASSERT_TRUE(r) << r.error();
        for (size_t i = 0; i < g.carData.size(); ++i) {
            const CarData &a = g.carData[i], &b = r->carData[i];
            for (auto [x, y] : {std::pair{a.carAccel, b.carAccel},
                                {a.carSpeed, b.carSpeed},
                                {a.handelling, b.handelling},
                                {a.nos, b.nos}}) {
                // NaN never equals itself, so it only has to stay NaN; its exact bits are not
                // compared. Other values are compared by bits, which keeps 0 and -0 apart.
                if (std::isnan(x)) ASSERT_TRUE(std::isnan(y));
                else ASSERT_EQ(Bits(x), Bits(y)) << x;
            }
        }
    }
}

TEST(GameDataJson, MissingFieldsKeepFirstStartValues) {
    auto g = GameDataFile::FromJson(R"({"balance": 123456, "carData": [{"carName": "Solo", "carAccel": 3}]})");
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g->balance, 123456);
    EXPECT_EQ(g->gems, 50);
    EXPECT_EQ(g->chapters, GameData::DefaultChapters());
    // A list in the JSON replaces the default list as a whole, so there is one car and not ten.
    // The fields absent from that car still get their defaults, such as nos 2 and sticker -1.
    ASSERT_EQ(g->carData.size(), 1u);
    EXPECT_EQ(g->carData[0].carName, "Solo");
    EXPECT_EQ(g->carData[0].carAccel, 3.0f);
    EXPECT_EQ(g->carData[0].nos, 2.0f);
    EXPECT_EQ(g->carData[0].bonnetSticker, -1);
    EXPECT_EQ(g->rims, GameData::DefaultRims());
    auto empty = GameDataFile::FromJson("{}");
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(empty->carData.size(), 10u);
}

TEST(GameDataJson, RefusesBadInputNamingTheField) {
    // The number cases sit just outside the limits: 2147483648 is one above INT32_MAX, -2147483649
    // one below INT32_MIN, and 9223372036854775808 one above INT64_MAX. 1.0 is refused because it
    // is written as a fraction, though its value is whole. 1e39 fits a double but exceeds the
    // largest float, about 3.4e38.
    const struct {
        const char* json;
        const char* expect;
    } cases[] = {
        {"{", "race save JSON: [json.exception.parse_error"},
        {"[]", "the top level is not an object"},
        {R"({"balanse": 1})", "unknown field \"balanse\""},
        {R"({"balance": "1"})", "balance is not an integer"},
        {R"({"balance": 1.0})", "balance is not an integer"},
        {R"({"balance": 2147483648})", "balance is out of range"},
        {R"({"gems": -2147483649})", "gems is out of range"},
        {R"({"playerXp": 9223372036854775808})", "playerXp is out of range"},
        {R"({"rims": {}})", "rims is not an array"},
        {R"({"rims": [1, true]})", "rims[1] is not an integer"},
        {R"({"chapters": [{}, {"completeLevels": [0, 1.5]}]})", "chapters[1].completeLevels[1] is not an integer"},
        {R"({"chapters": [{"name": "x"}]})", "chapters[0] has an unknown field \"name\""},
        {R"({"carData": [{"carAccel": 1e39}]})", "carData[0].carAccel is out of the float range"},
        {R"({"carData": [{"carSpeed": "fast"}]})", "carData[0].carSpeed is not a number"},
        {R"({"carData": [{"unlocked": 1}]})", "carData[0].unlocked is not true or false"},
        {R"({"carData": [{"carName": null}]})", "carData[0].carName is not a string"},
        {R"({"carData": [3]})", "carData[0] is not an object"},
    };
    for (const auto& c : cases) {
        auto g = GameDataFile::FromJson(c.json);
        // Must come before error() is read, since there is an error text only when no record was
        // returned.
        ASSERT_FALSE(g) << c.json;
        EXPECT_NE(g.error().find(c.expect), std::string::npos) << c.json << ": " << g.error();
    }
}

}  // namespace
}  // namespace sp
