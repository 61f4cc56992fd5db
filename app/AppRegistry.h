#pragma once
// Sub-commands (`skidpatrol save ...`) and headless demos (`--demo drive`) register
// themselves from their own source files in app/, so adding one needs no edit of main.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"

namespace sp {

using CommandFn = std::function<int(const Options&, const std::vector<std::string>& args)>;
using DemoFn = std::function<int(const Options&)>;

struct AppRegistry {
    static std::map<std::string, CommandFn>& commands();
    static std::map<std::string, DemoFn>& demos();
    static std::map<std::string, std::string>& help();  // one line per command/demo
};

struct RegisterCommand {
    RegisterCommand(const std::string& name, const std::string& help, CommandFn fn) {
        AppRegistry::commands()[name] = std::move(fn);
        AppRegistry::help()["command " + name] = help;
    }
};
struct RegisterDemo {
    RegisterDemo(const std::string& name, const std::string& help, DemoFn fn) {
        AppRegistry::demos()[name] = std::move(fn);
        AppRegistry::help()["demo " + name] = help;
    }
};

}  // namespace sp
