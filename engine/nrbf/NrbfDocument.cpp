/*
 * Keeps an object graph as a vector of objects plus a map from id to position; additions go
 * through Insert, which keeps the two in step. The builders take a fresh id, fill one object and
 * insert it, and return the id so that later objects can refer to it. Resolve goes the other way,
 * from a value to the object it names. Pointers handed out by the lookups point into the vector,
 * so a later insertion may invalidate them.
 */
#include "engine/nrbf/NrbfDocument.h"

#include <limits>

namespace sp {

const NrbfObject* NrbfDocument::find(int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

NrbfObject* NrbfDocument::find(int32_t id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

int32_t NrbfDocument::NextFreeId() {
    // Ids count up from 1; after an inserted id near the top of the range, fall back to
    // searching upwards from 1 for a free one.
    if (nextId_ > std::numeric_limits<int32_t>::max()) nextId_ = 1;
    while (index_.count(static_cast<int32_t>(nextId_))) ++nextId_;
    return static_cast<int32_t>(nextId_++);
}

NrbfStatus NrbfDocument::Insert(NrbfObject object) {
    if (object.id == 0) return NrbfStatus::Fail("object id 0 is not allowed");
    if (index_.count(object.id)) return NrbfStatus::Fail("duplicate object id " + std::to_string(object.id));
    // Moves the counter past the new id: inserting id 40 makes the next fresh id 41. The sum is
    // done in 64 bits so that the largest int32 id does not overflow, and negative ids leave the
    // counter alone.
    if (object.id >= nextId_) nextId_ = int64_t{object.id} + 1;
    // The index is recorded before push_back, while the size is still the new object's position.
    index_.emplace(object.id, objects_.size());
    objects_.push_back(std::move(object));
    return {};
}

int32_t NrbfDocument::AddString(std::string utf8) {
    NrbfObject o;
    o.id = NextFreeId();
    o.kind = NrbfObjectKind::String;
    o.text = std::move(utf8);
    int32_t id = o.id;
    Insert(std::move(o));
    return id;
}

int32_t NrbfDocument::AddClass(std::shared_ptr<const NrbfClass> cls, std::vector<NrbfValue> members) {
    NrbfObject o;
    o.id = NextFreeId();
    o.kind = NrbfObjectKind::Class;
    o.cls = std::move(cls);
    o.members = std::move(members);
    int32_t id = o.id;
    Insert(std::move(o));
    return id;
}

int32_t NrbfDocument::AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements) {
    NrbfObject o;
    o.id = NextFreeId();
    o.kind = NrbfObjectKind::Array;
    o.elementType = std::move(elementType);
    o.elements = std::move(elements);
    int32_t id = o.id;
    Insert(std::move(o));
    return id;
}

NrbfResult<const NrbfObject*> NrbfDocument::Resolve(const NrbfValue& value, const std::string& what,
                                                    bool allowNull) const {
    if (value.isNull()) {
        if (allowNull) return static_cast<const NrbfObject*>(nullptr);
        return NrbfResult<const NrbfObject*>::Fail(what + " is null");
    }
    if (!value.isReference())
        return NrbfResult<const NrbfObject*>::Fail(what + " holds " + value.Describe() + ", not an object");
    const NrbfObject* o = find(value.referenceId());
    if (!o)
        return NrbfResult<const NrbfObject*>::Fail(what + " refers to missing object " +
                                                   std::to_string(value.referenceId()));
    return o;
}

}  // namespace sp
