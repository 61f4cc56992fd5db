#pragma once
// A prefab is a registered builder: Instantiate runs it inside a build so the new
// objects get Awake and OnEnable only once the whole tree exists.
#include <functional>
#include <string>

namespace sp {

class GameObject;

struct Prefab {
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return bool(build); }
};

}  // namespace sp
