#pragma once
// The career part of the race menu: the four chapters of three levels on a pager, each
// chapter open or locked by the race save, the chosen level's name and details, and the
// start of the level with its scene loaded in the background under a progress slider.
// FreeMode: the free race's track, race type, traffic and laps, written into the last
// level of the table before the same background load.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "race/LevelData.h"

namespace sp {

class CanvasGroup;
class GameObject;
class Slider;
class Text;

// The chapter pager: one page per chapter, Next/Previous with no wrap-around.
class ScrollSnap : public Component {
public:
    int pageCount = 1;
    int CurrentPage() const { return page_; }
    void GoToPage(int page);
    void NextScreen() { GoToPage(page_ + 1); }
    void PreviousScreen() { GoToPage(page_ - 1); }
    std::vector<Ref<GameObject>> pages;  // shown one at a time
    std::function<void(int page)> onPageChanged;

private:
    int page_ = 0;
};

// Loads `scene` in the background after `delay` seconds (MainMenu's loading panel shown
// `delay - 1` s in), the slider following the progress.
class LevelLoader {
public:
    static void Start(Component* owner, const std::string& scene, const Ref<Slider>& slider, AsyncOperationPtr* out);
    // Whether a level of this scene is already on its way (one start per visit: a second
    // press of Race, or of the other page's Race, during the wait would load twice).
    static bool Busy();
};

class LevelSelection : public Component {
public:
    Ref<GameObject> lockImage;
    std::vector<Ref<CanvasGroup>> chapters;  // one group per chapter
    LevelData selectedLeve;
    Ref<ScrollSnap> scrollSnap;
    Ref<Slider> loadingSlider;
    Ref<Text> levelName, levelDetails;
    AsyncOperationPtr async;
    // One frame per career level (in the order of the level table), shown on the chosen one.
    std::vector<Ref<GameObject>> levelFrames;

    // Finds the pager; the level chosen last (the first one when the last race was a free
    // race, or none was chosen) is shown chosen, so Race always starts what the page says.
    void Start() override;
    void SelectLevel(int index);
    void SelecChapterLevel(int chapterLevel);
    void ChangeChapter();
    void UnlockLevels();
    // True when the chosen level's chapter is open and its load was started.
    bool StartLevel();
    bool ChapterUnlocked(int chapter) const;
};

class FreeMode : public Component {
public:
    enum class RaceType { Race, Knockout, TimeTrail, Drift };

    Ref<Text> trackText, typeText, trafficText, lapsText;
    Ref<Slider> loadingSlider;
    Ref<GameObject> laps;  // the laps selector group
    // A drift is not raced in laps, but its laps still set its target and time: in the laps
    // selector's place a drift shows this row, "Target 1500 in 220 s", whose arrows step
    // the same count (500 points and 60 s a step).
    Ref<GameObject> driftTarget;
    Ref<Text> targetText;
    std::vector<std::string> tracksNames;    // scene names
    std::vector<std::string> racetypeNames;  // in the order of the race controllers
    std::vector<std::string> Traffic;        // index 0 means traffic on
    // What the player reads for each track and race type (same order; empty: the names).
    std::vector<std::string> trackTitles, racetypeTitles;
    AsyncOperationPtr async;
    int currentTrack = 0, currentRaceType = 0, currentTraffic = 0, currentLaps = 1;

    void Start() override;
    void LeftTracks();
    void RightTracks();
    void LeftRaceType();
    void RightRaceType();
    void LeftTraffic();
    void RightTraffic();
    void LeftLaps();
    void RightLaps();
    // Writes the free race into the last level of the table (in memory) and starts its
    // load. False (logged) when there is no level table or no such track or race type.
    bool StartLevel();
    void Refresh();
    // What a free race of `laps` laps is given: 60 s a lap and 40 s more, 500 drift points a lap.
    static float LevelTime(int laps) { return 60.0f * float(laps) + 40.0f; }
    static int DriftTarget(int laps) { return 500 * laps; }
    static std::string TargetLabel(int laps);
};

}  // namespace sp
