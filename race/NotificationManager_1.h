#pragma once
// The race messages: two stacks (small and main) of short texts that slide into place,
// expire after their life time and close.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace sp {

class MainNotification;
class SmallNotification;
class Transform;

class NotificationManager_1 : public Component {
public:
    Prefab smallNotifPrefab;
    Prefab mainNotifPrefab;
    std::vector<Ref<SmallNotification>> smaalNotif;
    std::vector<Ref<MainNotification>> mainNotiffs;
    Ref<Transform> smallNotifContainer;
    Ref<Transform> mainNotifContainer;

    // The scene's manager (a search on first use); logs when there is none.
    static NotificationManager_1* Instance();

    void Start() override;
    void Update() override;

    void SmallNotifNormal(const std::string& text);
    // The drift message: one live at a time; `refresh` restarts its clock with a new text.
    void SmallNotifNormalScaleable(const std::string& text, bool refresh);
    void ShowMainNotification(const std::string& text);

private:
    SmallNotification* makeSmall(const std::string& text, int type);
    inline static Ref<NotificationManager_1> instance_;
};

}  // namespace sp
