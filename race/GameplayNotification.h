#pragma once
// A short race message that slides into its stack and expires: it opens with the
// animator state "Open", and Close plays "Close" and removes it 0.5 s later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Text;

class GameplayNotification : public Component {
public:
    float lifeTime = 1;  // seconds
    Ref<Text> notifText;
    bool ended = false;
    float timer = 0;

    void OnEnable() override;
    void Close();
    void DestroyNotofocation() { Close(); }
    bool closing() const { return closing_; }

private:
    bool closing_ = false;
};

}  // namespace sp
