#pragma once
// A button of the remote promotion list: each time it is enabled it shows the icon of
// promotion `CpID` (downloading it when needed) and becomes clickable; with no list it
// stays hidden. OpenLink opens the promoted game's page (http, https or store links only).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class RawImage;

class CrossPromotionAd : public Component {
public:
    int CpID = 0;
    Ref<RawImage> YourRawImage;

    void OnEnable() override;
    void OpenLink();

private:
    void show();
};

}  // namespace sp
