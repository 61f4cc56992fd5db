/*
 * Parses a binary object-graph stream in one forward pass into a document of objects keyed by id.
 * Read hands the bytes to a Parser, whose Parse checks the header and loops over the top-level
 * records. ReadObject picks the string, class or array reader; the latter two read members and
 * non-primitive elements through ReadSlot, which recurses into ReadObject for an object written
 * inline. The steps share a cursor, an element budget and tables of libraries and class layouts,
 * which must be filled before a record uses them. References may point forward, so they are
 * checked after the last record.
 */
#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/NrbfText.h"

namespace sp {
namespace {

// Serves error messages only. It also names kinds that the parser refuses, so that a message can
// say what was met; a code without a name, such as 18, gives "unknown".
const char* RecordName(uint8_t rt) {
    switch (rt) {
        case 0: return "SerializationHeader";
        case 1: return "ClassWithId";
        case 2: return "SystemClassWithMembers";
        case 3: return "ClassWithMembers";
        case 4: return "SystemClassWithMembersAndTypes";
        case 5: return "ClassWithMembersAndTypes";
        case 6: return "BinaryObjectString";
        case 7: return "BinaryArray";
        case 8: return "MemberPrimitiveTyped";
        case 9: return "MemberReference";
        case 10: return "ObjectNull";
        case 11: return "MessageEnd";
        case 12: return "BinaryLibrary";
        case 13: return "ObjectNullMultiple256";
        case 14: return "ObjectNullMultiple";
        case 15: return "ArraySinglePrimitive";
        case 16: return "ArraySingleObject";
        case 17: return "ArraySingleString";
        case 21: return "MethodCall";
        case 22: return "MethodReturn";
        default: return "unknown";
    }
}

// Codes 2 and 3 are left out: those records carry member names without member types, and ReadClass
// cannot read values without the types. They end in the "not allowed" errors.
bool IsClassRecord(uint8_t rt) {
    return rt == uint8_t(NrbfRecordType::ClassWithId) ||
           rt == uint8_t(NrbfRecordType::SystemClassWithMembersAndTypes) ||
           rt == uint8_t(NrbfRecordType::ClassWithMembersAndTypes);
}

bool IsArrayRecord(uint8_t rt) {
    return rt == uint8_t(NrbfRecordType::BinaryArray) || rt == uint8_t(NrbfRecordType::ArraySinglePrimitive) ||
           rt == uint8_t(NrbfRecordType::ArraySingleObject) || rt == uint8_t(NrbfRecordType::ArraySingleString);
}

// Accepts "0", "-12" and "-12.50"; refuses "+1", ".5", "5." and "1e3". The text is kept as it is
// in the value, so this is the only check of its form.
bool IsDecimalText(const std::string& s) {
    // Invariant-culture form: optional minus, digits, optional fraction.
    if (s.empty() || s.size() > 64) return false;
    size_t i = 0;
    if (s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i] != '.') return false;
    ++i;
    size_t frac = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
    return frac > 0 && i == s.size();
}

// Good for a single Run, which moves the document out and resets nothing. A reading method that
// returns false may leave the cursor in the middle of a record, so its caller must return false as
// well and not try another reading.
class Parser {
public:
    Parser(const uint8_t* data, size_t size, const NrbfReadLimits& limits) : d_(data), n_(size), lim_(limits) {}

    NrbfResult<NrbfDocument> Run() {
        if (!Parse()) return NrbfResult<NrbfDocument>::Fail(error_);
        return std::move(doc_);
    }

private:
    // A reference whose target may not have been read yet. `declared` is not owned: it points into
    // a class layout held by metadata_ or at an array type held by elementTypes_, and both must
    // last until Parse has checked the list. `offset` is kept so that a late error still names the
    // place of the reference.
    struct Pending {
        const NrbfMemberType* declared;
        int32_t target;
        size_t offset;
    };

    // ---- errors and the cursor ----

    bool Fail(const std::string& what) { return FailAt(what, pos_); }
    // Returns false so that callers can write "return FailAt(...)". Only the first message is
    // kept, since it is the one nearest the cause.
    bool FailAt(const std::string& what, size_t offset) {
        if (error_.empty()) error_ = "NRBF: " + what + " (at byte " + std::to_string(offset) + ")";
        return false;
    }
    // Cannot wrap around, because pos_ never passes n_: the cursor moves only after a check
    // against the bytes left. Comparing a count with this value also avoids the overflow that pos_
    // + count could have.
    size_t Left() const { return n_ - pos_; }
    bool Need(size_t count, const char* what) {
        if (count > Left()) return Fail(std::string("stream ends inside ") + what);
        return true;
    }
    bool U8(uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = d_[pos_++];
        return true;
    }
    // Little-endian, put together byte by byte, so neither the host's byte order nor the alignment
    // of the data matters. Bytes 01 02 00 00 give 0x0201 = 513. `bytes` must be at most 8, the
    // width of the result.
    bool Raw(uint64_t& v, size_t bytes, const char* what) {
        if (!Need(bytes, what)) return false;
        v = 0;
        for (size_t i = 0; i < bytes; ++i) v |= uint64_t{d_[pos_ + i]} << (8 * i);
        pos_ += bytes;
        return true;
    }
    bool I32(int32_t& v, const char* what) {
        uint64_t raw;
        if (!Raw(raw, 4, what)) return false;
        // Goes through uint32_t so that the top bit becomes the sign: FF FF FF FF reads as -1.
        // Callers that take a length or count have to refuse negative values themselves.
        v = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }
    // Length, then UTF-8 bytes. The length is 7 bits per byte, at most 5 bytes, <= INT32_MAX.
    bool Lps(std::string& out, const char* what) {
        uint32_t len = 0;
        size_t start = pos_;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b, what)) return false;
            // Four bytes have given 28 bits, so the fifth may add only 3 more, 31 in all. The mask
            // also covers the continuation bit, so a sixth byte is never read and the shift stays
            // at 28 or less.
            if (i == 4 && (b & 0xF8) != 0) return FailAt(std::string("bad length prefix of ") + what, start);
            // The low group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            len |= uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Must come before the view is made, as the length is still an unchecked number from the
        // stream.
        if (!Need(len, what)) return false;
        std::string_view text(reinterpret_cast<const char*>(d_ + pos_), len);
        if (!NrbfText::IsValidUtf8(text)) return Fail(std::string("invalid UTF-8 in ") + what);
        out.assign(text);
        pos_ += len;
        return true;
    }
    bool NonEmptyLps(std::string& out, const char* what) {
        size_t start = pos_;
        if (!Lps(out, what)) return false;
        if (out.empty()) return FailAt(std::string("empty ") + what, start);
        return true;
    }

    // ---- budgets and ids ----

    bool Charge(size_t count, const char* what) {
        // Written as a subtraction so that a huge count cannot overflow the sum. elements_ never
        // exceeds the limit, so the difference cannot wrap either. Callers charge before they
        // resize a vector, which is what keeps the allocation bounded.
        if (count > lim_.maxElements - elements_)
            return Fail(std::string("too many elements (") + what + "): limit " + std::to_string(lim_.maxElements));
        elements_ += count;
        return true;
    }
    // Called before the rest of an object is read, so a bad id costs no further work. Negative ids
    // pass; only 0 is refused. The size test is >= because the object about to be added counts as
    // well.
    bool CheckNewId(int32_t id, size_t offset) {
        if (id == 0) return FailAt("object id 0", offset);
        if (doc_.find(id)) return FailAt("duplicate object id " + std::to_string(id), offset);
        if (doc_.size() >= lim_.maxObjects)
            return FailAt("too many objects: limit " + std::to_string(lim_.maxObjects), offset);
        return true;
    }
    bool Insert(NrbfObject o, size_t offset) {
        NrbfStatus s = doc_.Insert(std::move(o));
        if (!s) return FailAt(s.error(), offset);
        return true;
    }

    // ---- stream ----

    bool Parse() {
        if (n_ > lim_.maxInputBytes)
            return Fail("stream of " + std::to_string(n_) + " bytes exceeds the limit of " +
                        std::to_string(lim_.maxInputBytes));
        uint8_t rt;
        if (!U8(rt, "header")) return false;
        // The code was read at byte 0, so the offset is given outright; pos_ has already moved on
        // to 1.
        if (rt != uint8_t(NrbfRecordType::SerializedStreamHeader)) return FailAt("no serialization header", 0);
        int32_t rootId, headerId, major, minor;
        if (!I32(rootId, "header") || !I32(headerId, "header") || !I32(major, "header") || !I32(minor, "header"))
            return false;
        if (major != 1 || minor != 0)
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        if (rootId == 0) return Fail("root id 0");
        // An object record takes at least 9 bytes; reserve for small streams (a save file)
        // so the table does not move as it grows, but never much memory up front.
        doc_.Reserve(std::min({n_ / 9, lim_.maxObjects, size_t{1024}}));
        // Top-level records start at depth 0. Their order is free, except that a library or a
        // class layout must come before the record that names it. Running out of bytes before
        // MessageEnd is an error, not an end.
        for (;;) {
            size_t at = pos_;
            if (!U8(rt, "record list (no MessageEnd)")) return false;
            if (rt == uint8_t(NrbfRecordType::MessageEnd)) break;
            if (rt == uint8_t(NrbfRecordType::BinaryLibrary)) {
                if (!ReadLibrary()) return false;
                continue;
            }
            if (IsClassRecord(rt) || IsArrayRecord(rt) || rt == uint8_t(NrbfRecordType::BinaryObjectString)) {
                int32_t id;
                if (!ReadObject(rt, 0, id)) return false;
                continue;
            }
            return FailAt(
                std::string("record type ") + std::to_string(rt) + " (" + RecordName(rt) + ") is not allowed here", at);
        }
        // The stream must end exactly at MessageEnd, so two streams joined together are refused.
        if (pos_ != n_) return Fail(std::to_string(n_ - pos_) + " bytes after MessageEnd");
        if (!doc_.find(rootId)) return Fail("root object " + std::to_string(rootId) + " is missing");
        // Runs when all objects are in the document, which is what allows forward references and
        // cycles. Objects written inline were checked in ReadSlot and are not in this list.
        for (const Pending& p : pending_) {
            const NrbfObject* t = doc_.find(p.target);
            if (!t) return FailAt("reference to missing object " + std::to_string(p.target), p.offset);
            if (!NrbfAccepts(*p.declared, *t))
                return FailAt("reference to object " + std::to_string(p.target) + ", a " + t->Describe() + ", where " +
                                  p.declared->Describe() + " is declared",
                              p.offset);
        }
        doc_.setRootId(rootId);
        return true;
    }

    bool ReadLibrary() {
        size_t at = pos_;
        int32_t id;
        std::string name;
        if (!I32(id, "BinaryLibrary") || !NonEmptyLps(name, "library name")) return false;
        if (id <= 0) return FailAt("library id " + std::to_string(id) + " is not positive", at);
        // emplace leaves an existing entry alone and reports it through `second`, so an id cannot
        // be given a new name halfway through the stream.
        if (!libraries_.emplace(id, std::move(name)).second)
            return FailAt("duplicate library id " + std::to_string(id), at);
        return true;
    }

    // Looks only at libraries read so far, so a BinaryLibrary record must precede the first class
    // or member type that uses its id. `at` is the offset of the id, for the message.
    bool LibraryName(int32_t id, std::string& out, size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return FailAt("undeclared library id " + std::to_string(id), at);
        out = it->second;
        return true;
    }

    bool PrimitiveCode(NrbfPrimitiveType& p) {
        size_t at = pos_;
        uint8_t code;
        if (!U8(code, "primitive type")) return false;
        if (!NrbfIsValuePrimitive(code)) return FailAt("invalid primitive type code " + std::to_string(code), at);
        p = static_cast<NrbfPrimitiveType>(code);
        return true;
    }

    // Reads what follows a type byte, which depends on the kind: a primitive code, a class name,
    // or a class name with a library id. The remaining kinds add no bytes, so the default case
    // succeeds without moving the cursor. BinaryType must have set t.binaryType first.
    bool AdditionalInfo(NrbfMemberType& t) {
        switch (t.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: return PrimitiveCode(t.primitive);
            case NrbfBinaryType::SystemClass: return NonEmptyLps(t.className, "system class name");
            case NrbfBinaryType::Class: {
                if (!NonEmptyLps(t.className, "class name")) return false;
                size_t at = pos_;
                int32_t lib;
                return I32(lib, "class type info") && LibraryName(lib, t.library, at);
            }
            default: return true;
        }
    }

    bool BinaryType(NrbfMemberType& t) {
        size_t at = pos_;
        uint8_t b;
        if (!U8(b, "member type")) return false;
        // The range check comes before the cast, so the switches on binaryType do not meet a value
        // above PrimitiveArray.
        if (b > uint8_t(NrbfBinaryType::PrimitiveArray)) return FailAt("invalid member type " + std::to_string(b), at);
        t = NrbfMemberType{};
        t.binaryType = static_cast<NrbfBinaryType>(b);
        return true;
    }

    // Reads a bare value with no record byte in front. It serves primitive members, boxed values
    // and primitive arrays, apart from Char arrays, which need their own handling of surrogate
    // pairs.
    bool ReadPrimitive(NrbfPrimitiveType p, NrbfValue& out) {
        size_t at = pos_;
        switch (p) {
            case NrbfPrimitiveType::Boolean: {
                uint8_t b;
                if (!U8(b, "Boolean")) return false;
                if (b > 1) return FailAt("Boolean byte " + std::to_string(b), at);
                out = NrbfValue::Boolean(b == 1);
                return true;
            }
            case NrbfPrimitiveType::Char: {
                char32_t cp;
                size_t len = NrbfText::DecodeOne(d_ + pos_, Left(), cp);
                // A single Char holds 16 bits, so a code point above U+FFFF has no room here; only
                // a Char array may split one into two elements.
                if (len == 0 || cp > 0xFFFF) return FailAt("invalid UTF-8 Char", at);
                pos_ += len;
                out = NrbfValue::Char(static_cast<char16_t>(cp));
                return true;
            }
            case NrbfPrimitiveType::Decimal: {
                std::string text;
                if (!Lps(text, "Decimal")) return false;
                if (!IsDecimalText(text)) return FailAt("malformed Decimal", at);
                out = NrbfValue::Decimal(std::move(text));
                return true;
            }
            default: {
                int size = NrbfPrimitiveSize(p);
                // A kind with no fixed size that was not handled above has no encoding to read, so
                // it is refused rather than read as zero bytes.
                if (size == 0) return FailAt("primitive type " + std::to_string(int(p)) + " has no value", at);
                uint64_t raw;
                if (!Raw(raw, static_cast<size_t>(size), NrbfPrimitiveName(p))) return false;
                // FromBits sign-extends the signed kinds, as NrbfValue's constructors do.
                out = NrbfValue::FromBits(p, raw);
                return true;
            }
        }
    }

    // One value in a slot (member or array element) declared as `declared`. Inside arrays a
    // run of nulls comes back as nullRun > 0.
    bool ReadSlot(const NrbfMemberType& declared, bool inArray, int depth, NrbfValue& out, uint32_t& nullRun) {
        // Zero tells the caller that `out` holds exactly one value, which may itself be a single
        // null. Class members depend on this, since they ignore the run.
        nullRun = 0;
        if (declared.binaryType == NrbfBinaryType::Primitive) return ReadPrimitive(declared.primitive, out);
        size_t at = pos_;
        uint8_t rt;
        if (!U8(rt, "value")) return false;
        // A library may be declared just before the value that needs it and fills no slot of its
        // own. `at` moves along, so later errors name the value's record and not the library's.
        while (rt == uint8_t(NrbfRecordType::BinaryLibrary)) {
            if (!ReadLibrary()) return false;
            at = pos_;
            if (!U8(rt, "value")) return false;
        }
        switch (static_cast<NrbfRecordType>(rt)) {
            case NrbfRecordType::ObjectNull: out = NrbfValue::Null(); return true;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                if (!inArray) return FailAt("a run of nulls outside an array", at);
                // A run fills several slots at once, which only the array loop can do; for a class
                // member it would shift the values that follow.
                uint32_t count;
                if (rt == uint8_t(NrbfRecordType::ObjectNullMultiple256)) {
                    uint8_t c;
                    if (!U8(c, "null run")) return false;
                    count = c;
                } else {
                    int32_t c;
                    if (!I32(c, "null run")) return false;
                    if (c < 0) return FailAt("negative null run", at);
                    count = static_cast<uint32_t>(c);
                }
                // A run of 0 would look to the caller like one ordinary value, and the null in
                // `out` would fill a slot the stream never gave.
                if (count == 0) return FailAt("empty null run", at);
                nullRun = count;
                out = NrbfValue::Null();
                return true;
            }
            case NrbfRecordType::MemberReference: {
                int32_t id;
                if (!I32(id, "MemberReference")) return false;
                if (id == 0) return FailAt("reference to object id 0", at);
                // Stores the address of `declared`, not a copy, so callers must pass a type that
                // outlives the parse and does not move. The target is not looked up here, as it
                // may come later in the stream.
                pending_.push_back({&declared, id, at});
                out = NrbfValue::Reference(id);
                return true;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                // A typed primitive fits only a slot declared as Object. A slot declared as a
                // primitive has returned above, since its value carries no record byte.
                if (declared.binaryType != NrbfBinaryType::Object)
                    return FailAt("a boxed primitive where " + declared.Describe() + " is declared", at);
                NrbfPrimitiveType p;
                return PrimitiveCode(p) && ReadPrimitive(p, out);
            }
            default: break;
        }
        if (IsClassRecord(rt) || IsArrayRecord(rt) || rt == uint8_t(NrbfRecordType::BinaryObjectString)) {
            // Bounds the recursion, and so the stack. With a limit of 64, an object at depth 64
            // can still be read, but it cannot hold another inline object, not even a string;
            // references to objects elsewhere remain possible.
            if (depth >= lim_.maxDepth) return FailAt("objects nested too deeply", at);
            int32_t id;
            if (!ReadObject(rt, depth + 1, id)) return false;
            // Not null, because ReadObject succeeds only after inserting the object under this id.
            const NrbfObject* o = doc_.find(id);
            if (!NrbfAccepts(declared, *o))
                return FailAt("a " + o->Describe() + " where " + declared.Describe() + " is declared", at);
            out = NrbfValue::Reference(id);
            return true;
        }
        return FailAt(
            std::string("record type ") + std::to_string(rt) + " (" + RecordName(rt) + ") is not allowed as a value",
            at);
    }

    // The record byte has been consumed, and callers pass only class, array and string codes;
    // whatever is neither string nor class is read as an array. `id` is set only on success.
    bool ReadObject(uint8_t rt, int depth, int32_t& id) {
        if (rt == uint8_t(NrbfRecordType::BinaryObjectString)) return ReadString(id);
        if (IsClassRecord(rt)) return ReadClass(rt, depth, id);
        return ReadArray(rt, depth, id);
    }

    bool ReadString(int32_t& id) {
        // The caller has consumed the record byte, so this offset is that of the object id, one
        // past the start of the record. ReadClass and ReadArray do the same.
        size_t at = pos_;
        NrbfObject o;
        o.kind = NrbfObjectKind::String;
        if (!I32(o.id, "BinaryObjectString") || !CheckNewId(o.id, at) || !Lps(o.text, "string")) return false;
        id = o.id;
        return Insert(std::move(o), at);
    }

    bool ReadClass(uint8_t rt, int depth, int32_t& id) {
        size_t at = pos_;
        int32_t objectId;
        if (!I32(objectId, "class record") || !CheckNewId(objectId, at)) return false;
        std::shared_ptr<const NrbfClass> cls;
        if (rt == uint8_t(NrbfRecordType::ClassWithId)) {
            int32_t metadataId;
            size_t metaAt = pos_;
            if (!I32(metadataId, "ClassWithId")) return false;
            // Takes over the layout of an earlier class record, named by that record's object id.
            // An id that belongs to a string, an array or another ClassWithId is not in the table
            // and fails.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                return FailAt("ClassWithId refers to undefined class record " + std::to_string(metadataId), metaAt);
            cls = it->second;
        } else {
            auto c = std::make_shared<NrbfClass>();
            if (!NonEmptyLps(c->name, "class name")) return false;
            size_t countAt = pos_;
            int32_t count;
            if (!I32(count, "member count")) return false;
            // The count is compared with the bytes left because each member needs at least one
            // byte; otherwise a short stream could ask for a large vector. The test for negative
            // comes first, so the casts are exact.
            if (count < 0 || static_cast<size_t>(count) > lim_.maxMembersPerClass ||
                static_cast<size_t>(count) > Left())
                return FailAt("bad member count " + std::to_string(count), countAt);
            c->members.resize(static_cast<size_t>(count));
            std::unordered_set<std::string> seen;
            for (NrbfMember& m : c->members) {
                size_t nameAt = pos_;
                if (!NonEmptyLps(m.name, "member name")) return false;
                if (!seen.insert(m.name).second) return FailAt("duplicate member name " + m.name, nameAt);
            }
            // The stream groups these by kind, not by member: all type bytes, then all additional
            // data, so the two loops cannot be merged. For an Int32 and a string member it holds
            // two type bytes, then one primitive code; the string adds nothing.
            for (NrbfMember& m : c->members)
                if (!BinaryType(m.type)) return false;
            for (NrbfMember& m : c->members)
                if (!AdditionalInfo(m.type)) return false;
            if (rt == uint8_t(NrbfRecordType::ClassWithMembersAndTypes)) {
                size_t libAt = pos_;
                int32_t lib;
                if (!I32(lib, "class library") || !LibraryName(lib, c->library, libAt)) return false;
            }
            cls = c;
            // Registered before the values are read, so that a nested instance of the same class,
            // such as the next node of a linked list, can already name it through ClassWithId.
            metadata_.emplace(objectId, cls);
        }
        // Also needed for ClassWithId: such a record is short but can call up a layout with
        // thousands of members, so the check of the count against the stream does not cover it.
        if (!Charge(cls->members.size(), "class members")) return false;
        NrbfObject o;
        o.id = objectId;
        o.kind = NrbfObjectKind::Class;
        o.cls = cls;
        // Inserted while still empty, so that an inline object in one of its members that repeats
        // this id is caught as a duplicate.
        if (!Insert(std::move(o), at)) return false;
        // Collected in a local vector because reading a member can insert further objects into
        // doc_. The object is then looked up again by id, so no pointer into the document is held
        // across those reads.
        std::vector<NrbfValue> values(cls->members.size());
        for (size_t i = 0; i < values.size(); ++i) {
            uint32_t nullRun;
            if (!ReadSlot(cls->members[i].type, false, depth, values[i], nullRun)) return false;
        }
        doc_.find(objectId)->members = std::move(values);
        id = objectId;
        return true;
    }

    bool ReadPrimitiveElements(NrbfPrimitiveType p, size_t length, std::vector<NrbfValue>& out) {
        int size = NrbfPrimitiveSize(p);
        // Every element takes at least one byte; fixed-size kinds take exactly `size`.
        size_t minBytes = size > 0 ? static_cast<size_t>(size) : 1;
        // Dividing avoids the overflow of length * size. With 4-byte elements and 10 bytes left,
        // 10 / 4 = 2, so a length of 3 is refused before anything is allocated.
        if (length > Left() / minBytes)
            return Fail("array of " + std::to_string(length) + " elements overruns the stream");
        if (!Charge(length, "array elements")) return false;
        out.resize(length);
        // `length` counts 16-bit chars, not code points, so the loop moves on by one or two slots
        // per character read.
        if (p == NrbfPrimitiveType::Char) {
            // Chars are UTF-8; a code point above U+FFFF stands for two chars (a surrogate pair).
            for (size_t i = 0; i < length;) {
                size_t at = pos_;
                char32_t cp;
                size_t len = NrbfText::DecodeOne(d_ + pos_, Left(), cp);
                if (len == 0) return FailAt("invalid UTF-8 in Char array", at);
                pos_ += len;
                if (cp > 0xFFFF) {
                    // Both halves must fit into the array; with one slot left, the second write
                    // would go past its end.
                    if (length - i < 2) return FailAt("surrogate pair overruns Char array", at);
                    // U+1F600 gives 0xF600: the high half is 0xD800 + 0x3D = 0xD83D and the low
                    // half 0xDC00 + 0x200 = 0xDE00.
                    cp -= 0x10000;
                    out[i++] = NrbfValue::Char(static_cast<char16_t>(0xD800 + (cp >> 10)));
                    out[i++] = NrbfValue::Char(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
                } else {
                    out[i++] = NrbfValue::Char(static_cast<char16_t>(cp));
                }
            }
            return true;
        }
        for (size_t i = 0; i < length; ++i)
            if (!ReadPrimitive(p, out[i])) return false;
        return true;
    }

    bool ReadRecordElements(const NrbfMemberType& type, size_t length, int depth, std::vector<NrbfValue>& out) {
        // The length is not compared with the bytes left, because a run of nulls fills many slots
        // with a few bytes. The element budget alone bounds the resize below.
        if (!Charge(length, "array elements")) return false;
        out.resize(length);
        for (size_t i = 0; i < length;) {
            size_t at = pos_;
            uint32_t nullRun;
            NrbfValue v;
            if (!ReadSlot(type, true, depth, v, nullRun)) return false;
            if (nullRun > 0) {
                // Skipped slots keep the value that resize gave them. With length 5, a value, a
                // run of 3 and a value move i through 1, 4 and 5; a run of 5 in place of the 3
                // would fail, as only 4 slots remain.
                if (nullRun > length - i) return FailAt("run of nulls overruns the array", at);
                i += nullRun;
            } else {
                out[i++] = std::move(v);
            }
        }
        return true;
    }

    bool ReadArray(uint8_t rt, int depth, int32_t& id) {
        size_t at = pos_;
        int32_t objectId;
        if (!I32(objectId, "array record") || !CheckNewId(objectId, at)) return false;
        // On the heap because pending references keep its address: it stays put when ownership
        // moves to elementTypes_, whereas the copy in the object may move with the document.
        auto type = std::make_unique<NrbfMemberType>();
        int32_t length = 0;
        size_t lengthAt = pos_;
        switch (static_cast<NrbfRecordType>(rt)) {
            case NrbfRecordType::ArraySinglePrimitive:
                if (!I32(length, "array length")) return false;
                type->binaryType = NrbfBinaryType::Primitive;
                if (!PrimitiveCode(type->primitive)) return false;
                break;
            case NrbfRecordType::ArraySingleObject:
                if (!I32(length, "array length")) return false;
                type->binaryType = NrbfBinaryType::Object;
                break;
            case NrbfRecordType::ArraySingleString:
                if (!I32(length, "array length")) return false;
                type->binaryType = NrbfBinaryType::String;
                break;
            default: {  // BinaryArray
                uint8_t arrayType;
                int32_t rank;
                size_t shapeAt = pos_;
                if (!U8(arrayType, "BinaryArray") || !I32(rank, "BinaryArray")) return false;
                // 0 = single, 1 = jagged (an array of arrays, still one dimension).
                if (arrayType > 1) return FailAt("multi-dimensional or offset arrays are not supported", shapeAt);
                if (rank != 1) return FailAt("array rank " + std::to_string(rank) + " is not supported", shapeAt);
                lengthAt = pos_;
                // The order is fixed by the format: length, type byte, then the type's additional
                // data. Only this record kind can declare arrays of a named class or arrays of
                // arrays.
                if (!I32(length, "array length") || !BinaryType(*type) || !AdditionalInfo(*type)) return false;
                break;
            }
        }
        if (length < 0) return FailAt("negative array length", lengthAt);
        NrbfObject o;
        o.id = objectId;
        o.kind = NrbfObjectKind::Array;
        o.elementType = *type;
        if (!Insert(std::move(o), at)) return false;
        std::vector<NrbfValue> elements;
        bool ok = type->binaryType == NrbfBinaryType::Primitive
                      ? ReadPrimitiveElements(type->primitive, static_cast<size_t>(length), elements)
                      : ReadRecordElements(*type, static_cast<size_t>(length), depth, elements);
        // On failure `type` is destroyed while pending_ may still point at it. That is harmless
        // only because Parse returns before it walks the list.
        if (!ok) return false;
        doc_.find(objectId)->elements = std::move(elements);
        // References made from this array's elements point at `type`; keep it alive.
        elementTypes_.push_back(std::move(type));
        id = objectId;
        return true;
    }

    // Borrowed from the caller; the buffer must stay valid until Run returns.
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
    NrbfReadLimits lim_;
    NrbfDocument doc_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the object id of the record that defined the class. The layout is shared with the
    // instances, and its member types must not change or move while pending_ points at them.
    std::unordered_map<int32_t, std::shared_ptr<const NrbfClass>> metadata_;
    std::vector<std::unique_ptr<NrbfMemberType>> elementTypes_;
    std::vector<Pending> pending_;
    // Array elements and class members charged so far, over the whole stream.
    size_t elements_ = 0;
    std::string error_;
};

}  // namespace

NrbfResult<NrbfDocument> NrbfReader::Read(const uint8_t* data, size_t size, const NrbfReadLimits& limits) {
    if (!data && size > 0) return NrbfResult<NrbfDocument>::Fail("NRBF: no data");
    static const uint8_t empty = 0;
    Parser p(data ? data : &empty, size, limits);
    return p.Run();
}

}  // namespace sp
