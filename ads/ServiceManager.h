#pragma once
// Starts the game services on its own object (kept across scenes): the share wrapper and
// the remote promotion list, reachable from anywhere through the two static properties.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CPPromotionService;
class IService;
class SharingService;

class ServiceManager : public Component {
public:
    inline static Ref<SharingService> Sharing;
    inline static Ref<CPPromotionService> cpPromotionService;

    void Start() override;
    size_t serviceCount() const { return services_.size(); }

private:
    std::vector<IService*> services_;
};

}  // namespace sp
