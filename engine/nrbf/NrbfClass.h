#pragma once
// What a class record declares: the class's full name, its library and its members
// (name and declared type, in stream order). Shared by every object of that class.
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"

namespace sp {

struct NrbfMember {
    std::string name;
    NrbfMemberType type;
    bool operator==(const NrbfMember&) const = default;
};

struct NrbfClass {
    std::string name;     // full .NET name, nested classes as "Outer+Inner"
    std::string library;  // full library name; empty for a system class (the core library)
    std::vector<NrbfMember> members;

    bool isSystem() const { return library.empty(); }
    // Index of the member with this name, or -1.
    int indexOf(std::string_view memberName) const {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].name == memberName) return static_cast<int>(i);
        return -1;
    }
    bool operator==(const NrbfClass&) const = default;
};

}  // namespace sp
