/*
 * Turns configuration text into a RemoteConfig, checking the type of each key it reads. Parse
 * fills a local object and moves it into `out` as its last step, so any failure leaves `out`
 * untouched.
 */
#include "ads/RemoteConfig.h"

#include <nlohmann/json.hpp>

namespace sp {

bool RemoteConfig::Parse(const std::string& text, RemoteConfig& out, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // With exceptions switched off, bad text gives a discarded value, tested on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    RemoteConfig cfg;
    auto cp = j.find("crossPromotion");
    if (cp != j.end() && !cp->is_null()) {
        if (!cp->is_object()) return fail("crossPromotion is not an object");
        // Unlike the other keys, a null adsDelay is refused: null is not an integer.
        if (auto d = cp->find("adsDelay"); d != cp->end()) {
            if (!d->is_number_integer()) return fail("adsDelay is not a whole number");
            cfg.crossPromotion.adsDelay = d->get<int>();
        }
        if (auto list = cp->find("cPromotion"); list != cp->end() && !list->is_null()) {
            if (!list->is_array()) return fail("cPromotion is not a list");
            for (const auto& e : *list) {
                if (!e.is_object()) return fail("a cPromotion entry is not an object");
                CPromotion p;
                for (auto [key, field] : {std::pair{"id", &p.id}, std::pair{"gameName", &p.gameName},
                                          std::pair{"gameUrl", &p.gameUrl}, std::pair{"gameIconUrl", &p.gameIconUrl}}) {
                    auto f = e.find(key);
                    // A missing or null text stays empty and the entry is still added: {"id":"a"}
                    // gives an entry with no name or addresses.
                    if (f == e.end() || f->is_null()) continue;
                    if (!f->is_string()) return fail(std::string(key) + " is not a text");
                    *field = f->get<std::string>();
                }
                cfg.crossPromotion.cPromotion.push_back(std::move(p));
            }
        }
    }
    // Replaces the whole list, so CpTexture pointers held by the old entries go too.
    out = std::move(cfg);
    return true;
}

}  // namespace sp
