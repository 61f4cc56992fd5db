/*
 * Turns a document into the bytes of a .NET binary object stream. Emit writes the header and then
 * works through a queue that starts with the root; WriteClass and WriteArray write one object and
 * hand non-primitive values to Slot, which writes strings in place and queues other new objects
 * behind a reference. Stream ids are assigned when an object is first met, so a reference can
 * precede its target. Libraries and class layouts are remembered and referred to by id later.
 * Helpers return false on failure, which unwinds to Run with the first message recorded.
 */
#include "engine/nrbf/NrbfWriter.h"

#include <deque>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/nrbf/NrbfText.h"

namespace sp {
namespace {

// Decides whether a class-typed element is itself an array: "CarData[]" is, "CarData" is not.
bool IsArrayTypeName(const std::string& name) {
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "[]") == 0;
}

// Names the slot being written, for error messages; turned into text only on failure.
struct Where {
    // When set, `member` must be a valid index into its members. When null, arrayId names the
    // slot.
    const NrbfClass* cls = nullptr;  // a member of this class...
    size_t member = 0;
    int32_t arrayId = 0;  // ...or an element of this array
    std::string Text() const {
        if (cls) return cls->name + "." + cls->members[member].name;
        return "element of array " + std::to_string(arrayId);
    }
};

// Good for one run: ids, caches and output accumulate in the fields, and Run moves the output
// away. The document must outlive it, since the queue and caches hold pointers into the graph.
class Emitter {
public:
    explicit Emitter(const NrbfDocument& doc) : doc_(doc) {}

    NrbfResult<std::vector<uint8_t>> Run() {
        if (!Emit()) return NrbfResult<std::vector<uint8_t>>::Fail("NRBF write: " + error_);
        return std::move(out_);
    }

private:
    // The first message wins, because the innermost failure is the most precise and callers
    // further out may call Fail again. Returning false lets them write `return Fail(...)`.
    bool Fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }

    void U8(uint8_t v) { out_.push_back(v); }
    // Little-endian, lowest byte first: 0x0102 in two bytes gives 02 01. Dropping the high bytes
    // of a sign-extended negative leaves its correct short form.
    void Raw(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // Writes a string after its length in bytes, not characters. The length goes out seven bits at
    // a time, low bits first, with the top bit set while more follow: 300 gives AC 02.
    bool Lps(const std::string& s, const char* what) {
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return Fail(std::string(what) + " is too long");
        if (!NrbfText::IsValidUtf8(s)) return Fail(std::string(what) + " is not valid UTF-8");
        uint32_t n = static_cast<uint32_t>(s.size());
        // A do-while, so that an empty string still writes its single zero length byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }

    // Ids begin at 1 and are shared by objects and libraries. The limit is tested before the
    // increment because signed overflow is undefined.
    bool NextId(int32_t& id) {
        if (counter_ == std::numeric_limits<int32_t>::max()) return Fail("out of object ids");
        id = ++counter_;
        return true;
    }

    bool Emit() {
        const NrbfObject* root = doc_.root();
        if (!root) return Fail("the root object " + std::to_string(doc_.rootId()) + " does not exist");
        int32_t rootId;
        if (!NextId(rootId)) return false;
        // The root must be registered before the loop, as WriteObject looks its id up. Setting
        // previous_ as well means that a first reference back to the root draws no new id.
        ids_[root->id] = rootId;
        previous_ = root;
        previousId_ = rootId;
        queue_.push_back(root);
        U8(uint8_t(NrbfRecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        // WriteObject may append to the queue. An object joins it only when its id is first
        // assigned, so cycles still end.
        while (!queue_.empty()) {
            const NrbfObject* o = queue_.front();
            queue_.pop_front();
            if (!WriteObject(*o)) return false;
        }
        U8(uint8_t(NrbfRecordType::MessageEnd));
        return true;
    }

    // Returns the known id, or writes a library record on the spot. Call it between records, never
    // halfway through one.
    bool Library(const std::string& name, int32_t& id) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) {
            id = it->second;
            return true;
        }
        if (!NextId(id)) return false;
        U8(uint8_t(NrbfRecordType::BinaryLibrary));
        I32(id);
        if (!Lps(name, "library name")) return false;
        libraries_.emplace(name, id);
        return true;
    }

    // Run before a record begins, so that TypeInfo can later find the id without writing a library
    // record in the middle. Kinds other than Class have no library to write.
    bool NeedLibrary(const NrbfMemberType& t) {
        int32_t unused;
        if (t.binaryType != NrbfBinaryType::Class) return true;
        if (t.library.empty()) return Fail("class " + t.className + " has no library");
        return Library(t.library, unused);
    }

    // Writes the detail that follows a type's kind byte: a primitive code, a class name, or a
    // class name and library id. The remaining kinds have no detail.
    bool TypeInfo(const NrbfMemberType& t) {
        switch (t.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!NrbfIsValuePrimitive(uint8_t(t.primitive)))
                    return Fail("invalid primitive type " + std::to_string(int(t.primitive)));
                U8(uint8_t(t.primitive));
                return true;
            case NrbfBinaryType::SystemClass:
                if (t.className.empty()) return Fail("empty system class name");
                return Lps(t.className, "class name");
            case NrbfBinaryType::Class: {
                if (t.className.empty()) return Fail("empty class name");
                if (!Lps(t.className, "class name")) return false;
                auto lib = libraries_.find(t.library);
                if (lib == libraries_.end()) return Fail("library of class " + t.className + " not written");
                I32(lib->second);
                return true;
            }
            default: return true;
        }
    }

    // Writes the bare value with no type byte; the caller has already recorded the type.
    bool Primitive(NrbfPrimitiveType p, const NrbfValue& v, const Where& what) {
        if (!v.isPrimitive() || v.primitiveType() != p)
            return Fail(what.Text() + " holds " + v.Describe() + " where " + NrbfPrimitiveName(p) + " is declared");
        switch (p) {
            case NrbfPrimitiveType::Char: {
                char16_t c = *v.asChar();
                // Half of a surrogate pair has no valid UTF-8 form, and AppendUtf8 would encode it
                // without complaint.
                if (c >= 0xD800 && c <= 0xDFFF) return Fail(what.Text() + " is a lone surrogate Char");
                std::string s;
                NrbfText::AppendUtf8(s, c);
                out_.insert(out_.end(), s.begin(), s.end());
                return true;
            }
            case NrbfPrimitiveType::Decimal: return Lps(v.decimalText(), "Decimal");
            default: {
                int size = NrbfPrimitiveSize(p);
                // Stops None, Null and String, which would otherwise write zero bytes and shift
                // everything after them.
                if (size == 0) return Fail(what.Text() + ": primitive type without a value");
                Raw(v.bits(), size);
                return true;
            }
        }
    }

    // A value in a slot that is not an inline primitive: a record of its own.
    bool Slot(const NrbfMemberType& declared, const NrbfValue& v, const Where& what) {
        // Comes before the null test, so a null in a primitive slot is an error and not a null
        // record.
        if (declared.binaryType == NrbfBinaryType::Primitive) return Primitive(declared.primitive, v, what);
        if (v.isNull()) {
            U8(uint8_t(NrbfRecordType::ObjectNull));
            return true;
        }
        if (v.isPrimitive()) {
            // A primitive outside a primitive slot needs its own type byte, and only a slot
            // declared Object may hold one.
            if (declared.binaryType != NrbfBinaryType::Object)
                return Fail(what.Text() + " holds " + v.Describe() + " where " + declared.Describe() + " is declared");
            if (!NrbfIsValuePrimitive(uint8_t(v.primitiveType())))
                return Fail(what.Text() + " holds an invalid primitive");
            U8(uint8_t(NrbfRecordType::MemberPrimitiveTyped));
            U8(uint8_t(v.primitiveType()));
            return Primitive(v.primitiveType(), v, what);
        }
        const NrbfObject* target = doc_.find(v.referenceId());
        if (!target) return Fail(what.Text() + " refers to missing object " + std::to_string(v.referenceId()));
        if (!NrbfAccepts(declared, *target))
            return Fail(what.Text() + " refers to a " + target->Describe() + " where " + declared.Describe() +
                        " is declared");
        // .NET draws a fresh id for every object it looks up, even one it has seen before
        // (then the id is simply skipped), unless it is the very object it looked up last.
        // Doing the same keeps our ids, and so our bytes, identical to .NET's.
        if (target == previous_) {
            U8(uint8_t(NrbfRecordType::MemberReference));
            I32(previousId_);
            return true;
        }
        int32_t id;
        // Drawn even if the target turns out to be known. With the root as 1 and no libraries in
        // between, slots A, B, A, C give A 2 and B 3; the second A uses up 4 but refers to 2, and
        // C gets 5.
        if (!NextId(id)) return false;
        previous_ = target;
        auto it = ids_.find(target->id);
        if (it != ids_.end()) {
            previousId_ = it->second;
            U8(uint8_t(NrbfRecordType::MemberReference));
            I32(it->second);
            return true;
        }
        // previous_ and previousId_ must change together, or the shortcut above would write
        // another object's id.
        previousId_ = id;
        ids_.emplace(target->id, id);
        // A string is written in full at its first use and not queued; later uses refer back to
        // it.
        if (target->isString()) {
            U8(uint8_t(NrbfRecordType::BinaryObjectString));
            I32(id);
            return Lps(target->text, "string");
        }
        queue_.push_back(target);
        U8(uint8_t(NrbfRecordType::MemberReference));
        I32(id);
        return true;
    }

    bool WriteObject(const NrbfObject& o) {
        // Relies on the id being registered before the object was queued; `at` throws otherwise.
        int32_t id = ids_.at(o.id);
        switch (o.kind) {
            // Only a root that is a string gets here, since Slot writes other strings itself.
            case NrbfObjectKind::String:
                U8(uint8_t(NrbfRecordType::BinaryObjectString));
                I32(id);
                return Lps(o.text, "string");
            case NrbfObjectKind::Class: return WriteClass(o, id);
            case NrbfObjectKind::Array: return WriteArray(o, id);
        }
        return Fail("unknown object kind");
    }

    // Writes the full layout the first time a class appears, and afterwards just the id of the
    // object that carried it. The values follow in both cases.
    bool WriteClass(const NrbfObject& o, int32_t id) {
        if (!o.cls) return Fail("object " + std::to_string(o.id) + " has no class");
        const NrbfClass& c = *o.cls;
        if (c.name.empty()) return Fail("object " + std::to_string(o.id) + " has an unnamed class");
        // The value loop at the end indexes both lists by the same counter.
        if (o.members.size() != c.members.size())
            return Fail("object of class " + c.name + " has " + std::to_string(o.members.size()) + " values for " +
                        std::to_string(c.members.size()) + " members");
        std::string key = c.name + '\n' + c.library;
        auto it = classes_.find(key);
        // Name and library are not enough: the layout must be equal too. An object whose layout
        // differs from the remembered one gets a full record of its own.
        if (it != classes_.end() && *it->second.cls == c) {
            U8(uint8_t(NrbfRecordType::ClassWithId));
            I32(id);
            I32(it->second.id);
        } else {
            int32_t libId = 0;
            // Libraries have to be out before the class record starts, as they are records
            // themselves. This order also decides which ids they receive.
            if (!c.library.empty() && !Library(c.library, libId)) return false;
            for (const NrbfMember& m : c.members)
                if (!NeedLibrary(m.type)) return false;
            U8(uint8_t(c.library.empty() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                         : NrbfRecordType::ClassWithMembersAndTypes));
            I32(id);
            if (!Lps(c.name, "class name")) return false;
            I32(static_cast<int32_t>(c.members.size()));
            for (const NrbfMember& m : c.members)
                if (m.name.empty() || !Lps(m.name, "member name")) return Fail("bad member name in class " + c.name);
            // Two passes: all kind bytes first, then the details. Members Int32 and String give
            // kinds 0 and 1, then the single detail byte 8.
            for (const NrbfMember& m : c.members) U8(uint8_t(m.type.binaryType));
            for (const NrbfMember& m : c.members)
                if (!TypeInfo(m.type)) return false;
            if (!c.library.empty()) I32(libId);
            // Keeps the first layout written under this key; later variants do not replace it.
            if (it == classes_.end()) classes_.emplace(key, ClassRecord{id, &c});
        }
        for (size_t i = 0; i < c.members.size(); ++i)
            if (!Slot(c.members[i].type, o.members[i], Where{&c, i, 0})) return false;
        return true;
    }

    // Picks the shortest form for a run of at least one: 1 needs no count, 255 fits in one byte,
    // and 256 takes four.
    void NullRun(uint32_t n) {
        if (n == 1) {
            U8(uint8_t(NrbfRecordType::ObjectNull));
        } else if (n < 256) {
            U8(uint8_t(NrbfRecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(n));
        } else {
            U8(uint8_t(NrbfRecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(n));
        }
    }

    // Three forms: primitives packed without per-element records, Object or String arrays with a
    // short header, and other element types with a header that spells the type out.
    bool WriteArray(const NrbfObject& o, int32_t id) {
        const NrbfMemberType& t = o.elementType;
        if (o.elements.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return Fail("array too long");
        int32_t length = static_cast<int32_t>(o.elements.size());
        Where what;
        what.arrayId = o.id;
        if (t.binaryType == NrbfBinaryType::Primitive) {
            if (!NrbfIsValuePrimitive(uint8_t(t.primitive))) return Fail("array of an invalid primitive type");
            U8(uint8_t(NrbfRecordType::ArraySinglePrimitive));
            I32(id);
            I32(length);
            U8(uint8_t(t.primitive));
            // Chars are handled together because a surrogate pair spans two elements, which
            // Primitive would reject one by one.
            if (t.primitive == NrbfPrimitiveType::Char) return CharElements(o, what);
            for (const NrbfValue& v : o.elements)
                if (!Primitive(t.primitive, v, what)) return false;
            return true;
        }
        if (t.binaryType == NrbfBinaryType::Object || t.binaryType == NrbfBinaryType::String) {
            U8(uint8_t(t.binaryType == NrbfBinaryType::Object ? NrbfRecordType::ArraySingleObject
                                                              : NrbfRecordType::ArraySingleString));
            I32(id);
            I32(length);
        } else {
            if (!NeedLibrary(t)) return false;
            // True when the elements are arrays themselves, either by kind or by a class name
            // ending in "[]".
            bool jagged = t.binaryType == NrbfBinaryType::PrimitiveArray ||
                          t.binaryType == NrbfBinaryType::StringArray || t.binaryType == NrbfBinaryType::ObjectArray ||
                          ((t.binaryType == NrbfBinaryType::Class || t.binaryType == NrbfBinaryType::SystemClass) &&
                           IsArrayTypeName(t.className));
            U8(uint8_t(NrbfRecordType::BinaryArray));
            I32(id);
            U8(jagged ? 1 : 0);
            I32(1);
            I32(length);
            U8(uint8_t(t.binaryType));
            if (!TypeInfo(t)) return false;
        }
        // Nulls are counted and written as one record when a non-null element or the end arrives:
        // null, null, A gives a run of 2, then A.
        uint32_t nulls = 0;
        for (const NrbfValue& v : o.elements) {
            if (v.isNull()) {
                ++nulls;
                continue;
            }
            if (nulls) NullRun(nulls);
            nulls = 0;
            if (!Slot(t, v, what)) return false;
        }
        // Flushes nulls at the end of the array, which no later element would trigger.
        if (nulls) NullRun(nulls);
        return true;
    }

    // UTF-8, with a surrogate pair in two consecutive elements written as one code point.
    bool CharElements(const NrbfObject& o, const Where& what) {
        std::string s;
        for (size_t i = 0; i < o.elements.size(); ++i) {
            auto c = o.elements[i].asChar();
            if (!c) return Fail(what.Text() + " holds " + o.elements[i].Describe() + " where Char is declared");
            char32_t cp = *c;
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < o.elements.size()) {
                auto lo = o.elements[i + 1].asChar();
                if (lo && *lo >= 0xDC00 && *lo <= 0xDFFF) {
                    // Each half supplies ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The extra step of i skips the half already used.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (*lo - 0xDC00);
                    ++i;
                }
            }
            // Catches a low half without a high one, and a high half that is last or not followed
            // by a low one.
            if (cp >= 0xD800 && cp <= 0xDFFF) return Fail(what.Text() + " is a lone surrogate Char");
            NrbfText::AppendUtf8(s, cp);
        }
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }

    struct ClassRecord {
        // Stream id of the object whose record carried the layout; later objects of the class name
        // it.
        int32_t id;
        const NrbfClass* cls;
    };

    const NrbfDocument& doc_;
    std::vector<uint8_t> out_;
    std::deque<const NrbfObject*> queue_;
    std::unordered_map<int32_t, int32_t> ids_;  // document id -> stream id
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<std::string, ClassRecord> classes_;
    // The last id handed out; 0 means none yet.
    int32_t counter_ = 0;
    const NrbfObject* previous_ = nullptr;
    int32_t previousId_ = 0;
    std::string error_;
};

}  // namespace

// A new Emitter for each call starts ids at 1 with empty caches, so writes do not affect one
// another.
NrbfResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfDocument& document) {
    Emitter e(document);
    return e.Run();
}

}  // namespace sp
