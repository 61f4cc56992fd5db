#pragma once
// Process-level services: data folders, opening links, quitting, frame rate.
#include <functional>
#include <string>
#include <vector>

namespace sp {

struct AppState {
    std::string persistentDataPath;  // player's files: prefs, saves, painted cars, log
    std::string dataPath;            // shipped, read-only assets (data/)
    int targetFrameRate = -1;        // -1: as fast as vsync allows
    bool quitRequested = false;
    bool openUrlsForReal = false;  // headless runs and tests only record links
    bool storeLinksOpen = false;   // a store app handles market: links (none on a desktop)
    std::vector<std::string> openedUrls;
    bool neverSleep = false;
    bool focused = true;
    bool paused = false;
    std::string clipboard;  // the last text the game copied
    // Hands a copied text to the desktop; set by the window (headless: none).
    std::function<void(const std::string&)> clipboardSink;
    // Saving stops for the rest of the run when the data folder belongs to another game or
    // a file of the player's could not be read (writing would replace what is still there).
    bool savingStopped = false;
    std::string notSavingReason;
};

struct Application {
    static const std::string& persistentDataPath();
    static const std::string& dataPath();
    static std::string version();
    static bool isHeadless();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Opens a link with the desktop's handler. Only the schemes the game uses are
    // allowed (market:, https:, http:); anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    static bool IsAllowedUrl(const std::string& url);
    // Whether this desktop can open the link: web links (http, https) go to the browser;
    // mobile store links (market:) only where a store app handles them (none on a Linux
    // desktop), so buttons that only open one are hidden.
    static bool CanOpenURL(const std::string& url);
    static void SetStoreLinksOpen(bool on);
    static void Quit();
    static bool quitRequested();
    static const std::vector<std::string>& openedUrls();
    // Copies a text to the desktop's clipboard (kept in the runtime when there is no window).
    static void SetClipboardText(const std::string& text);
    static const std::string& clipboardText();
    // Whether the game writes the player's files (preferences, the race save, painted
    // cars) this run. Once stopped, with the first reason kept and logged (as the player
    // reads it: say that the game plays without saving), it stays stopped; later reasons
    // are logged too.
    static bool saving();
    static const std::string& notSavingReason();
    static void StopSaving(const std::string& why);
};

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 149;
    bool fullScreen = false;
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Screen dimming; the desktop never dims, so this only records the wish.
    static void SetNeverSleep(bool on);
};

}  // namespace sp
