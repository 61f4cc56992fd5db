/*
 * Gives the SceneSingleton template its readable class names and its duplicate error.
 */
#include "core/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"

namespace sp {

std::string SceneSingletonBase::TypeName(const std::type_info& t) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && dem ? std::string(dem.get()) : std::string(t.name());
    // Cuts "sp::Foo" down to "Foo".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void SceneSingletonBase::LogMoreThanOne(const std::type_info& t) {
    Debug::LogError("There is more than one " + TypeName(t) + " in the scene.");
}

}  // namespace sp
