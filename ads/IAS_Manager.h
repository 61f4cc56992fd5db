#pragma once
// The in-app advert catalogue of the cross-promotion network: downloaded as JSON (one
// file per address), merged with the cached copy, told which advertised apps are
// installed, and kept in the preferences ("IASAdvertData", Base64). The display side is
// inert in this game (the queries answer "ready", no picture, no link).
//
// The server is configuration: the preference "promo.ias" (an http(s) base address),
// empty by default, and then nothing is fetched and the cached catalogue stays as it is.
// Downloaded entries are untrusted: a slot id must be digits and one lower-case letter
// ("12b"), or that slot is skipped; missing fields skip the entry; a file that is not
// JSON keeps the catalogue as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace sp {

class Texture2D;

struct AdData {
    char16_t slotChar = u'a';
    std::string fileName;
    bool isTextureFileCached = false, isTextureReady = false, isInstalled = false, isSelf = false, isActive = false,
         isDownloading = false;
    int64_t lastUpdated = 0, newUpdateTime = 0;
    std::string imgUrl, adUrl, packageName;
    int adTextureId = -1;
};

struct AdSlotData {
    int slotInt = 0;
    std::vector<AdData> advert;
    int lastSlotId = 0;
};

struct AdJsonFileData {
    std::vector<AdSlotData> slotInts;
};

// An older advert record, kept for the scene data; nothing uses it.
struct IASOne {
    std::string ID, LinkAndroid, LinkIos, ImagePub, ImageIcon, txt1, txt2, txt3;
    std::string showString() const;
};

class IAS_Manager : public Component {
public:
    enum class Platform { Standard = 0, TV = 1 };
    static constexpr const char* kServerKey = "promo.ias";
    static constexpr const char* kCacheKey = "IASAdvertData";
    static constexpr size_t kMaxJsonBytes = 256 * 1024;

    std::string bundleId, appVersion;
    inline static Ref<IAS_Manager> Instance;
    int internalScriptVersion = 18;
    Platform platform = Platform::Standard;
    std::vector<std::string> jsonUrls;
    int slotIdDecimalOffset = 97;
    std::vector<std::string> installedApps;
    bool useStorageCache = true;
    bool advancedLogging = false;
    int maxAdsToPreload = 3;
    bool logAdImpressions = true, logAdClicks = true;
    std::vector<int> blacklistedSlots;
    int framesUntilIASSave = -1;
    bool hasQuitForceSaveBeenCalled = false;
    std::vector<AdJsonFileData> advertData;
    std::vector<std::shared_ptr<Texture2D>> advertTextures;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void UpdateInstalledPackages();
    bool IsPackageInstalled(const std::string& package) const;
    bool LoadCache();
    void SaveCache(bool forced);
    // The catalogue address of a server base ("<base>/ad/1.json", "/ad/6.json" on TV); empty when unusable.
    static std::string CatalogueUrl(const std::string& server, Platform platform);
    bool downloading() const { return downloading_; }
    bool lastDownloadOk() const { return lastOk_; }

    // One catalogue file into `into` (file `fileIndex`), checked against `cached`. Returns
    // false when the file as a whole is refused (not JSON, no slots). Public for the tests.
    bool MergeFile(const std::string& json, size_t fileIndex, std::vector<AdJsonFileData>& into,
                   const std::vector<AdJsonFileData>& cached, bool& needsDownload);
    // Slot number and advert letter of "12b"; false for anything that is not digits then one letter a-z.
    static bool ParseSlotId(const std::string& slotid, int& slot, char& letter);
    static std::string PackageOf(const std::string& adurl);
    static std::string ExtensionOf(const std::string& imgurl);
    // The adverts of a slot in rotation order after `lastSlotId`, skipping this app and inactive ones.
    static std::vector<const AdData*> Rotation(const AdSlotData& slot);

    // The display side of this game: always ready, no picture, no link.
    static bool IsAdReady(int jsonFileId, int slot, int offset);
    static std::shared_ptr<Texture2D> GetAdTexture(int jsonFileId, int slot, int offset);
    static std::string GetAdURL(int jsonFileId, int slot, int offset);
    static std::string GetAdPackageName(int jsonFileId, int slot, int offset);
    static void OnImpression(const std::string& package, bool isBackscreen);
    static void OnClick(const std::string& package, bool isBackscreen);
    static void RefreshBanners();

    static std::string EncodeCache(const std::vector<AdJsonFileData>& data);
    static bool DecodeCache(const std::string& text, std::vector<AdJsonFileData>& out);

private:
    Coroutine download(bool cached);
    void logIf(const std::string& s) const;
    bool downloading_ = false;
    bool lastOk_ = false;
};

}  // namespace sp
