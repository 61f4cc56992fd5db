#pragma once
// The promotion list of the remote configuration: which of the studio's games to show,
// with their icons and store links. The member names are the JSON keys.
#include <memory>
#include <string>
#include <vector>

namespace sp {

class Texture2D;

class CPromotion {
public:
    std::string id, gameName, gameUrl, gameIconUrl;
    std::shared_ptr<Texture2D> CpTexture;  // the downloaded icon, not from JSON

    void SetId(std::string v) { id = std::move(v); }
    const std::string& GetId() const { return id; }
    void SetGameName(std::string v) { gameName = std::move(v); }
    const std::string& GetGameName() const { return gameName; }
    void SetGameUrl(std::string v) { gameUrl = std::move(v); }
    const std::string& GetGameUrl() const { return gameUrl; }
    void SetGameIconUrl(std::string v) { gameIconUrl = std::move(v); }
    const std::string& GetGameIconUrl() const { return gameIconUrl; }
};

class CrossPromotion {
public:
    std::vector<CPromotion> cPromotion;
    int adsDelay = 0;

    void SetCPromotion(std::vector<CPromotion> v) { cPromotion = std::move(v); }
    std::vector<CPromotion>& GetCPromotion() { return cPromotion; }
    const std::vector<CPromotion>& GetCPromotion() const { return cPromotion; }
};

class RemoteConfig {
public:
    CrossPromotion crossPromotion;

    void SetCrossPromotion(CrossPromotion v) { crossPromotion = std::move(v); }
    CrossPromotion& GetCrossPromotion() { return crossPromotion; }
    const CrossPromotion& GetCrossPromotion() const { return crossPromotion; }

    // Reads the configuration JSON. Unknown keys are ignored, missing ones keep their
    // defaults; text that is not JSON, or keys of the wrong type, fail as a whole
    // (false, with the reason) so that the caller keeps its previous configuration.
    static bool Parse(const std::string& json, RemoteConfig& out, std::string* why = nullptr);
};

}  // namespace sp
