#include "race/DataHandler.h"

#include <climits>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "race/GameDataFile.h"
#include "race/RuntimeData.h"

namespace sp {

namespace {

// The sum is made in 64 bits and then clamped: 2147483000 + 1000 gives 2147483647 instead of
// wrapping to a negative balance.
int32_t saturatingAdd(int32_t a, long long b) {
    long long r = (long long)a + b;
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return int32_t(r);
}

void logLoad(const GameDataLoad& r) {
    for (const std::string& m : r.messages) {
        if (r.status == GameDataLoadStatus::Recovered) Debug::LogError(m);
        else if (r.status == GameDataLoadStatus::Created) Debug::Log(m);
        else Debug::LogWarning(m);
    }
}

}  // namespace

DataHandler* DataHandler::Instance() {
    // An instance that is being destroyed counts as none, so a new one can register before the old
    // one's OnDestroy has run.
    DataHandler* d = instance_.get();
    return d && !d->isDestroying() ? d : nullptr;
}

DataHandler* DataHandler::GetOrCreate() {
    if (DataHandler* d = Instance()) return d;
    Debug::Log("DataHandler: none in the scene, creating one");
    return GameObject::Create("DataHandler")->AddComponent<DataHandler>();
}

std::string DataHandler::FilePath() {
    const std::string& dir = Application::persistentDataPath();
    if (dir.empty()) return {};
    return dir + "/" + GameDataFile::kFileName;
}

void DataHandler::Awake() {
    if (!Instance()) {
        instance_ = this;
    } else if (Instance() != this) {
        Destroy(gameObject());  // at the end of the frame; the steps below still run
    }
    DontDestroyOnLoad(gameObject());
    Application::SetTargetFrameRate(60);
    Screen::SetNeverSleep(true);
    loadAtStart();
}

void DataHandler::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must leave the registered
    // instance in place.
    if (instance_.get() == this) instance_ = nullptr;
}

void DataHandler::loadAtStart() {
    std::string path = FilePath();
    if (path.empty()) {
        Debug::LogWarning("DataHandler: no persistent data folder, the race save stays in memory");
        data = GameData();
        return;
    }
    // Writes a first-start record when there is none (unless this game does not save).
    GameDataLoad r = GameDataFile::Load(path, Application::saving());
    data = std::move(r.data);
    if (r.status == GameDataLoadStatus::Unreadable) {
        // The player's save stays as it is; the wallet survives in the preferences.
        Application::StopSaving(r.messages.back() + "; this game plays without saving");
        ApplyCoinsPreference();
        return;
    }
    logLoad(r);
    if (r.status == GameDataLoadStatus::Recovered) {
        // The wallet survives in the preferences; put it back into the fresh record.
        ApplyCoinsPreference();
        Save();
        return;
    }
    ReconcileWallet();
}

bool DataHandler::Save() {
    std::string path = FilePath();
    if (path.empty()) return false;
    if (!Application::saving()) {
        if (!refusalLogged_)
            Debug::LogWarning("DataHandler: the race save is not written: " + Application::notSavingReason());
        refusalLogged_ = true;
        return false;
    }
    std::string err;
    if (!GameDataFile::Save(path, data, &err)) {
        Debug::LogError("DataHandler: could not save " + path + ": " + err);
        return false;
    }
    // The open world's copy of the wallet follows, with the balance this file now holds.
    PlayerPrefs::SetInt(kCoinsKey, data.balance);
    PlayerPrefs::SetInt(kSavedCoinsKey, data.balance);
    PlayerPrefs::Save();
    return true;
}

void DataHandler::Load() {
    std::string path = FilePath();
    if (path.empty()) return;
    GameDataLoad r = GameDataFile::Load(path, Application::saving());
    if (r.status == GameDataLoadStatus::Unreadable) {
        // What is in memory stays; nothing is written over the file the game cannot read.
        Application::StopSaving(r.messages.back() + "; this game plays without saving");
        return;
    }
    logLoad(r);
    if (r.status == GameDataLoadStatus::Loaded) {
        data = std::move(r.data);
        ReconcileWallet();
        return;
    }
    // Missing or unreadable (already moved aside): what is in memory is the newest
    // record the game has, so it goes back to the file instead of a first-start one.
    Save();
}

void DataHandler::IncreamentBalance(int amount) {
    data.balance = saturatingAdd(data.balance, amount);
    PlayerPrefs::SetInt(kCoinsKey, data.balance);
}

void DataHandler::DecreamentBalance(int amount) {
    data.balance = saturatingAdd(data.balance, -(long long)amount);
    PlayerPrefs::SetInt(kCoinsKey, data.balance);
}

void DataHandler::ReconcileWallet() {
    if (PlayerPrefs::TypeOf(kCoinsKey) == Prefs::Type::Int && PlayerPrefs::GetInt(kCoinsKey, 0) == data.balance) return;
    // Every save of this file is followed by a write of the preferences with the balance it
    // holds. A file whose balance is not that one was written after the preferences last
    // were (the game was closed in between): its balance is the newer one.
    if (PlayerPrefs::TypeOf(kSavedCoinsKey) == Prefs::Type::Int &&
        PlayerPrefs::GetInt(kSavedCoinsKey, 0) != data.balance) {
        Debug::Log("DataHandler: the race save is newer than the preferences; its balance of " +
                   std::to_string(data.balance) + " is the wallet's");
        PlayerPrefs::SetInt(kCoinsKey, data.balance);
        PlayerPrefs::SetInt(kSavedCoinsKey, data.balance);
        PlayerPrefs::Save();
        return;
    }
    ApplyCoinsPreference();
}

void DataHandler::ApplyCoinsPreference() {
    switch (PlayerPrefs::TypeOf(kCoinsKey)) {
        case Prefs::Type::None: return;
        case Prefs::Type::Int: data.balance = PlayerPrefs::GetInt(kCoinsKey, 0); return;
        default:
            // A damaged or hand-edited store must not empty the wallet.
            Debug::LogWarning(
                "DataHandler: the preference \"coins\" does not hold a whole number; keeping the race "
                "save's balance of " +
                std::to_string(data.balance));
    }
}

void DataHandler::InitializeGameplay() {
    auto rd = RuntimeData::Instance();
    if (!rd) return;
    if (selectedLevelIndex < 0 || selectedLevelIndex >= int(rd->levels.size())) {
        Debug::LogError("DataHandler: no level " + std::to_string(selectedLevelIndex) + " in the runtime data");
        return;
    }
    const Prefab& p = rd->levels[size_t(selectedLevelIndex)].managerPrefab;
    if (!p) {
        Debug::LogError("DataHandler: level " + std::to_string(selectedLevelIndex) + " has no race controller");
        return;
    }
    Instantiate(p);
}

}  // namespace sp
