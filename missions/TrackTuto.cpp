/*
 * Fades a set of graphics in and removes their object after a time limit or an interruption. Awake
 * hides them, Start decides from a stored count whether they show, and Update drives the fade
 * until remove ends it.
 */
#include "missions/TrackTuto.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "missions/ManageDialog.h"

namespace sp {

void TrackTuto::Awake() {
    if (allR.empty())
        for (Graphic* g : GetComponentsInChildren<Graphic>(true)) allR.push_back(g);
    // Hidden until the fade brings it in: no flash of the whole overlay on the first frame.
    setAlpha(0);
}

void TrackTuto::Start() {
    if (GameObject* gui = GameObject::Find("GuiManager")) myDialogs = gui->GetComponent<ManageDialog>();
    int seen = PlayerPrefs::GetInt(PrefKey, 0);
    if (seen >= ShowCount) {
        remove();
        return;
    }
    // Counted as the showing starts, so one that is cut short still uses up a turn.
    PlayerPrefs::SetInt(PrefKey, seen + 1);
    PlayerPrefs::Save();
    Destroy(gameObject(), ShowTime);
}

void TrackTuto::Update() {
    // Keeps the fade from bringing the graphics back once remove has hidden them.
    if (removed_) return;
    ManageDialog* d = myDialogs.get();
    bool listShown = d && d->MissionsUI && d->MissionsUI->activeSelf();
    if (listShown || Config::Step == Config::stepPause) {
        remove();
        return;
    }
    // From -6 at 3 per second, fade passes 0 after 2 s; until then the clamp holds alpha at 0.
    fade += Time::deltaTime() * FadeRate;
    if (fade < 1) setAlpha(Mathf::Clamp01(fade));
    else setAlpha(1);
}

void TrackTuto::setAlpha(float a) {
    for (const Ref<Graphic>& g : allR)
        if (g) g->SetAlpha(a);
}

void TrackTuto::remove() {
    removed_ = true;
    setAlpha(0);
    Destroy(gameObject());
}

}  // namespace sp
