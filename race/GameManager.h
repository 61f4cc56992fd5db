#pragma once
// The race controller: the common skeleton of every race type. It puts the player's car
// on the grid, holds every car for the start delay, releases them, keeps the race time,
// ends the race and records the progress in the race save. RaceManager, KnockoutManager,
// TimeTrailManager and DriftManagers are the four race types.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Animator;
class Car;
class PlayerRunTimeData;
class FollowCameraRig;
class StartPoints;
class WaypointGroup;
struct LevelData;

class GameManager : public Component {
public:
    static constexpr float kStartDelay = 16;  // seconds the cars wait on the grid

    int lapsCount = 1;
    int playerPosition = 0;  // 1-based rank of the player in `cars`
    Ref<WaypointGroup> wayPointGroup;
    Ref<StartPoints> startPoints;
    std::vector<Ref<Car>> cars;  // every car of the race, by rank in race and knockout
    Ref<Car> playerCar;
    std::vector<Ref<Car>> enemyCars;
    bool gameover = false;
    bool gameStart = false;
    Ref<FollowCameraRig> virtualCamera;
    Ref<FollowCameraRig> currentCamera;
    int currentCamIndex = 0;  // not used
    Ref<Animator> camAnimator;
    bool pause = false;
    float timeTillStart = 0;  // race time since the cars were released
    float postisionTimer = 0;
    float perfectTimer = 0;
    float gridTime = 0;  // time waited on the grid before the release

    // The race controller of the scene (a search on first use); logs when there is none.
    static GameManager* Instance();
    // The same without the log line, for callers that are fine without a race.
    static GameManager* InstanceIfAny();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    virtual void EndRace();
    virtual void CountDown();

    void StartPlayerCar();
    void SetupTraffic();
    void UpdateLevel();
    void UnlockNewCar();
    void CheckForDestroyedCars();
    void PuaseGame();
    void ChangeVirtualCameraState(int index);
    void HandlePerfectRun();
    bool IsActiveGame() const { return false; }

    // The record of the selected level, or null (logged) when there is none.
    static const LevelData* SelectedLevel();
    // Ranks `cars` by distance driven, largest first, equal distances keeping their order;
    // `playerPosition` follows. A player no longer in the list keeps its last position.
    void RankCars();
    Car* player() const;
    // Every car held (no input, braking).
    void DisableAllCars();
    // The player's car drives on by itself: an AI driver on the track's route.
    void GivePlayerAI(bool keepDriving, int targetWaypoint = -1);
    // Cars of the race from its spawns and the player, AI first as spawned.
    GameObject* SpawnEnemy(int templateIndex, int gridIndex);

protected:
    // Finds the scene's route, grid and camera when they were not given.
    void findSceneParts();
    // Run once by each race type's Start, after its own first steps.
    void baseStart();
    // The result for a race that was lost (not reached the finish): no score is carried
    // over from an earlier race.
    void showLostResult();
    // The end of a race finished at the line (circuit race, time trial): cars stopped, the
    // position's reward (1200 for a win, which also counts the level as won, else 200) and
    // the level's score on the result board, the player's car driven on by the AI.
    void finishAtTheLine();
    // Game over: the player's position reward (and the level's progress for a win) and the
    // level's reward in the run's data.
    PlayerRunTimeData& scoreTheResult();

private:
    Coroutine countDownRoutine();
    inline static Ref<GameManager> instance_;
};

}  // namespace sp
