#pragma once
// Holds the race save record, which is also the coin wallet of the whole game
// (data.balance). One instance, kept across scene loads. On creation it reads the file
// "RaceGameData" in the persistent data folder, writing a first-start record when there
// is none; a file that was read and is no race save is kept aside and the game goes on with
// a fresh record and the coin balance of the preference "coins". A file that is there but
// cannot be read is left as it is and the game plays without saving (Application::saving).
// `data` is never left empty.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/GameData.h"

namespace sp {

class DataHandler : public Component {
public:
    GameData data;
    int selectedCarIndex = 0;      // car of the roster in use; set by the race shop, not saved
    int selectedLevelIndex = 0;    // into RuntimeData::levels
    int selectedChapterIndex = 0;  // 0..3
    int selectedChapterLevel = 0;  // 0..2, slot of the level in its chapter
    bool freeMode = false;

    bool FreeMode() const { return freeMode; }
    void SetFreeMode(bool on) { freeMode = on; }

    // The registered instance (no search); null when there is none.
    static DataHandler* Instance();
    // The registered instance, or a new one on its own object when there is none.
    static DataHandler* GetOrCreate();
    // "<persistent data folder>/RaceGameData"; empty when the runtime has no data folder.
    static std::string FilePath();

    // Writes the whole record, replacing the file atomically. False (logged) on failure.
    bool Save();
    // Reads the record back from the file. When the file is missing or cannot be read the
    // record in memory is kept and written again, so no progress is lost.
    void Load();
    // Balance changes in memory only; they saturate instead of overflowing.
    void IncreamentBalance(int amount);
    void DecreamentBalance(int amount);
    // Creates the race controller of the selected level (RuntimeData::levels).
    void InitializeGameplay();
    // The wallet is one balance kept in two places: `data.balance` (this file) and the
    // preference "coins" (the open world's). Every balance change here writes "coins" too,
    // and every Save writes both, "coins" after the file, with "raceSaveCoins" = the balance
    // the file holds.
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kSavedCoinsKey = "raceSaveCoins";
    // When the key "coins" holds a whole number it replaces the balance (a missing key
    // leaves the balance alone; one of another type too, with a log line).
    void ApplyCoinsPreference();
    // After the file was read: the newer of the two copies becomes the balance of both.
    // "coins" unless the file was saved after the preferences last were (its balance is
    // not "raceSaveCoins"), as when the game is closed between the two writes.
    void ReconcileWallet();

    void Awake() override;
    void OnDestroy() override;

private:
    void loadAtStart();
    bool refusalLogged_ = false;
    inline static Ref<DataHandler> instance_;
};

}  // namespace sp
