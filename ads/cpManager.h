#pragma once
// The link list of the cross-promotion (first instance kept, survives scene changes):
// per link a picture and a text address whose downloaded text is the link to open. The
// list comes from configuration: the preference "promo.links", entries separated by
// commas, each "textAddress|pictureAddress"; empty by default, and then nothing is
// fetched. With `isAdBackendCall` the two backend texts are read too ("promo.adsstatus",
// "promo.banner"); nothing in the game uses their numbers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace sp {

class Texture2D;

struct Links {
    std::string name, TextUrl, ImageUrl, Link;
    std::shared_ptr<Texture2D> CpTexture;
};

class cpManager : public Component {
public:
    static constexpr const char* kLinksKey = "promo.links";
    static constexpr const char* kAdsStatusKey = "promo.adsstatus";
    static constexpr const char* kBannerKey = "promo.banner";
    static constexpr size_t kMaxTextBytes = 4096;

    inline static Ref<cpManager> instance;
    std::vector<Links> _links;
    bool isAdBackendCall = false;
    std::string AdsStatusLink, getAdsStatus, bannerAdLink, getBannerStatus;
    int AdsVersionID = 0;
    int versionID = 0;

    void Awake() override;
    void Start() override;

    // The configured link list ("text|picture,text|picture"); bad parts are skipped.
    static std::vector<Links> ConfiguredLinks(const std::string& text);
    // A whole decimal number, or nullopt-like false: "1.2", "" and "12abc" are not.
    static bool ParseWholeNumber(const std::string& text, int& out);
    // The part of a version text before the first dot, as a number ("1.2.3" -> 1); 0 when none.
    static int VersionNumber(const std::string& version);
    bool done() const { return done_; }

private:
    Coroutine fetchAll();
    bool done_ = false;
};

}  // namespace sp
