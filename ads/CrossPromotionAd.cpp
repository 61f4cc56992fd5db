/*
 * Fills a button's picture from the shared promotion list each time it is enabled, using an icon
 * already in CpTexture or fetching it otherwise. Both paths end in show, which looks the promotion
 * up afresh and reveals the image. A fetched icon is stored in the list, where a later enable can
 * find it.
 */
#include "ads/CrossPromotionAd.h"

#include "ads/CPPromotionService.h"
#include "ads/PromoPicture.h"
#include "ads/ServiceManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace sp {

void CrossPromotionAd::OnEnable() {
    // Hidden first, so each early return below leaves the image hidden.
    if (RawImage* img = YourRawImage.get()) img->gameObject()->SetActive(false);
    CPPromotionService* service = ServiceManager::cpPromotionService.get();
    if (!service || !service->hasPromotions()) return;
    CPromotion* p = service->Promotion(CpID);
    if (!p) return;
    if (p->CpTexture) {
        show();
        return;
    }
    // The service can be gone or its list replaced by the time the picture arrives, so the
    // callback takes a Ref and an index and looks the entry up again.
    Ref<CPPromotionService> svc(service);
    int id = CpID;
    PromoPicture::Fetch(this, p->gameIconUrl, [this, svc, id](std::shared_ptr<Texture2D> tex) {
        CPPromotionService* s = svc.get();
        CPromotion* q = s ? s->Promotion(id) : nullptr;
        if (!q) return;
        q->CpTexture = std::move(tex);
        show();
    });
}

void CrossPromotionAd::show() {
    CPPromotionService* s = ServiceManager::cpPromotionService.get();
    CPromotion* p = s ? s->Promotion(CpID) : nullptr;
    RawImage* img = YourRawImage.get();
    if (!p || !img) return;
    img->texture = p->CpTexture;
    img->gameObject()->SetActive(true);
    if (Button* b = GetComponent<Button>()) b->interactable = true;
    if (img->transform()->childCount() > 0) img->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void CrossPromotionAd::OpenLink() {
    CPPromotionService* s = ServiceManager::cpPromotionService.get();
    CPromotion* p = s ? s->Promotion(CpID) : nullptr;
    if (!p) return;
    Debug::Log("link is " + p->gameUrl);
    Application::OpenURL(p->gameUrl);  // refuses anything but http, https and store links
}

}  // namespace sp
