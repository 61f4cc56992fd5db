#pragma once
// Stand-in for the native call that lists the installed packages whose names start with
// a prefix. A desktop has no such packages: the list is the preference
// "installedpackages" (comma-separated, empty by default), filtered by the prefix, and
// answered the way the native call does, each name followed by a comma ("a,b,").
#include <string>

namespace sp {

class InstalledPackages {
public:
    InstalledPackages() = delete;
    static constexpr const char* kKey = "installedpackages";
    static std::string List(const std::string& prefix);
};

}  // namespace sp
