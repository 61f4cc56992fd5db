/*
 * Turns the choices on the race menu's career and free race pages into a selected level and starts
 * loading its scene. Both pages record the selection in DataHandler and read the level table of
 * RuntimeData, whose last entry is kept for the free race and is not a career level.
 * LevelSelection picks an existing entry and checks its chapter against the save; FreeMode
 * overwrites the last entry. Both then hand the scene name to LevelLoader, whose LoadProgress
 * component marks a start as under way, so Busy has to be asked before a start writes anything.
 */
#include "race/LevelSelection.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/MainMenu.h"
#include "race/RuntimeData.h"

namespace sp {

namespace {

void setLevelText(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.get()) p->text = s;
}

// Follows a background load on a slider, every frame until it is done. It is there from
// the press of Race on: a level start is under way while one exists.
class LoadProgress : public Component {
public:
    AsyncOperationPtr op;
    Ref<Slider> slider;
    void Update() override {
        if (!op) return;
        if (Slider* s = slider.get()) s->SetValueWithoutNotify(op->progress());
        if (op->isDone()) op.reset();
    }
};

// The last entry belongs to the free race, so with 13 levels the indexes 0 to 11 pass and 12 does
// not; an empty table passes none.
bool careerLevel(int index) {
    auto rd = RuntimeData::Instance();
    return rd && index >= 0 && index < int(rd->levels.size()) - 1;
}

}  // namespace

void ScrollSnap::GoToPage(int page) {
    // The inner max keeps the upper bound at 0 or more, as std::clamp needs, so a pageCount of 0
    // gives page 0.
    page = std::clamp(page, 0, std::max(0, pageCount - 1));
    page_ = page;
    for (size_t k = 0; k < pages.size(); ++k)
        if (GameObject* g = pages[k].get()) g->SetActive(int(k) == page_);
    if (onPageChanged) onPageChanged(page_);
}

bool LevelLoader::Busy() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt && rt->FindObjectOfType<LoadProgress>(true) != nullptr;
}

void LevelLoader::Start(Component* owner, const std::string& scene, const Ref<Slider>& slider, AsyncOperationPtr* out) {
    // Added with no operation yet, so Busy is true through the whole wait of 4 s and then 1 s, and
    // not just once loading begins.
    if (!owner->gameObject()->GetComponent<LoadProgress>()) owner->gameObject()->AddComponent<LoadProgress>();
    // The lambdas run seconds later, so they hold a Ref and test it before using the owner. Both
    // callers pass a member of the owner as `out`, so the same test covers that pointer.
    Ref<Component> self = owner;
    owner->Invoke("StartLevel", 4.0f, [self, scene, slider, out] {
        if (!self) return;
        if (MainMenu* m = MainMenu::Instance())
            if (GameObject* l = m->loading.get()) l->SetActive(true);
        self->Invoke("StartLevelLoad", 1.0f, [self, scene, slider, out] {
            if (!self) return;
            AsyncOperationPtr op = SceneManager::LoadSceneAsync(scene);
            if (!op) {
                Debug::LogError("The race level \"" + scene + "\" could not be loaded");
                // Nothing is on its way: Race may be pressed again.
                if (LoadProgress* p = self->gameObject()->GetComponent<LoadProgress>()) Destroy(p);
                if (MainMenu* m = MainMenu::Instance())
                    if (GameObject* l = m->loading.get()) l->SetActive(false);
                return;
            }
            *out = op;
            LoadProgress* p = self->gameObject()->GetComponent<LoadProgress>();
            if (!p) p = self->gameObject()->AddComponent<LoadProgress>();
            p->op = op;
            p->slider = slider;
        });
    });
}

void LevelSelection::Start() {
    if (!scrollSnap) scrollSnap = GetComponentInChildren<ScrollSnap>(true);
    UnlockLevels();
    ChangeChapter();
    DataHandler* dh = DataHandler::GetOrCreate();
    // A free race leaves the last index selected, which careerLevel refuses, so level 0 is shown
    // instead.
    const int chosen = careerLevel(dh->selectedLevelIndex) ? dh->selectedLevelIndex : 0;
    if (careerLevel(chosen)) {
        SelectLevel(chosen);
        SelecChapterLevel(chosen % 3);
    }
}

bool LevelSelection::ChapterUnlocked(int chapter) const {
    DataHandler* dh = DataHandler::Instance();
    return dh && chapter >= 0 && chapter < int(dh->data.chapters.size()) && dh->data.chapters[size_t(chapter)].unlocked;
}

void LevelSelection::SelectLevel(int index) {
    DataHandler* dh = DataHandler::GetOrCreate();
    auto rd = RuntimeData::Instance();
    // Unlike StartLevel this accepts the last entry as well; a refused index leaves the earlier
    // selection as it was.
    if (!rd || index < 0 || index >= int(rd->levels.size())) {
        Debug::LogWarning("LevelSelection: there is no race level " + std::to_string(index));
        return;
    }
    dh->selectedLevelIndex = index;
    selectedLeve = rd->levels[size_t(index)];
    setLevelText(levelName, selectedLeve.levelNames);
    setLevelText(levelDetails, selectedLeve.levelDetails);
    for (size_t k = 0; k < levelFrames.size(); ++k)
        if (GameObject* f = levelFrames[k].get()) f->SetActive(int(k) == index);
}

void LevelSelection::SelecChapterLevel(int chapterLevel) {
    DataHandler::GetOrCreate()->selectedChapterLevel = std::clamp(chapterLevel, 0, 2);
}

void LevelSelection::ChangeChapter() {
    const int page = scrollSnap ? scrollSnap->CurrentPage() : 0;
    // Holds the page shown only until StartLevel replaces it with the chapter of the chosen level.
    DataHandler::GetOrCreate()->selectedChapterIndex = page;
    Debug::Log("Chapter " + std::to_string(page));
    if (GameObject* l = lockImage.get()) l->SetActive(!ChapterUnlocked(page));
}

void LevelSelection::UnlockLevels() {
    for (auto& g : chapters)
        if (CanvasGroup* c = g.get()) c->interactable = false;
    for (size_t k = 0; k < chapters.size(); ++k)
        if (CanvasGroup* c = chapters[k].get()) c->interactable = ChapterUnlocked(int(k));
}

bool LevelSelection::StartLevel() {
    DataHandler* dh = DataHandler::GetOrCreate();
    auto rd = RuntimeData::Instance();
    const int index = dh->selectedLevelIndex;
    // Asked before the writes below, which would otherwise change the data of a start already on
    // its way.
    if (LevelLoader::Busy()) {
        Debug::Log("LevelSelection: a level is already starting");
        return false;
    }
    if (!rd || index < 0 || index >= int(rd->levels.size()) - 1) {
        Debug::LogWarning("LevelSelection: no career level is chosen");
        return false;
    }
    // The level's own chapter decides, whatever page the pager shows.
    const int chapter = index / 3;
    if (!ChapterUnlocked(chapter)) {
        Debug::Log("LevelSelection: chapter " + std::to_string(chapter + 1) + " is locked");
        return false;
    }
    // Index 7 gives chapter 7 / 3 = 2 and level 7 % 3 = 1, both counted from 0.
    dh->selectedChapterIndex = chapter;
    dh->selectedChapterLevel = index % 3;
    dh->SetFreeMode(false);
    selectedLeve = rd->levels[size_t(index)];
    LevelLoader::Start(this, selectedLeve.sceneName, loadingSlider, &async);
    return true;
}

// ----- FreeMode

namespace {

// The second % is needed because C++ gives a negative remainder for a negative value: wrap(-1, 4)
// is (-1 + 4) % 4 = 3, and wrap(4, 4) is 0. An empty list gives 0 and avoids a division by zero.
int wrap(int v, int n) { return n <= 0 ? 0 : ((v % n) + n) % n; }

const std::string& at(const std::vector<std::string>& v, int k) {
    // Static, so that the returned reference stays valid when the index is out of range.
    static const std::string none;
    return k >= 0 && k < int(v.size()) ? v[size_t(k)] : none;
}

}  // namespace

void FreeMode::Start() { Refresh(); }

void FreeMode::Refresh() {
    // The title is preferred; a missing or empty one falls back to the name at the same index.
    auto shown = [](const std::vector<std::string>& titles, const std::vector<std::string>& names, int k) {
        const std::string& t = at(titles, k);
        return t.empty() ? at(names, k) : t;
    };
    setLevelText(trackText, shown(trackTitles, tracksNames, currentTrack));
    setLevelText(typeText, shown(racetypeTitles, racetypeNames, currentRaceType));
    setLevelText(trafficText, at(Traffic, currentTraffic));
    setLevelText(lapsText, "Laps " + std::to_string(currentLaps));
    setLevelText(targetText, TargetLabel(currentLaps));
    const bool drift = at(racetypeNames, currentRaceType) == "Drift";
    if (GameObject* l = laps.get()) l->SetActive(!drift);
    if (GameObject* t = driftTarget.get()) t->SetActive(drift);
}

std::string FreeMode::TargetLabel(int laps) {
    // Two laps give 500 * 2 = 1000 points and 60 * 2 + 40 = 160 s, shown as "Target 1000 in 160
    // s".
    return "Target " + std::to_string(DriftTarget(laps)) + " in " + std::to_string(int(LevelTime(laps))) + " s";
}

void FreeMode::LeftTracks() {
    currentTrack = wrap(currentTrack - 1, int(tracksNames.size()));
    Refresh();
}
void FreeMode::RightTracks() {
    currentTrack = wrap(currentTrack + 1, int(tracksNames.size()));
    Refresh();
}
void FreeMode::LeftRaceType() {
    currentRaceType = wrap(currentRaceType - 1, int(racetypeNames.size()));
    Refresh();
}
void FreeMode::RightRaceType() {
    currentRaceType = wrap(currentRaceType + 1, int(racetypeNames.size()));
    Refresh();
}
void FreeMode::LeftTraffic() {
    currentTraffic = wrap(currentTraffic - 1, int(Traffic.size()));
    Refresh();
}
void FreeMode::RightTraffic() {
    currentTraffic = wrap(currentTraffic + 1, int(Traffic.size()));
    Refresh();
}
void FreeMode::LeftLaps() {
    // The laps run in a ring from 1 to 4; wrap counts from 0 and would not fit here.
    currentLaps = currentLaps <= 1 ? 4 : currentLaps - 1;
    Refresh();
}
void FreeMode::RightLaps() {
    currentLaps = currentLaps >= 4 ? 1 : currentLaps + 1;
    Refresh();
}

bool FreeMode::StartLevel() {
    auto rd = RuntimeData::Instance();
    if (!rd || rd->levels.empty()) {
        Debug::LogError("FreeMode: there is no level table");
        return false;
    }
    if (LevelLoader::Busy()) {
        Debug::Log("FreeMode: a level is already starting");
        return false;
    }
    // The race type is checked against the prefabs it will index, not against the names shown, and
    // every check comes before the first write.
    if (currentTrack < 0 || currentTrack >= int(tracksNames.size()) || currentRaceType < 0 ||
        currentRaceType >= int(rd->allManagerPrefabs.size())) {
        Debug::LogError("FreeMode: no track " + std::to_string(currentTrack) + " or race type " +
                        std::to_string(currentRaceType));
        return false;
    }
    DataHandler* dh = DataHandler::GetOrCreate();
    dh->selectedLevelIndex = int(rd->levels.size()) - 1;
    dh->SetFreeMode(true);
    dh->selectedChapterIndex = 0;
    dh->selectedChapterLevel = 0;
    LevelData& l = rd->levels.back();
    l.hasTraffic = currentTraffic == 0;
    l.sceneName = tracksNames[size_t(currentTrack)];
    l.managerPrefab = rd->allManagerPrefabs[size_t(currentRaceType)];
    l.laps = currentLaps;
    l.levelTime = LevelTime(currentLaps);
    l.driftAmount = DriftTarget(currentLaps);
    LevelLoader::Start(this, l.sceneName, loadingSlider, &async);
    return true;
}

}  // namespace sp
