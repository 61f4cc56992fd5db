/*
 * Holds the registries as function-local statics, so each map exists before a registering object
 * in another source file first uses it.
 */
#include "app/AppRegistry.h"

namespace sp {
std::map<std::string, CommandFn>& AppRegistry::commands() {
    static std::map<std::string, CommandFn> m;
    return m;
}
std::map<std::string, DemoFn>& AppRegistry::demos() {
    static std::map<std::string, DemoFn> m;
    return m;
}
std::map<std::string, std::string>& AppRegistry::help() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace sp
