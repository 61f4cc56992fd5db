/*
 * Converts the race save record to .NET binary (NRBF) bytes and to JSON text and back, and loads
 * and saves the binary form as a file. Loading goes through ReadFile, FromNrbf and FillMissing;
 * when one of the first two fails, the caller gets a first-start record and a status telling what
 * became of the file. Saving encodes the whole record before the file is touched. The member lists
 * near the top fix the order of the values, and both the writer and the reader depend on it by
 * position.
 */
#include "race/GameDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/io/AtomicFile.h"
#include "engine/nrbf/NrbfDocument.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfSchema.h"
#include "engine/nrbf/NrbfWriter.h"

namespace sp {
namespace {

using Json = nlohmann::ordered_json;
using T = NrbfMemberType;
using P = NrbfPrimitiveType;

constexpr const char* kGameDataClass = "GameData";
// The plus sign is how .NET names a class nested in another. These names go into the file and into
// the schemas used for reading, so both sides must use the same constants.
constexpr const char* kChaptersClass = "GameData+Chapters";
constexpr const char* kCarDataClass = "CarData";

// ---- the members of the three classes, in file order ----

// CarData's members, used for the class record, for reading and for JSON.
using CarField = std::variant<int32_t CarData::*, float CarData::*, bool CarData::*, std::string CarData::*>;
// Ties a field's name in the file to the C++ member that holds it, so writing, reading and JSON
// can walk one table instead of repeating twenty fields.
struct CarMember {
    const char* name;
    CarField field;
};
// Row order is file order: ToNrbf pushes the values in this order and ReadCar takes member i for
// row i. Moving a row changes the binary layout, and a new CarData field is not saved until it has
// a row here.
const CarMember kCarMembers[] = {
    {"carID", &CarData::carID},
    {"color", &CarData::color},
    {"price", &CarData::price},
    {"carName", &CarData::carName},
    {"unlocked", &CarData::unlocked},
    {"bought", &CarData::bought},
    {"bonnetSticker", &CarData::bonnetSticker},
    {"sideSticker", &CarData::sideSticker},
    {"wheelRim", &CarData::wheelRim},
    {"carAccel", &CarData::carAccel},
    {"carSpeed", &CarData::carSpeed},
    {"handelling", &CarData::handelling},
    {"nos", &CarData::nos},
    {"SpeedUpgradeCount", &CarData::SpeedUpgradeCount},
    {"AccelUpgradeCount", &CarData::AccelUpgradeCount},
    {"HandllingUpgradeCount", &CarData::HandllingUpgradeCount},
    {"speedTuningValue", &CarData::speedTuningValue},
    {"accelTuningValue", &CarData::accelTuningValue},
    {"handellingTunngValue", &CarData::handellingTunngValue},
    {"nosTuneValue", &CarData::nosTuneValue},
};

// The case numbers are the positions of the alternatives in CarField: 0 int32_t, 1 float, 2 bool,
// and the string last. Reordering the variant without changing this switch would declare the wrong
// types.
T CarMemberType(const CarField& f) {
    switch (f.index()) {
        case 0: return T::Primitive(P::Int32);
        case 1: return T::Primitive(P::Single);
        case 2: return T::Primitive(P::Boolean);
        default: return T::String();
    }
}

// Class types in member declarations: with a library for writing, without (any library)
// for reading.
std::vector<NrbfMember> GameDataMembers(const std::string& lib) {
    // FromNrbf reads these members by index and ToNrbf lists its values in the same order, so the
    // three must change together. Counting from 0, chapters is 5, carData is 9 and the three flag
    // arrays are 10 to 12.
    const T i32 = T::Primitive(P::Int32);
    const T ints = T::PrimitiveArray(P::Int32);
    return {
        {"balance", i32},
        {"gems", i32},
        {"maxBalance", i32},
        {"playerXp", T::Primitive(P::Int64)},
        {"chaptersUnlocked", i32},
        {"chapters", T::Class(std::string(kChaptersClass) + "[]", lib)},
        {"unlockedCars", i32},
        {"selectedCar", i32},
        {"selectedChapter", i32},
        {"carData", T::Class(std::string(kCarDataClass) + "[]", lib)},
        {"bonnetStickers", ints},
        {"sideStickers", ints},
        {"rims", ints},
    };
}

// ReadChapter uses positions 0 to 3 of this list, and ToNrbf gives its chapter values in the same
// order.
std::vector<NrbfMember> ChaptersMembers() {
    return {
        {"chapterName", T::String()},
        {"completeLevels", T::PrimitiveArray(P::Int32)},
        {"completed", T::Primitive(P::Boolean)},
        {"unlocked", T::Primitive(P::Boolean)},
    };
}

std::vector<NrbfMember> CarDataMembers() {
    std::vector<NrbfMember> m;
    for (const CarMember& c : kCarMembers) m.push_back({c.name, CarMemberType(c.field)});
    return m;
}

// Returns a shared pointer because one class description serves every object of that class: ToNrbf
// hands the same one to all chapters, and another to all cars.
std::shared_ptr<NrbfClass> MakeClass(const char* name, std::vector<NrbfMember> members) {
    auto c = std::make_shared<NrbfClass>();
    c->name = name;
    c->library = GameDataFile::kLibraryName;
    c->members = std::move(members);
    return c;
}

// The reading counterpart of MakeClass: it sets the name and members but no library.
NrbfClassSchema Schema(const char* name, std::vector<NrbfMember> members) {
    NrbfClassSchema s;
    s.name = name;
    s.members = std::move(members);
    return s;
}

// ---- NRBF reading helpers (the reader has checked every primitive against its type) ----

std::vector<NrbfValue> Ints(const std::vector<int32_t>& v) {
    std::vector<NrbfValue> out;
    out.reserve(v.size());
    for (int32_t i : v) out.push_back(NrbfValue::Int32(i));
    return out;
}

// R is named by the caller, because it appears only as the return type and cannot be deduced. The
// prefix is added here once, so an error that already went through this function is passed on with
// R::Fail instead.
template <typename R>
R FailWith(const std::string& why) {
    return R::Fail("race save: " + why);
}

// Call this only with an object that has passed the chapter schema: members are taken by index and
// the booleans are dereferenced without a test.
NrbfResult<Chapters> ReadChapter(const NrbfDocument& doc, const NrbfObject& o, const std::string& what) {
    using R = NrbfResult<Chapters>;
    Chapters c;
    auto name = NrbfSchema::ResolveString(doc, o.members[0], what + ".chapterName");
    if (!name) return FailWith<R>(name.error());
    // A null string becomes an empty name rather than an error.
    c.chapterName = name->value_or("");
    auto levels = NrbfSchema::ResolveInt32Array(doc, o.members[1], what + ".completeLevels");
    if (!levels) return FailWith<R>(levels.error());
    // A null array becomes an empty one here; on the Load path FillMissing then extends it to
    // three zeros.
    c.completeLevels = levels->value_or(std::vector<int32_t>{});
    c.completed = *o.members[2].asBoolean();
    c.unlocked = *o.members[3].asBoolean();
    return c;
}

// As with ReadChapter, the object must have passed its schema, here the one built from
// kCarMembers. That is what makes the unchecked dereferences below valid and guarantees a member
// for each table row.
NrbfResult<CarData> ReadCar(const NrbfDocument& doc, const NrbfObject& o, const std::string& what) {
    using R = NrbfResult<CarData>;
    CarData car;
    for (size_t i = 0; i < std::size(kCarMembers); ++i) {
        const NrbfValue& v = o.members[i];
        const CarField& f = kCarMembers[i].field;
        if (auto p = std::get_if<int32_t CarData::*>(&f)) {
            car.*(*p) = *v.asInt32();
        } else if (auto p = std::get_if<float CarData::*>(&f)) {
            car.*(*p) = *v.asSingle();
        } else if (auto p = std::get_if<bool CarData::*>(&f)) {
            car.*(*p) = *v.asBoolean();
        } else {
            // Strings are resolved through the document and can fail, unlike the plain values
            // above; the field name goes into the error text.
            auto s = NrbfSchema::ResolveString(doc, v, what + "." + kCarMembers[i].name);
            if (!s) return FailWith<R>(s.error());
            car.*std::get<std::string CarData::*>(f) = s->value_or("");
        }
    }
    return car;
}

// ---- JSON helpers ----

std::string ShortestFloat(float f) {
    // to_chars without a precision gives the shortest text that reads back as the same float. That
    // is far below 48 characters for any float, so the call cannot run out of room and its error
    // code is not consulted.
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

Json FloatToJson(float f) {
    // JSON has no notation for NaN or the infinities, so they travel as strings; FloatFromJson
    // accepts exactly these three spellings.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, carried as a double so the JSON
    // shows 17.8 rather than 17.799999237060547.
    std::string text = ShortestFloat(f);
    // Parsing the short text as a double is what moves the value from the float's exact expansion
    // to the nearest double of the written decimal.
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// Reads what FloatToJson writes. On failure it sets err, returns false and leaves out unchanged.
bool FloatFromJson(const Json& j, float& out, const std::string& path, std::string& err) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else return err = path + " is not a number", false;
        return true;
    }
    if (!j.is_number()) return err = path + " is not a number", false;
    double d = j.get<double>();
    float f = static_cast<float>(d);
    // The JSON number itself is finite, so an infinity here comes from narrowing: 1e39 fits a
    // double but not a float.
    if (std::isinf(f)) return err = path + " is out of the float range", false;
    // Rounding through double can land one float off in rare ties; prefer the float whose
    // shortest text is exactly what was written.
    for (float c : {f, std::nextafter(f, -INFINITY), std::nextafter(f, INFINITY)}) {
        std::string text = ShortestFloat(c);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // For 17.8 the first candidate already prints as "17.8" and matches. A number with more
        // digits than a float's shortest text may match none of the three; then the plainly
        // rounded f is kept.
        if (back == d) {
            f = c;
            break;
        }
    }
    out = f;
    return true;
}

// Serves both int32_t and int64_t fields, with the limits taken from Int. A number written with a
// fraction is refused even when it is whole, so 3.0 is an error where 3 is accepted.
template <typename Int>
bool IntFromJson(const Json& j, Int& out, const std::string& path, std::string& err) {
    if (!j.is_number_integer()) return err = path + " is not an integer", false;
    // Unsigned values are tested as uint64_t first. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return err = path + " is out of range", false;
        out = static_cast<Int>(u);
        return true;
    }
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return err = path + " is out of range", false;
    out = static_cast<Int>(v);
    return true;
}

bool BoolFromJson(const Json& j, bool& out, const std::string& path, std::string& err) {
    if (!j.is_boolean()) return err = path + " is not true or false", false;
    out = j.get<bool>();
    return true;
}

bool StringFromJson(const Json& j, std::string& out, const std::string& path, std::string& err) {
    if (!j.is_string()) return err = path + " is not a string", false;
    out = j.get<std::string>();
    return true;
}

// The element's index is put into the path, so an error reads like "rims[2] is not an integer". On
// failure out holds the elements before the bad one; FromJson then gives up the whole record.
bool IntsFromJson(const Json& j, std::vector<int32_t>& out, const std::string& path, std::string& err) {
    if (!j.is_array()) return err = path + " is not an array", false;
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        int32_t v;
        if (!IntFromJson(j[i], v, path + "[" + std::to_string(i) + "]", err)) return false;
        out.push_back(v);
    }
    return true;
}

// The fields appear in table order because ordered_json keeps the order of insertion.
Json CarToJson(const CarData& car) {
    Json j = Json::object();
    for (const CarMember& m : kCarMembers) {
        std::visit(
            [&](auto p) {
                using V = std::decay_t<decltype(car.*p)>;
                if constexpr (std::is_same_v<V, float>) j[m.name] = FloatToJson(car.*p);
                else j[m.name] = car.*p;
            },
            m.field);
    }
    return j;
}

// Changes only the fields present in the object. FromJson passes a default CarData, so a car
// without "nos" keeps 2 and one without "sideSticker" keeps -1.
bool CarFromJson(const Json& j, CarData& car, const std::string& path, std::string& err) {
    if (!j.is_object()) return err = path + " is not an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const CarMember* m = nullptr;
        for (const CarMember& c : kCarMembers)
            if (it.key() == c.name) m = &c;
        // An unknown name is an error rather than being skipped, so a misspelt field is reported
        // instead of quietly leaving the default in place.
        if (!m) return err = path + " has an unknown field \"" + it.key() + "\"", false;
        const std::string field = path + "." + it.key();
        // The type of the member pointer selects the reader at compile time. The last branch takes
        // what is left, which is int32_t; a new alternative in CarField needs its own branch
        // unless IntFromJson suits it.
        bool ok = std::visit(
            [&](auto p) {
                using V = std::decay_t<decltype(car.*p)>;
                if constexpr (std::is_same_v<V, float>) return FloatFromJson(*it, car.*p, field, err);
                else if constexpr (std::is_same_v<V, bool>) return BoolFromJson(*it, car.*p, field, err);
                else if constexpr (std::is_same_v<V, std::string>) return StringFromJson(*it, car.*p, field, err);
                else return IntFromJson(*it, car.*p, field, err);
            },
            m->field);
        if (!ok) return false;
    }
    return true;
}

// Fields left out keep what c held before. A completeLevels array that is given replaces the
// default three zeros whatever its length, and the JSON path does not pad it.
bool ChapterFromJson(const Json& j, Chapters& c, const std::string& path, std::string& err) {
    if (!j.is_object()) return err = path + " is not an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const std::string field = path + "." + k;
        bool ok;
        if (k == "chapterName") ok = StringFromJson(*it, c.chapterName, field, err);
        else if (k == "completeLevels") ok = IntsFromJson(*it, c.completeLevels, field, err);
        else if (k == "completed") ok = BoolFromJson(*it, c.completed, field, err);
        else if (k == "unlocked") ok = BoolFromJson(*it, c.unlocked, field, err);
        else return err = path + " has an unknown field \"" + k + "\"", false;
        if (!ok) return false;
    }
    return true;
}

// ---- files ----

enum class ReadOutcome { Ok, Missing, Unreadable, Bad };

// Opens regular files only and without blocking (see AtomicFile::Read).
ReadOutcome ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& err) {
    ReadFailure failure = ReadFailure::None;
    auto text = AtomicFile::Read(path, GameDataFile::kMaxFileBytes, &err, &failure);
    if (!text) {
        if (failure == ReadFailure::Missing) return ReadOutcome::Missing;
        // The distinction decides the file's fate in Load: a file over the size limit counts as
        // bad and may be moved aside, while the remaining failures leave it untouched because its
        // content was never judged.
        return failure == ReadFailure::TooLarge ? ReadOutcome::Bad : ReadOutcome::Unreadable;
    }
    out.assign(text->begin(), text->end());
    return ReadOutcome::Ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------

std::vector<uint8_t> GameDataFile::ToNrbf(const GameData& g) {
    // Objects refer to each other by id, so the parts are added before what holds them: level
    // arrays, chapters and cars, then the outer arrays, and the root last.
    NrbfDocument doc;
    const std::string lib = kLibraryName;
    auto gameCls = MakeClass(kGameDataClass, GameDataMembers(lib));
    auto chapterCls = MakeClass(kChaptersClass, ChaptersMembers());
    auto carCls = MakeClass(kCarDataClass, CarDataMembers());

    std::vector<NrbfValue> chapters;
    for (const Chapters& c : g.chapters) {
        int32_t levels = doc.AddArray(T::Primitive(P::Int32), Ints(c.completeLevels));
        chapters.push_back(NrbfValue::Reference(
            doc.AddClass(chapterCls, {doc.StringValue(c.chapterName), NrbfValue::Reference(levels),
                                      NrbfValue::Boolean(c.completed), NrbfValue::Boolean(c.unlocked)})));
    }
    std::vector<NrbfValue> cars;
    for (const CarData& car : g.carData) {
        // One value for each table row, in row order, to match the members that CarDataMembers
        // declared for carCls.
        std::vector<NrbfValue> m;
        for (const CarMember& cm : kCarMembers) {
            std::visit(
                [&](auto p) {
                    using V = std::decay_t<decltype(car.*p)>;
                    if constexpr (std::is_same_v<V, float>) m.push_back(NrbfValue::Single(car.*p));
                    else if constexpr (std::is_same_v<V, bool>) m.push_back(NrbfValue::Boolean(car.*p));
                    else if constexpr (std::is_same_v<V, std::string>) m.push_back(doc.StringValue(car.*p));
                    else m.push_back(NrbfValue::Int32(car.*p));
                },
                cm.field);
        }
        cars.push_back(NrbfValue::Reference(doc.AddClass(carCls, std::move(m))));
    }
    auto ref = [](int32_t id) { return NrbfValue::Reference(id); };
    // The values follow GameDataMembers position by position. Adding or moving a member there
    // means the same change here and in the indexes of FromNrbf.
    int32_t root = doc.AddClass(
        gameCls, {NrbfValue::Int32(g.balance), NrbfValue::Int32(g.gems), NrbfValue::Int32(g.maxBalance),
                  NrbfValue::Int64(g.playerXp), NrbfValue::Int32(g.chaptersUnlocked),
                  ref(doc.AddArray(T::Class(kChaptersClass, lib), std::move(chapters))),
                  NrbfValue::Int32(g.unlockedCars), NrbfValue::Int32(g.selectedCar),
                  NrbfValue::Int32(g.selectedChapter), ref(doc.AddArray(T::Class(kCarDataClass, lib), std::move(cars))),
                  ref(doc.AddArray(T::Primitive(P::Int32), Ints(g.bonnetStickers))),
                  ref(doc.AddArray(T::Primitive(P::Int32), Ints(g.sideStickers))),
                  ref(doc.AddArray(T::Primitive(P::Int32), Ints(g.rims)))});
    // The root is added after its parts, so the document has to be told which object it is.
    doc.setRootId(root);
    auto bytes = NrbfWriter::Write(doc);
    // The document is built from our own types, so this cannot fail short of a bug; an
    // empty result makes Save refuse rather than write a broken file.
    return bytes ? std::move(bytes).value() : std::vector<uint8_t>{};
}

// Parses the bytes, checks the root against the schema, then copies scalars, chapters, cars and
// flag arrays in turn. The first error ends the whole read, so no half-filled record is returned.
// Lists that are null or too short are left that way for FillMissing; null entries inside a list
// are replaced here.
NrbfResult<GameData> GameDataFile::FromNrbf(const uint8_t* bytes, size_t size, std::vector<std::string>* filled) {
    using R = NrbfResult<GameData>;
    NrbfReadLimits limits;
    // The same limit as in ReadFile, so it also holds for bytes that did not come from there.
    limits.maxInputBytes = kMaxFileBytes;
    auto doc = NrbfReader::Read(bytes, size, limits);
    if (!doc) return FailWith<R>(doc.error());
    const NrbfObject* root = doc->root();
    // This has to come before the indexed reads below, which trust that each member exists and has
    // the declared type. The library name is empty, so a file is accepted with any library.
    NrbfStatus s = NrbfSchema::Check(*root, Schema(kGameDataClass, GameDataMembers("")));
    if (!s) return FailWith<R>(s.error());
    const auto& m = root->members;

    // Starting from a default record would draw random colours for a roster about to be replaced,
    // and the push_back calls below would append to the default chapters and cars.
    GameData g{GameData::Unfilled{}};
    g.balance = *m[0].asInt32();
    g.gems = *m[1].asInt32();
    g.maxBalance = *m[2].asInt32();
    g.playerXp = *m[3].asInt64();
    g.chaptersUnlocked = *m[4].asInt32();
    // Index 5 is skipped in this run because it is the chapters array, which is resolved below.
    g.unlockedCars = *m[6].asInt32();
    g.selectedCar = *m[7].asInt32();
    g.selectedChapter = *m[8].asInt32();

    auto chapters = NrbfSchema::ResolveArray(*doc, m[5], T::Class(kChaptersClass, ""), "GameData.chapters", true);
    if (!chapters) return FailWith<R>(chapters.error());
    // A null array is not an error: the list stays empty, and Load has FillMissing build it.
    if (*chapters) {
        const NrbfClassSchema schema = Schema(kChaptersClass, ChaptersMembers());
        const std::vector<Chapters> first = GameData::DefaultChapters();
        for (size_t i = 0; i < (*chapters)->elements.size(); ++i) {
            std::string what = "GameData.chapters[" + std::to_string(i) + "]";
            auto o = NrbfSchema::ResolveClass(*doc, (*chapters)->elements[i], schema, what, true);
            if (!o) return FailWith<R>(o.error());
            // The replacement is chosen by position: a null at index 2 becomes "Chapter03", while
            // one at index 4, past the four default chapters, becomes a blank locked chapter.
            if (!*o) {
                // A null entry (a .NET writer may leave one): the first-start chapter.
                g.chapters.push_back(i < first.size() ? first[i] : Chapters{});
                // The list of messages is optional; the entry is filled in whether or not the
                // caller asked to hear of it.
                if (filled)
                    filled->push_back("chapters[" + std::to_string(i) +
                                      "] was null; filled from the first-start record");
                continue;
            }
            auto c = ReadChapter(*doc, **o, what);
            // ReadChapter has already prefixed its error, so FailWith would repeat the prefix.
            if (!c) return R::Fail(c.error());
            g.chapters.push_back(std::move(*c));
        }
    }
    auto cars = NrbfSchema::ResolveArray(*doc, m[9], T::Class(kCarDataClass, ""), "GameData.carData", true);
    if (!cars) return FailWith<R>(cars.error());
    if (*cars) {
        const NrbfClassSchema schema = Schema(kCarDataClass, CarDataMembers());
        std::vector<CarData> first;  // drawn only when a car is null (each draws its colour)
        for (size_t i = 0; i < (*cars)->elements.size(); ++i) {
            std::string what = "GameData.carData[" + std::to_string(i) + "]";
            auto o = NrbfSchema::ResolveClass(*doc, (*cars)->elements[i], schema, what, true);
            if (!o) return FailWith<R>(o.error());
            if (!*o) {
                // The default roster is built at most once per read, on the first null car, and
                // later null cars take their entries from the same one.
                if (first.empty()) first = GameData::DefaultCarData();
                g.carData.push_back(i < first.size() ? first[i] : CarData{});
                if (filled)
                    filled->push_back("carData[" + std::to_string(i) +
                                      "] was null; filled from the first-start record");
                continue;
            }
            auto c = ReadCar(*doc, **o, what);
            if (!c) return R::Fail(c.error());
            g.carData.push_back(std::move(*c));
        }
    }
    std::vector<int32_t>* arrays[] = {&g.bonnetStickers, &g.sideStickers, &g.rims};
    const char* names[] = {"GameData.bonnetStickers", "GameData.sideStickers", "GameData.rims"};
    for (int i = 0; i < 3; ++i) {
        // Members 10, 11 and 12 line up with the two tables above, so the order of arrays and
        // names must follow GameDataMembers.
        auto a = NrbfSchema::ResolveInt32Array(*doc, m[10 + i], names[i]);
        if (!a) return FailWith<R>(a.error());
        *arrays[i] = a->value_or(std::vector<int32_t>{});
    }
    return g;
}

// Uses the same field names as the binary form. FromJson refuses names it does not know, so a
// field added here must be added there as well, or this text can no longer be read back.
std::string GameDataFile::ToJson(const GameData& g) {
    Json j = Json::object();
    j["balance"] = g.balance;
    j["gems"] = g.gems;
    j["maxBalance"] = g.maxBalance;
    j["playerXp"] = g.playerXp;
    j["chaptersUnlocked"] = g.chaptersUnlocked;
    Json chapters = Json::array();
    for (const Chapters& c : g.chapters) {
        Json o = Json::object();
        o["chapterName"] = c.chapterName;
        o["completeLevels"] = c.completeLevels;
        o["completed"] = c.completed;
        o["unlocked"] = c.unlocked;
        chapters.push_back(std::move(o));
    }
    j["chapters"] = std::move(chapters);
    j["unlockedCars"] = g.unlockedCars;
    j["selectedCar"] = g.selectedCar;
    j["selectedChapter"] = g.selectedChapter;
    Json cars = Json::array();
    // A car's fields come from kCarMembers, so a new row there reaches the JSON without a change
    // here.
    for (const CarData& c : g.carData) cars.push_back(CarToJson(c));
    j["carData"] = std::move(cars);
    j["bonnetStickers"] = g.bonnetStickers;
    j["sideStickers"] = g.sideStickers;
    j["rims"] = g.rims;
    // Strings came through UTF-8 checks on every way in; replace rather than throw if not.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Reads text that may be partial: fields left out get their first-start values, while unknown
// fields and wrong types are errors. List lengths are kept as given.
NrbfResult<GameData> GameDataFile::FromJson(std::string_view text) {
    using R = NrbfResult<GameData>;
    Json j;
    try {
        // The parser reports bad syntax by throwing; it is caught here so that callers see it as a
        // failed result like the other errors.
        j = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return R::Fail(std::string("race save JSON: ") + e.what());
    }
    if (!j.is_object()) return R::Fail("race save JSON: the top level is not an object");
    // Arrays are filled in after the loop, and only the ones left out (so the random car
    // colours of a first-start roster are drawn only when the roster is left out).
    GameData g{GameData::Unfilled{}};
    // The flags tell a list left out from one given empty: "carData": [] stays empty, whereas no
    // "carData" at all yields the ten default cars.
    bool seenChapters = false, seenCars = false, seenBonnet = false, seenSide = false, seenRims = false;
    std::string err;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        seenChapters |= k == "chapters";
        seenCars |= k == "carData";
        seenBonnet |= k == "bonnetStickers";
        seenSide |= k == "sideStickers";
        seenRims |= k == "rims";
        bool ok;
        // A scalar that never comes up in this loop keeps its member default, such as 500 for
        // balance and 50 for gems.
        if (k == "balance") ok = IntFromJson(*it, g.balance, k, err);
        else if (k == "gems") ok = IntFromJson(*it, g.gems, k, err);
        else if (k == "maxBalance") ok = IntFromJson(*it, g.maxBalance, k, err);
        else if (k == "playerXp") ok = IntFromJson(*it, g.playerXp, k, err);
        else if (k == "chaptersUnlocked") ok = IntFromJson(*it, g.chaptersUnlocked, k, err);
        else if (k == "unlockedCars") ok = IntFromJson(*it, g.unlockedCars, k, err);
        else if (k == "selectedCar") ok = IntFromJson(*it, g.selectedCar, k, err);
        else if (k == "selectedChapter") ok = IntFromJson(*it, g.selectedChapter, k, err);
        else if (k == "bonnetStickers") ok = IntsFromJson(*it, g.bonnetStickers, k, err);
        else if (k == "sideStickers") ok = IntsFromJson(*it, g.sideStickers, k, err);
        else if (k == "rims") ok = IntsFromJson(*it, g.rims, k, err);
        else if (k == "chapters" || k == "carData") {
            ok = it->is_array();
            if (!ok) err = k + " is not an array";
            if (ok && k == "chapters") {
                // The entries are created with defaults first, because ChapterFromJson writes only
                // the fields it finds.
                g.chapters.assign(it->size(), Chapters{});
                for (size_t i = 0; ok && i < it->size(); ++i)
                    ok = ChapterFromJson((*it)[i], g.chapters[i], k + "[" + std::to_string(i) + "]", err);
            } else if (ok) {
                // CarData{} uses the default constructor, which gives colour 0 and draws nothing
                // at random, so reading a given roster leaves the generator alone.
                g.carData.assign(it->size(), CarData{});
                for (size_t i = 0; ok && i < it->size(); ++i)
                    ok = CarFromJson((*it)[i], g.carData[i], k + "[" + std::to_string(i) + "]", err);
            }
        } else {
            ok = false;
            err = "unknown field \"" + k + "\"";
        }
        if (!ok) return R::Fail("race save JSON: " + err);
    }
    if (!seenChapters) g.chapters = GameData::DefaultChapters();
    if (!seenCars) g.carData = GameData::DefaultCarData();
    if (!seenBonnet) g.bonnetStickers = GameData::DefaultBonnetStickers();
    if (!seenSide) g.sideStickers = GameData::DefaultSideStickers();
    if (!seenRims) g.rims = GameData::DefaultRims();
    return g;
}

// ---------------------------------------------------------------------------------------

std::vector<std::string> GameDataFile::FillMissing(GameData& g) {
    // Lists are only extended at the end: existing entries keep their values, and entries beyond
    // the default length stay. One line is returned for each list that was extended, and none for
    // a complete record.
    std::vector<std::string> lines;
    const auto note = [&](const std::string& what, size_t had, size_t want) {
        lines.push_back(what + " had " + std::to_string(had) + " entries; filled up to " + std::to_string(want) +
                        " from the first-start record");
    };
    const std::vector<Chapters> chapters = GameData::DefaultChapters();
    if (g.chapters.size() < chapters.size()) {
        // Noted before the insert, while size() is still the old length. With two chapters
        // present, the defaults from index 2 on are added, "Chapter03" and "Chapter04".
        note("chapters", g.chapters.size(), chapters.size());
        g.chapters.insert(g.chapters.end(), chapters.begin() + static_cast<long>(g.chapters.size()), chapters.end());
    }
    // Runs after the chapter list was extended, so chapters added above are checked as well. Slots
    // already won keep their 1; the new ones are 0.
    for (size_t i = 0; i < g.chapters.size(); ++i) {
        auto& levels = g.chapters[i].completeLevels;
        if (levels.size() < 3) {
            note("chapters[" + std::to_string(i) + "].completeLevels", levels.size(), 3);
            levels.resize(3, 0);
        }
    }
    // Must not exceed the length of DefaultCarData: the insert below starts at the current size
    // within that roster, which has to lie inside it.
    const size_t rosterSize = 10;
    if (g.carData.size() < rosterSize) {
        note("carData", g.carData.size(), rosterSize);
        std::vector<CarData> cars = GameData::DefaultCarData();  // draws colours only when needed
        g.carData.insert(g.carData.end(), cars.begin() + static_cast<long>(g.carData.size()), cars.end());
    }
    const std::vector<int32_t> bonnet = GameData::DefaultBonnetStickers(), side = GameData::DefaultSideStickers(),
                               rims = GameData::DefaultRims();
    const std::pair<std::vector<int32_t>*, const std::vector<int32_t>*> flags[] = {
        {&g.bonnetStickers, &bonnet}, {&g.sideStickers, &side}, {&g.rims, &rims}};
    const char* names[] = {"bonnetStickers", "sideStickers", "rims"};
    for (int i = 0; i < 3; ++i) {
        auto& have = *flags[i].first;
        const auto& want = *flags[i].second;
        // The missing tail is copied from the defaults rather than zeroed, which matters for rims:
        // an empty list gets back its leading 1, the free rim. A list of {1, 1, 0} keeps those
        // three and gains six zeros.
        if (have.size() < want.size()) {
            note(names[i], have.size(), want.size());
            have.insert(have.end(), want.begin() + static_cast<long>(have.size()), want.end());
        }
    }
    return lines;
}

// Renames the file within its own folder and returns the new name, or an empty string when it is
// still in place. The time in the name is UTC, so it does not depend on the device's time zone.
std::string GameDataFile::MoveAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".corrupt-" + stamp;
    // The stamp has a resolution of one second, so names can collide: the first try has no number,
    // and the next ones end in "-2" up to "-100".
    for (int n = 1; n <= 100; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st;
        // lstat looks at the name itself, so even a symbolic link whose target is gone counts as
        // taken.
        if (::lstat(aside.c_str(), &st) == 0) continue;  // never replace an earlier one
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        // A failed rename ends the search at once; only a name already in use leads to another
        // try.
        return {};
    }
    return {};
}

// Encodes everything before writing, so a record that cannot be encoded leaves the old file as it
// was. error may be null, and is set only on failure.
bool GameDataFile::Save(const std::string& path, const GameData& data, std::string* error) {
    std::vector<uint8_t> bytes = ToNrbf(data);
    std::string why;
    if (bytes.empty()) why = "could not encode the record";
    else if (AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why))
        return true;
    if (error) *error = "race save " + path + ": " + why;
    return false;
}

// Gives a usable record on every path. With mayWrite false it neither moves the file nor creates
// one, so the record exists only in memory. FillMissing's additions are not written here either;
// they reach the file with the next save.
GameDataLoad GameDataFile::Load(const std::string& path, bool mayWrite) {
    // Begins unfilled so that an ordinary load does not draw colours for a roster it throws away.
    GameDataLoad out{GameData(GameData::Unfilled{}), GameDataLoadStatus::Loaded, {}};
    std::vector<uint8_t> bytes;
    std::string err;
    ReadOutcome r = ReadFile(path, bytes, err);
    if (r == ReadOutcome::Ok) {
        std::vector<std::string> filled;
        auto g = FromNrbf(bytes.data(), bytes.size(), &filled);
        if (g) {
            out.data = std::move(*g);
            // Null entries replaced while parsing are reported first, then the lists that were
            // extended.
            for (const std::string& line : filled) out.messages.push_back("race save " + path + ": " + line);
            for (const std::string& line : FillMissing(out.data))
                out.messages.push_back("race save " + path + ": " + line);
            return out;
        }
        err = g.error();
        // From here, a file that was read but could not be parsed is handled like one that was too
        // large.
        r = ReadOutcome::Bad;
    }
    out.data = GameData();
    if (r == ReadOutcome::Unreadable) {
        // The save may be fine; the game just cannot reach it now. It stays as it is.
        out.status = GameDataLoadStatus::Unreadable;
        // DataHandler takes the last message as its reason to stop saving, so this one must remain
        // at the end of the list.
        out.messages.push_back("race save " + err + "; it is kept as it is and nothing is written over it");
        return out;
    }
    if (r == ReadOutcome::Missing) {
        out.status = GameDataLoadStatus::Created;
        out.messages.push_back("No Data File Saved");
    } else {
        out.status = GameDataLoadStatus::Recovered;
        // Without permission to write, the name stays empty, and the message below then says that
        // the file is left in place.
        std::string aside = mayWrite ? MoveAside(path) : std::string();
        out.messages.push_back("race save " + path + " cannot be read (" + err + "); " +
                               (aside.empty()
                                    ? std::string(mayWrite ? "it could not be moved aside" : "it is left in place")
                                    : "kept it as " + aside) +
                               "; starting from a first-start record");
    }
    if (!mayWrite) return out;
    // After a successful move the path is free and the fresh record is written. A missing file
    // needs no such test.
    if (r != ReadOutcome::Missing && ::access(path.c_str(), F_OK) == 0) {
        // Still in place: writing now would replace the player's file, so leave it for a
        // later look and let the next save decide.
        return out;
    }
    std::string saveErr;
    // A failed write adds a message but does not change the status: the caller still has the
    // first-start record and can save it later.
    if (!Save(path, out.data, &saveErr)) out.messages.push_back(saveErr);
    return out;
}

}  // namespace sp
