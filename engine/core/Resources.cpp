/*
 * Resolves an asset by type and path from the cache, else a fixed entry, else the type's loader,
 * and caches what it finds so later loads share one instance.
 */
#include "engine/core/Resources.h"

#include "engine/core/Debug.h"

namespace sp {

void ResourceRegistry::Clear() {
    entries_.clear();
    loaders_.clear();
    cache_.clear();
    reportedMissing_.clear();
}

std::shared_ptr<void> ResourceRegistry::load(std::type_index t, const std::string& path, const char* typeName) {
    Key k{t, path};
    if (auto it = cache_.find(k); it != cache_.end()) return it->second;
    std::shared_ptr<void> v;
    if (auto it = entries_.find(k); it != entries_.end()) {
        v = it->second();
    } else if (auto lt = loaders_.find(t); lt != loaders_.end()) {
        v = lt->second(path);
    }
    if (v) {
        cache_[k] = v;
        return v;
    }
    // The insert succeeds once per type and path, so a repeated miss is looked up again but not
    // logged again.
    if (reportedMissing_.insert(k).second) Debug::LogWarning("Resources: nothing at '" + path + "' (" + typeName + ")");
    return nullptr;
}

}  // namespace sp
