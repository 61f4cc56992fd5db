#pragma once
// Stand-in for the platform's share sheet: a desktop has none, so the text is copied to
// the clipboard (title first, then the text, then the attached file's path) and the
// caller is told so it can say it on screen.
#include <string>

namespace sp {

class ShareSheet {
public:
    ShareSheet() = delete;
    // The text that was copied.
    static std::string Share(const std::string& subject, const std::string& title, const std::string& text,
                             const std::string& filePath);
};

}  // namespace sp
