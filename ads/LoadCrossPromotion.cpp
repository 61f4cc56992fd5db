/*
 * Fills one entry of cpManager's shared link list and puts its picture on the button. Start shows
 * a texture the entry already has or fetches it, and separately settles the link from the entry or
 * its text address. Results go back into the shared entry, so a later Start with the same CpID
 * finds them there.
 */
#include "ads/LoadCrossPromotion.h"

#include "ads/PromoPicture.h"
#include "ads/cpManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace sp {

namespace {
// Null without a manager or for an id outside the list: with 3 links, 0 to 2 work. The pointer
// goes into the vector, so don't keep it across changes to the list.
Links* linkOf(int id) {
    cpManager* m = cpManager::instance.get();
    if (!m || id < 0 || size_t(id) >= m->_links.size()) return nullptr;
    return &m->_links[size_t(id)];
}
}  // namespace

void LoadCrossPromotion::Start() {
    if (RawImage* img = YourRawImage.get()) img->gameObject()->SetActive(false);
    Links* l = linkOf(CpID);
    if (!l) return;
    const int id = CpID;
    if (l->CpTexture) {
        show();
    } else {
        // The callback looks the entry up again by id, because `l` may no longer be valid when the
        // picture arrives.
        PromoPicture::Fetch(this, l->ImageUrl, [this, id](std::shared_ptr<Texture2D> tex) {
            if (Links* q = linkOf(id)) {
                q->CpTexture = std::move(tex);
                show();
            }
        });
    }
    if (!l->Link.empty()) {
        link = l->Link;
        return;
    }
    if (l->TextUrl.empty()) return;
    // One request is enough: every entry would ask the same address again.
    HttpOptions o;
    o.maxBytes = cpManager::kMaxTextBytes;
    Http::Get(l->TextUrl, o, this, [this, id](HttpRequest& r) {
        if (!r.succeeded()) return;
        if (Links* q = linkOf(id)) q->Link = r.text();
        link = r.text();
    });
}

void LoadCrossPromotion::show() {
    Links* l = linkOf(CpID);
    RawImage* img = YourRawImage.get();
    if (!l || !img) return;
    img->texture = l->CpTexture;
    img->gameObject()->SetActive(true);
    if (Button* b = GetComponent<Button>()) b->interactable = true;
    if (img->transform()->childCount() > 0) img->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void LoadCrossPromotion::OpenLink() {
    Links* l = linkOf(CpID);
    std::string target = l && !l->Link.empty() ? l->Link : link;
    Debug::Log("link is " + target);
    Application::OpenURL(target);  // http, https and store links only
}

}  // namespace sp
