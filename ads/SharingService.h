#pragma once
// The share wrapper (used by the menus): on this desktop build the platform share sheet
// is a copy to the clipboard, and the game says so on screen ("Copied to the clipboard").
#include <string>

#include "ads/IService.h"
#include "engine/core/Component.h"

namespace sp {

class SharingService : public Component, public IService {
public:
    static constexpr const char* kCopiedText = "Copied to the clipboard";

    void Initialize() override {}
    // Subject and title = `title`, text = `content`, the file attached when a path is given.
    void ShowSharingDialogue(const std::string& title, const std::string& content, const std::string& filePathToAttach);
    const std::string& lastShared() const { return lastShared_; }

private:
    std::string lastShared_;
};

}  // namespace sp
