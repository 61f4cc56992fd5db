/*
 * Static access to the application and screen state of the current runtime, along with the rules
 * for links and for giving up on saving. Most calls just read or set a field there. OpenURL does
 * the real work: it filters the link, records it, and then either logs it or starts the desktop's
 * opener without waiting for it.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace sp {

namespace {
AppState& A() { return Runtime::Current().app(); }
ScreenState& S() { return Runtime::Current().screen(); }
}  // namespace

const std::string& Application::persistentDataPath() { return A().persistentDataPath; }
const std::string& Application::dataPath() { return A().dataPath; }
std::string Application::version() { return SP_VERSION; }
bool Application::isHeadless() { return Runtime::Current().options().headless; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
void Application::Quit() { A().quitRequested = true; }
bool Application::quitRequested() { return A().quitRequested; }
const std::vector<std::string>& Application::openedUrls() { return A().openedUrls; }
bool Application::saving() { return !A().savingStopped; }
const std::string& Application::notSavingReason() { return A().notSavingReason; }
void Application::StopSaving(const std::string& why) {
    AppState& a = A();
    if (a.savingStopped) {
        // Already stopped: the first reason stays the one shown; this one is still logged.
        if (why != a.notSavingReason) Debug::LogWarning(why);
        return;
    }
    // Both fields are set before logging, so a log listener that asks saving() already gets false.
    a.savingStopped = true;
    a.notSavingReason = why;
    Debug::LogError(why);
}

void Application::SetClipboardText(const std::string& text) {
    A().clipboard = text;
    if (A().clipboardSink) A().clipboardSink(text);
}
const std::string& Application::clipboardText() { return A().clipboard; }

bool Application::IsAllowedUrl(const std::string& url) {
    auto colon = url.find(':');
    // Text with no colon, or with nothing before it, has no scheme to check and is refused.
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    // Case is ignored, so "HTTPS:" passes as "https". The unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "market" && scheme != "https" && scheme != "http") return false;
    // No control characters or spaces: the link goes to another program as one argument.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
}

bool Application::CanOpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) return false;
    // The colon is sure to be found, since IsAllowedUrl has just required one.
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https" || scheme == "http" || (scheme == "market" && A().storeLinksOpen);
}

void Application::SetStoreLinksOpen(bool on) { A().storeLinksOpen = on; }

bool Application::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Debug::LogWarning("OpenURL: refused link with a scheme the game does not use");
        return false;
    }
    // Checked only when links really open; a recording run accepts a market: link even with
    // storeLinksOpen off.
    if (A().openUrlsForReal && !CanOpenURL(url)) {
        Debug::LogWarning("OpenURL: this desktop has nothing to open " + url + " with");
        return false;
    }
    // Recorded before the launch, so a link stays in the list even if the opener then fails to
    // start.
    A().openedUrls.push_back(url);
    if (!A().openUrlsForReal) {
        Debug::Log("OpenURL: " + url);
        return true;
    }
    // Handed to the desktop's opener as a single argument, no shell involved.
    static std::vector<pid_t> children;
    // waitpid gives 0 while a child still runs. Any other result, its pid or an error, means there
    // is nothing left to wait for, and without this finished openers would stay as zombies.
    for (auto it = children.begin(); it != children.end();)  // reap earlier openers
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? children.erase(it) : it + 1;
    // argv needs writable characters, so the link is copied; the copy outlives the spawn call.
    std::string target = url;
    char* argv[] = {const_cast<char*>("xdg-open"), target.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("OpenURL: no desktop link handler (xdg-open) for " + url);
        return false;
    }
    // Kept so that a later call can reap it. True means the opener started, not that the link was
    // shown.
    children.push_back(pid);
    return true;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool on) { S().fullScreen = on; }
// Kept with the application state, unlike the other screen settings.
void Screen::SetNeverSleep(bool on) { A().neverSleep = on; }

}  // namespace sp
