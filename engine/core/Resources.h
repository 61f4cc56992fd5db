#pragma once
// Assets by path: prefabs, textures, clips, data assets. Each asset type registers
// either fixed entries (Register) or a loader that resolves paths on demand
// (RegisterLoader, for example textures read from data/). A missing path gives null
// and one log line.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

namespace sp {

class ResourceRegistry {
public:
    template <class T>
    void Register(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        entries_[key<T>(path)] = [make] { return std::static_pointer_cast<void>(make()); };
        cache_.erase(key<T>(path));
    }
    template <class T>
    void RegisterValue(const std::string& path, std::shared_ptr<T> value) {
        cache_[key<T>(path)] = value;
    }
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](const std::string& p) {
            return std::static_pointer_cast<void>(loader(p));
        };
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(load(std::type_index(typeid(T)), path, typeid(T).name()));
    }
    template <class T>
    bool Has(const std::string& path) const {
        return entries_.count(key<T>(path)) || cache_.count(key<T>(path));
    }
    void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    template <class T>
    static Key key(const std::string& p) {
        return {std::type_index(typeid(T)), p};
    }
    std::shared_ptr<void> load(std::type_index t, const std::string& path, const char* typeName);

    std::map<Key, std::function<std::shared_ptr<void>()>> entries_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
    std::map<Key, std::shared_ptr<void>> cache_;
    std::set<Key> reportedMissing_;
};

struct Resources {
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
};

}  // namespace sp

#include "engine/core/Runtime.h"

namespace sp {
template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return Runtime::Current().resources().Load<T>(path);
}
}  // namespace sp
