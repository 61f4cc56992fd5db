/*
 * Assembles one race scene between BeginBuild and EndBuild: the track first, then the camera, then
 * the HUD and an optional trace. The track has to come before the camera, because the camera looks
 * in the scene for the StartPoints to circle around. An unknown track name is logged and the first
 * track of the list is raced in its place.
 */
#include "content/race/RaceLevelScene.h"

#include "content/race/RaceHud.h"
#include "content/race/RaceTrace.h"
#include "content/race/RaceTrack.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "platform/camera/FollowCameraRig.h"
#include "race/DataHandler.h"
#include "race/StartPoints.h"

namespace sp {

void RaceLevelScene::Build(const std::string& trackName) {
    Runtime& rt = Runtime::Current();
    AudioModule::Install(rt);
    DataHandler::GetOrCreate();  // kept across scenes; the menu has normally made it
    rt.BeginBuild();
    const TrackDef* def = RaceTrack::Find(trackName);
    if (!def) {
        Debug::LogError("RaceLevelScene: no track " + trackName + ", racing on " + RaceTrack::All().front().name);
        def = &RaceTrack::All().front();
    }
    RaceTrack::Build(*def);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    Camera* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 1400;
    cam->fieldOfView = 70;
    camObj->AddComponent<AudioListener>();
    FollowCameraRig* rig = camObj->AddComponent<FollowCameraRig>();
    // The fly-round of the start grid while the cars wait.
    rig->orbit = true;
    if (StartPoints* grid = rt.FindObjectOfType<StartPoints>(true); grid && !grid->points.empty()) {
        // The orbit centre is the mean of the start positions: cars at x = -4 and x = 4 give x =
        // 0. The test for an empty grid above prevents a division by zero.
        Vector3 c;
        for (const StartPlacement& p : grid->points) c += p.position;
        rig->orbitCentre = c / float(grid->points.size());
        camObj->transform()->SetPosition(rig->orbitCentre + Vector3(0, rig->orbitHeight, -rig->orbitRadius));
    }
    RaceHud::Build();
    RaceTrace::AttachIfAsked();
    rt.EndBuild();
}

}  // namespace sp
