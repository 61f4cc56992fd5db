#pragma once
// An object graph in memory: objects by id and the root. The reader fills one from a
// stream; code that writes a file builds one with the Add* calls and hands it to NrbfWriter.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/NrbfObject.h"
#include "engine/nrbf/NrbfResult.h"

namespace sp {

class NrbfDocument {
public:
    int32_t rootId() const { return rootId_; }
    void setRootId(int32_t id) { rootId_ = id; }
    const NrbfObject* root() const { return find(rootId_); }

    const NrbfObject* find(int32_t id) const;
    NrbfObject* find(int32_t id);
    size_t size() const { return objects_.size(); }
    const std::vector<NrbfObject>& objects() const { return objects_; }

    // Builders: each returns the new object's id (a fresh positive id).
    int32_t AddString(std::string utf8);
    int32_t AddClass(std::shared_ptr<const NrbfClass> cls, std::vector<NrbfValue> members);
    int32_t AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements);
    // Convenience: a value referring to a new string / a new primitive array.
    NrbfValue StringValue(std::string utf8) { return NrbfValue::Reference(AddString(std::move(utf8))); }

    void Reserve(size_t objects) {
        objects_.reserve(objects);
        index_.reserve(objects);
    }
    // Adds an object under its own id; fails on id 0 or an id already in use.
    NrbfStatus Insert(NrbfObject object);

    // The object a value refers to. Null values give nullptr when allowNull, an error
    // otherwise; primitives and dangling ids are errors. `what` names the slot in messages.
    NrbfResult<const NrbfObject*> Resolve(const NrbfValue& value, const std::string& what, bool allowNull) const;

private:
    int32_t NextFreeId();

    std::vector<NrbfObject> objects_;
    std::unordered_map<int32_t, size_t> index_;
    int32_t rootId_ = 0;
    int64_t nextId_ = 1;
};

}  // namespace sp
