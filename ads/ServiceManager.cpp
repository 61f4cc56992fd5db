/*
 * Finds the two service components on its own object, publishes them through the static references
 * and initializes those it found, sharing before promotion.
 */
#include "ads/ServiceManager.h"

#include "ads/CPPromotionService.h"
#include "ads/SharingService.h"
#include "engine/core/GameObject.h"

namespace sp {

void ServiceManager::Start() {
    Sharing = GetComponent<SharingService>();
    cpPromotionService = GetComponent<CPPromotionService>();
    services_.clear();
    if (SharingService* s = Sharing.get()) services_.push_back(s);
    if (CPPromotionService* p = cpPromotionService.get()) services_.push_back(p);
    for (IService* s : services_) s->Initialize();
}

}  // namespace sp
