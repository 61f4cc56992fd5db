/*
 * Joins the non-empty parts into one text, copies it and returns the same string.
 */
#include "platform/services/ShareSheet.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace sp {

std::string ShareSheet::Share(const std::string& subject, const std::string& title, const std::string& text,
                              const std::string& filePath) {
    std::string copied = title.empty() ? subject : title;
    // The newline is added only after earlier text: "T" and "b" give two lines, "b" alone one.
    if (!text.empty()) copied += (copied.empty() ? "" : "\n") + text;
    if (!filePath.empty()) copied += (copied.empty() ? "" : "\n") + filePath;
    Application::SetClipboardText(copied);
    Debug::Log("Share: copied to the clipboard (" + std::to_string(copied.size()) + " characters)");
    return copied;
}

}  // namespace sp
