/*
 * Keeps a catalogue of promotion adverts, read from JSON files on a server and cached in the
 * preferences between runs. Awake settles the addresses, Start lists the installed packages and
 * loads the cache, and the download coroutine then merges each file into a fresh list that
 * replaces advertData only when all of them succeeded. MergeFile needs the bundle id, the package
 * list and the cached catalogue, hence that order. Replacing the list starts a frame countdown
 * that Update turns into a save; pausing and destruction can save at once.
 */
#include "ads/IAS_Manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/net/HttpUrl.h"
#include "platform/services/InstalledPackages.h"

namespace sp {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

const char* const kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make four characters of six bits each, and a remainder is padded with '='. "Man"
// gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==".
std::string base64(const std::string& in) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        for (int k = 3; k >= 0; --k) out += kB64[(v >> (6 * k)) & 63];
    }
    if (i < in.size()) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16 | (i + 1 < in.size() ? uint32_t(uint8_t(in[i + 1])) << 8 : 0);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects six bits per character and emits a byte whenever eight are there: for "TQ==" the T
// leaves 6 bits, the Q makes 12, one byte goes out and the 4 left over are dropped at '='. Any
// other character outside the alphabet, line breaks included, fails the whole text.
bool unbase64(const std::string& in, std::string& out) {
    out.clear();
    uint32_t v = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=') break;
        const char* p = std::strchr(kB64, c);
        // strchr also finds the terminating zero, so a NUL character has to be refused separately.
        if (!p || !c) return false;
        v = v << 6 | uint32_t(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((v >> bits) & 0xff);
        }
    }
    return true;
}

}  // namespace

std::string IASOne::showString() const {
    return ID + " - " + LinkAndroid + " - " + LinkIos + " - " + ImagePub + " - " + ImageIcon + " - " + txt1 + " - " +
           txt2 + " - " + txt3;
}

void IAS_Manager::logIf(const std::string& s) const {
    if (advancedLogging) Debug::LogError(s);
}

// Gives an empty string when the server is blank or the address built from it fails the check, and
// Awake then adds no address. The TV address differs only in its file number, so one check serves
// both.
std::string IAS_Manager::CatalogueUrl(const std::string& server, Platform platform) {
    std::string base = trim(server);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty() || !HttpUrl::Check(base + "/ad/1.json")) return {};
    return base + (platform == Platform::TV ? "/ad/6.json" : "/ad/1.json");
}

void IAS_Manager::Awake() {
    if (Instance && Instance.get() != this) Debug::LogError("You have multiple IAS_Manager scripts!");
    else Instance = this;
    if (jsonUrls.empty()) {
        std::string url = CatalogueUrl(PlayerPrefs::GetString(kServerKey, ""), platform);
        if (!url.empty()) jsonUrls.push_back(url);
    } else if (platform == Platform::TV) {
        std::string& first = jsonUrls.front();
        size_t at = first.rfind("/ad/1.json");
        // 10 is the length of "/ad/1.json", so the swap keeps whatever surrounds it.
        if (at != std::string::npos) first.replace(at, 10, "/ad/6.json");
    }
    bundleId = Config::BundleID;
    appVersion = Application::version();
}

void IAS_Manager::Start() {
    Debug::Log("IAS Init [" + std::to_string(internalScriptVersion) + "] " + bundleId + " (" + appVersion +
               ") - IASLog[");
    // MergeFile marks adverts as installed from this list and takes rotation positions from the
    // cache, so both must be in place before the download begins.
    UpdateInstalledPackages();
    bool cached = LoadCache();
    StartCoroutine(download(cached));
}

void IAS_Manager::UpdateInstalledPackages() {
    if (advancedLogging) Debug::Log("IAS Updating Installed Packages");
    installedApps.clear();
    std::string first = InstalledPackages::List("com.velloway.");
    std::string second = InstalledPackages::List("com.marrowdalegames.");
    std::string all = trim((first.size() > 2 ? first : std::string()) + second);
    // Only a trailing comma goes: a list without one keeps its last character.
    if (!all.empty() && all.back() == ',') all.pop_back();
    if (all.empty()) {
        if (advancedLogging) Debug::Log("No other installed packages found matching filter!");
    } else {
        size_t start = 0;
        // Splits at commas, trims and lowers each part and drops empty ones: "A.b, ,C" gives "a.b"
        // and "c". An empty name must not get in, since IsPackageInstalled would find it inside
        // any package.
        while (start <= all.size()) {
            size_t comma = all.find(',', start);
            std::string part = trim(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (!part.empty()) installedApps.push_back(lower(part));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (installedApps.empty() && advancedLogging) Debug::Log("Filtered package list was empty!");
    }
    if (!PlayerPrefs::HasKey("IASTotalGamesLogged")) PlayerPrefs::SetInt("IASTotalGamesLogged", 1);
}

bool IAS_Manager::IsPackageInstalled(const std::string& package) const {
    std::string p = lower(package);
    if (p.empty()) return false;
    for (const std::string& name : installedApps)
        if (p.find(name) != std::string::npos) return true;
    return false;
}

// Splits an id such as "12b" into slot 12 and letter 'b'. "b", "12B" and "1-2b" are refused, and
// slot and letter are written only on success.
bool IAS_Manager::ParseSlotId(const std::string& slotid, int& slot, char& letter) {
    if (slotid.size() < 2) return false;
    const char last = slotid.back();
    if (last < 'a' || last > 'z') return false;
    std::string_view digits(slotid.data(), slotid.size() - 1);
    // from_chars would accept a leading minus sign, so the characters are checked one by one
    // first.
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    int v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;  // too large
    slot = v;
    letter = last;
    return true;
}

// Takes the text after the first "id=" up to the next '&' or '?': "details?id=a.b.c&x=1" gives
// "a.b.c". Without "id=" the result is empty.
std::string IAS_Manager::PackageOf(const std::string& adurl) {
    size_t at = adurl.find("id=");
    if (at == std::string::npos) return {};
    at += 3;
    size_t end = adurl.find_first_of("&?", at);
    return adurl.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Works on what follows "/uploads/adverts/" (17 characters), cut at the first delimiter:
// "1a.png?v=2" becomes "1a.png" and yields ".png". Without that folder, a dot or a letter after
// the dot the result is empty, and MergeFile's file name is then the slot id alone.
std::string IAS_Manager::ExtensionOf(const std::string& imgurl) {
    size_t at = imgurl.find("/uploads/adverts/");
    if (at == std::string::npos) return {};
    std::string rest = imgurl.substr(at + 17);
    rest = rest.substr(0, rest.find_first_of("(?|\")#"));
    size_t dot = rest.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = ".";
    for (size_t i = dot + 1; i < rest.size() && std::isalpha(static_cast<unsigned char>(rest[i])); ++i) ext += rest[i];
    return ext.size() > 1 ? ext : std::string();
}

// Walks once round the slot starting after lastSlotId, so the advert at that position comes last:
// with 4 adverts and lastSlotId 1 the order is 2, 3, 0, 1. The game's own and inactive adverts are
// left out. The pointers refer into slot.advert and hold only until that vector changes.
std::vector<const AdData*> IAS_Manager::Rotation(const AdSlotData& slot) {
    std::vector<const AdData*> out;
    const size_t n = slot.advert.size();
    for (size_t k = 1; k <= n; ++k) {
        const AdData& a = slot.advert[(size_t(std::max(slot.lastSlotId, 0)) + k) % n];
        if (!a.isSelf && a.isActive) out.push_back(&a);
    }
    return out;
}

// Reads one catalogue file into into[fi], with cached[fi] as its earlier state. Returns false only
// when the text has no usable slots array; a bad entry is logged and passed over. needsDownload is
// only ever raised here, so a true passed in stays true.
bool IAS_Manager::MergeFile(const std::string& text, size_t fi, std::vector<AdJsonFileData>& into,
                            const std::vector<AdJsonFileData>& cached, bool& needsDownload) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        logIf("JSON data invalid!");
        return false;
    }
    if (!j.is_object() || !j.contains("slots") || j["slots"].is_null()) {
        logIf("Temp advert data was null!");
        return false;
    }
    const nlohmann::json& slots = j["slots"];
    if (!slots.is_array() || slots.empty()) {
        logIf("Temp advert data has no slots!");
        return false;
    }
    if (into.size() <= fi) into.resize(fi + 1);
    AdJsonFileData& file = into[fi];
    bool reRandomise = false;
    for (const nlohmann::json& e : slots) {
        if (!e.is_object()) {
            Debug::Log("Missing slot parameter! entry is not an object");
            continue;
        }
        // Types are tested along with presence, because the get calls below throw on a mismatch
        // and nothing here catches that.
        const char* missing = nullptr;
        if (!e.contains("slotid") || !e["slotid"].is_string()) missing = "slotid";
        else if (!e.contains("updatetime") || !e["updatetime"].is_number_integer()) missing = "updatetime";
        else if (!e.contains("active") || !e["active"].is_boolean()) missing = "active";
        else if (!e.contains("adurl") || !e["adurl"].is_string()) missing = "adurl";
        else if (!e.contains("imgurl") || !e["imgurl"].is_string()) missing = "imgurl";
        if (missing) {
            Debug::Log(std::string("Missing slot parameter! ") + missing);
            continue;
        }
        const std::string slotid = e["slotid"].get<std::string>();
        int slotNumber = 0;
        char letter = 'a';
        if (!ParseSlotId(slotid, slotNumber, letter)) {
            // Skipped, not fatal: one bad entry must not cost the rest of the catalogue.
            bool digitsFirst = !slotid.empty() && std::isdigit(static_cast<unsigned char>(slotid[0]));
            logIf(std::string(digitsFirst ? "Failed to parse slot char from '" : "Failed to parse slot int from '") +
                  slotid + "'");
            Debug::Log("IAS: slot id '" + slotid + "' is not digits and one letter, slot skipped");
            continue;
        }
        // Several entries can share a slot: "3a" and "3b" end up as two adverts of slot 3. A
        // repeated id finds the existing advert and overwrites it.
        auto sit = std::find_if(file.slotInts.begin(), file.slotInts.end(),
                                [&](const AdSlotData& s) { return s.slotInt == slotNumber; });
        if (sit == file.slotInts.end()) {
            file.slotInts.push_back(AdSlotData{slotNumber, {}, 0});
            // push_back may move the elements, so the iterator is taken anew.
            sit = file.slotInts.end() - 1;
        }
        const size_t slotIndex = size_t(sit - file.slotInts.begin());
        AdSlotData& slot = *sit;
        auto ait = std::find_if(slot.advert.begin(), slot.advert.end(),
                                [&](const AdData& a) { return a.slotChar == char16_t(letter); });
        if (ait == slot.advert.end()) {
            AdData a;
            a.slotChar = char16_t(letter);
            slot.advert.push_back(a);
            ait = slot.advert.end() - 1;
        }
        const size_t advertIndex = size_t(ait - slot.advert.begin());
        AdData& ad = *ait;

        // Null when the cache has fewer files or slots than this catalogue; otherwise the stored
        // rotation position is carried over.
        const AdSlotData* cachedSlot =
            fi < cached.size() && slotIndex < cached[fi].slotInts.size() ? &cached[fi].slotInts[slotIndex] : nullptr;
        if (!cachedSlot) reRandomise = true;
        else slot.lastSlotId = cachedSlot->lastSlotId;

        ad.adUrl = e["adurl"].get<std::string>();
        ad.imgUrl = e["imgurl"].get<std::string>();
        ad.packageName = PackageOf(ad.adUrl);
        ad.fileName = slotid + ExtensionOf(ad.imgUrl);
        // Every string contains the empty one, so without the first test an empty bundle id would
        // mark each advert as the game's own.
        ad.isSelf = !bundleId.empty() && ad.packageName.find(bundleId) != std::string::npos;
        ad.isActive = e["active"].get<bool>();
        ad.isInstalled = IsPackageInstalled(ad.packageName);

        const int64_t updatetime = e["updatetime"].get<int64_t>();
        const AdData* cachedAd =
            cachedSlot && advertIndex < cachedSlot->advert.size() ? &cachedSlot->advert[advertIndex] : nullptr;
        // The texture state is carried over while the server's stamp is not newer: cached 500
        // against 500 keeps it, against 501 raises needsDownload. A cached stamp of 0 counts as
        // none.
        if (cachedAd && cachedAd->newUpdateTime != 0 && cachedAd->newUpdateTime >= updatetime) {
            ad.adTextureId = cachedAd->adTextureId;
            ad.isTextureReady = cachedAd->isTextureReady;
            ad.lastUpdated = cachedAd->lastUpdated;
            ad.isTextureFileCached = cachedAd->isTextureFileCached;
            ad.isDownloading = cachedAd->isDownloading;
        } else {
            needsDownload = true;
        }
        // Stored in both cases, as it is what the next merge compares against.
        ad.newUpdateTime = updatetime;
    }
    // One slot without a cached counterpart is enough to draw new positions for every slot of this
    // file, including those just carried over.
    if (reRandomise)
        for (AdSlotData& s : file.slotInts) {
            const int n = int(s.advert.size());
            // A slot of one advert (or none) has a single rotation position.
            s.lastSlotId = n <= 1 ? 0 : Random::Range(0, n - 1);
        }
    return true;
}

// Fetches the files one after another and gives up at the first failure. Until the end advertData
// still holds the old catalogue, which MergeFile reads as its cache; a partly filled fresh list is
// simply dropped.
Coroutine IAS_Manager::download(bool cached) {
    if (jsonUrls.empty()) {
        Debug::Write(LogLevel::Verbose, "IAS: no catalogue server configured (preference \"promo.ias\")");
        co_return;
    }
    downloading_ = true;
    lastOk_ = false;
    Debug::Log("IAS downloading data..");
    std::vector<AdJsonFileData> fresh;
    std::vector<bool> needsDownload(jsonUrls.size(), !cached);
    for (size_t i = 0; i < jsonUrls.size(); ++i) {
        HttpOptions o;
        o.maxBytes = kMaxJsonBytes;
        o.timeoutSeconds = 10;
        HttpRequestPtr req = Http::Get(jsonUrls[i], o);
        co_await Http::Wait(req);
        auto stop = [this](const std::string& why) {
            logIf(why);
            Debug::Log("IAS: catalogue download stopped, the cached catalogue stays (" + why + ")");
            downloading_ = false;
        };
        if (!req->succeeded()) {
            stop("JSON download error! " + req->error());
            co_return;
        }
        const std::string& text = req->text();
        // An error can also arrive as the body of a successful response, so the text itself is
        // searched.
        if (text.find("There was an error") != std::string::npos) {
            stop("JSON download error! Serverside system error!");
            co_return;
        }
        if (trim(text).empty()) {
            stop("JSON download error! Empty JSON!");
            co_return;
        }
        bool need = needsDownload[i];
        if (!MergeFile(text, i, fresh, advertData, need)) {
            stop("catalogue file " + std::to_string(i + 1) + " refused");
            co_return;
        }
        needsDownload[i] = need;
        co_await NextFrame{};
    }
    advertData = fresh;
    // The save waits: Update counts 15 down to 0 and writes on its sixteenth call.
    framesUntilIASSave = 15;
    downloading_ = false;
    lastOk_ = true;
    Debug::Log("IAS Done");
}

void IAS_Manager::Update() {
    if (framesUntilIASSave < 0) return;
    if (framesUntilIASSave-- == 0) SaveCache(false);
}

// One forced save per pause: the flag blocks repeats, and the save in OnDestroy too, until the
// game resumes.
void IAS_Manager::OnApplicationPause(bool paused) {
    if (!paused) {
        hasQuitForceSaveBeenCalled = false;
        return;
    }
    if (hasQuitForceSaveBeenCalled) return;
    hasQuitForceSaveBeenCalled = true;
    SaveCache(true);
}

void IAS_Manager::OnDestroy() {
    // A manager that is not the registered Instance writes nothing here, so a duplicate does not
    // replace the stored catalogue as it goes.
    if (Instance.get() == this && !hasQuitForceSaveBeenCalled && !advertData.empty()) {
        hasQuitForceSaveBeenCalled = true;
        SaveCache(true);
    }
}

std::string IAS_Manager::EncodeCache(const std::vector<AdJsonFileData>& data) {
    nlohmann::json files = nlohmann::json::array();
    for (const AdJsonFileData& f : data) {
        nlohmann::json slots = nlohmann::json::array();
        for (const AdSlotData& s : f.slotInts) {
            nlohmann::json ads = nlohmann::json::array();
            // Texture state belongs to the running process, so it is written with fixed values
            // instead of the current ones.
            for (const AdData& a : s.advert)
                ads.push_back({{"slotChar", int(a.slotChar)},
                               {"fileName", a.fileName},
                               {"isTextureFileCached", a.isTextureFileCached},
                               {"isTextureReady", false},
                               {"isInstalled", a.isInstalled},
                               {"isSelf", a.isSelf},
                               {"isActive", a.isActive},
                               {"isDownloading", false},
                               {"lastUpdated", 0},
                               {"newUpdateTime", a.newUpdateTime},
                               {"imgUrl", a.imgUrl},
                               {"adUrl", a.adUrl},
                               {"packageName", a.packageName},
                               {"adTextureId", -1}});
            slots.push_back({{"slotInt", s.slotInt}, {"lastSlotId", s.lastSlotId}, {"advert", ads}});
        }
        files.push_back({{"slotInts", slots}});
    }
    return base64(files.dump());
}

// Builds the list aside and moves it to out only when complete, so out is unchanged on false. Keys
// and types must match EncodeCache; the texture fields written there with fixed values are not
// read back.
bool IAS_Manager::DecodeCache(const std::string& text, std::vector<AdJsonFileData>& out) {
    std::string raw;
    if (!unbase64(text, raw)) return false;
    nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return false;
    std::vector<AdJsonFileData> data;
    try {
        for (const auto& f : j) {
            AdJsonFileData file;
            for (const auto& s : f.at("slotInts")) {
                AdSlotData slot;
                slot.slotInt = s.at("slotInt").get<int>();
                slot.lastSlotId = s.at("lastSlotId").get<int>();
                for (const auto& a : s.at("advert")) {
                    AdData ad;
                    ad.slotChar = char16_t(a.at("slotChar").get<int>());
                    ad.fileName = a.at("fileName").get<std::string>();
                    ad.isTextureFileCached = a.at("isTextureFileCached").get<bool>();
                    ad.isInstalled = a.at("isInstalled").get<bool>();
                    ad.isSelf = a.at("isSelf").get<bool>();
                    ad.isActive = a.at("isActive").get<bool>();
                    ad.newUpdateTime = a.at("newUpdateTime").get<int64_t>();
                    ad.imgUrl = a.at("imgUrl").get<std::string>();
                    ad.adUrl = a.at("adUrl").get<std::string>();
                    ad.packageName = a.at("packageName").get<std::string>();
                    slot.advert.push_back(std::move(ad));
                }
                file.slotInts.push_back(std::move(slot));
            }
            data.push_back(std::move(file));
        }
    } catch (const nlohmann::json::exception&) {
        return false;  // a cache of another shape: read as no cache
    }
    out = std::move(data);
    return true;
}

// False means that no cache was taken over, which makes download mark each file as needing one. An
// unreadable cache is only ignored here; the next save replaces it.
bool IAS_Manager::LoadCache() {
    if (!useStorageCache || !PlayerPrefs::HasKey(kCacheKey)) return false;
    std::vector<AdJsonFileData> data;
    if (!DecodeCache(PlayerPrefs::GetString(kCacheKey, ""), data)) {
        Debug::LogWarning("IAS: the cached catalogue cannot be read, starting without it");
        return false;
    }
    advertData = std::move(data);
    return true;
}

void IAS_Manager::SaveCache(bool) {
    // Cancels a pending countdown, so a forced save is not followed by a second one from Update.
    // The parameter has no effect.
    framesUntilIASSave = -1;
    PlayerPrefs::SetString(kCacheKey, EncodeCache(advertData));
    PlayerPrefs::Save();
}

bool IAS_Manager::IsAdReady(int, int, int) { return true; }
std::shared_ptr<Texture2D> IAS_Manager::GetAdTexture(int, int, int) { return nullptr; }
std::string IAS_Manager::GetAdURL(int, int, int) { return {}; }
std::string IAS_Manager::GetAdPackageName(int, int, int) { return {}; }
void IAS_Manager::OnImpression(const std::string&, bool) {}
void IAS_Manager::OnClick(const std::string&, bool) {}
void IAS_Manager::RefreshBanners() {}

}  // namespace sp
