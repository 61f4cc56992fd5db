#pragma once
// A button of the link list (cpManager): shows link `CpID`'s picture (downloading it when
// needed) and opens its link; a link not yet known is fetched once from its text address.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class RawImage;

class LoadCrossPromotion : public Component {
public:
    int CpID = 0;
    Ref<RawImage> YourRawImage;
    std::string link;

    void Start() override;
    void OpenLink();

private:
    void show();
};

}  // namespace sp
