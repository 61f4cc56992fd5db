#pragma once
// The race family's scene singletons: the one in the loaded scene, kept in `cache` until it
// goes. Unlike the game's SceneSingleton none is made when missing: the caller logs and stops
// for that frame.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace sp {

template <class T>
T* FindRaceSingleton(Ref<T>& cache, const char* typeName, bool logWhenMissing) {
    T* t = cache.get();
    if (t && !t->isDestroying()) return t;
    Runtime* rt = Runtime::CurrentOrNull();
    t = rt ? rt->FindObjectOfType<T>() : nullptr;
    cache = t;
    if (!t && logWhenMissing)
        Debug::LogError(std::string("There is no ") + typeName + " in the scene active right now");
    return t;
}

}  // namespace sp
