// Config's fields have their defaults in one place (Config::Values), and ResetToDefaults
// puts every one of them back: every field moved off its default by its public name, then
// one reset, and each reads as a freshly made Values{} again. The header is read too, so a
// field declared beside the set (and so never reset) or a name bound to another field's
// value fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUISkin.h"
#include "menus/Toast.h"
#include "missions/ManageMission.h"
#include "support/game/GameTest.h"
#include "vehicle/MyPlayerManager.h"

using namespace sp;

namespace {

struct ConfigField {
    std::string name;
    const void* at;                   // where the public name leads
    std::function<void()> change;     // moves the field off its default (empty: cannot be set here)
    std::function<bool()> isDefault;  // reads as a fresh Values{}
};

// The fields as the header declares them: the members of Values, the public names and
// where each leads, and any static field declared outside the set.
struct ConfigHeader {
    std::vector<std::string> members;
    std::map<std::string, std::string> names;  // public name -> member of values_ it is bound to
    std::vector<std::string> outside;
};

ConfigHeader readConfigHeader() {
    std::ifstream in(std::string(SP_SOURCE_DIR) + "/core/Config.h");
    ConfigHeader h;
    const std::regex member(R"(^\s+[A-Za-z0-9_:<>, ]+[ *&]+(\w+)\s*(=[^;]*|\{[^}]*\})?;)");
    const std::regex name(R"(^\s*inline static [^=]+&\s*(\w+)\s*=\s*values_\.(\w+);)");
    const std::regex anyStatic(R"(^\s*(inline\s+)?static\s)");
    bool inValues = false;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (line.find("struct Values {") != std::string::npos) {
            inValues = true;
            continue;
        }
        if (inValues) {
            if (line.find("};") == 0 || line == "    };") {
                inValues = false;
            } else if (line.find("operator") == std::string::npos && std::regex_search(line, m, member)) {
                h.members.push_back(m[1]);
            }
            continue;
        }
        if (std::regex_search(line, m, name)) {
            h.names[m[1]] = m[2];
        } else if (std::regex_search(line, anyStatic) && line.find("constexpr") == std::string::npos &&
                   line.find('(') == std::string::npos && line.find("Values values_;") == std::string::npos) {
            h.outside.push_back(line);
        }
    }
    return h;
}

struct ConfigDefaults : test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        start();
    }

    // Every field, with a value that is not its default.
    std::vector<ConfigField> fields() {
        // The components are made on an inactive object: their references are all the
        // test needs, not their start-up.
        GameObject* holder = object("Holder");
        holder->SetActive(false);
        auto* player = holder->AddComponent<MyPlayerManager>();
        auto* missions = holder->AddComponent<ManageMission>();
        auto* toast = holder->AddComponent<Toast>();
        auto mission = std::make_shared<OneMission>();
        auto skin = std::make_shared<GUISkin>();

#define SP_FIELD(field, value)                                  \
    ConfigField(                                                \
        #field, &Config::field, [=] { Config::field = value; }, \
        [] { return Config::field == Config::Values{}.field; })
        return {
            SP_FIELD(DEBUG, true),
            SP_FIELD(BundleID, "org.example.other"),
            SP_FIELD(GameName, "Other Game"),
            SP_FIELD(CAR, 4),
            SP_FIELD(COLORSMOKE, Color(1, 0.5f, 0, 1)),
            SP_FIELD(TIRE, 3),
            SP_FIELD(RENDERER, 2),
            SP_FIELD(MODE_DRIFT, true),
            SP_FIELD(DistanceKM, 12.5f),
            SP_FIELD(MaxSpeed, 210),
            SP_FIELD(Quality, -1),
            SP_FIELD(PadMode, 2),
            SP_FIELD(leftHand, true),
            SP_FIELD(muteAll, true),
            SP_FIELD(muteMusic, true),
            SP_FIELD(Pad, 3),
            SP_FIELD(Tablette, true),
            SP_FIELD(MiniTablette, true),
            SP_FIELD(Mini, true),
            SP_FIELD(screenDPI, 2.5f),
            SP_FIELD(FictifWidth, 1024),
            SP_FIELD(FictifHeight, 600),
            SP_FIELD(WidthRatio, 1.6f),
            SP_FIELD(HeightRatio, 1.5f),
            SP_FIELD(WidthRealRatio, 1.7f),
            SP_FIELD(HeightRealRatio, 720),
            SP_FIELD(guiskin, skin),
            SP_FIELD(TwoPi, 6.0f),
            SP_FIELD(SpeedAdjust, 3.6f),
            SP_FIELD(Step, Config::stepInGame),
            SP_FIELD(LastStep, Config::stepPause),
            SP_FIELD(MissionStep, Config::mstepInGame),
            SP_FIELD(showGUI, true),
            SP_FIELD(isInitailzed, true),
            SP_FIELD(MyPlayer, player),
            SP_FIELD(AllControl, holder),
            SP_FIELD(myMissionManager, missions),
            SP_FIELD(myToast, toast),
            SP_FIELD(currentMISSION, mission),
            SP_FIELD(AllMissions, std::vector<std::shared_ptr<OneMission>>{mission}),
            SP_FIELD(AudioTime, 3.25f),
            SP_FIELD(refreshObjectQuality, true),
            SP_FIELD(refreshObjectQualityTime, 1.5f),
            SP_FIELD(ObjectDistance, 250),
            SP_FIELD(constLowFps, 12),
            SP_FIELD(checkLowFps, false),
            SP_FIELD(showIntro, true),
            SP_FIELD(comeFromOpengl, true),
            SP_FIELD(PauseBecauseInterstitial, true),
            SP_FIELD(winNbStar, 3),
            SP_FIELD(currentScore, 1234),
            SP_FIELD(currentScore2, 56),
            SP_FIELD(currentScore3, 7.5f),
            SP_FIELD(winScore, "3001"),
            SP_FIELD(failedExplication, "Time is over"),
            SP_FIELD(CarDamage, 0.25f),
            SP_FIELD(ShowCarDamage, true),
            // No demolition mission exists yet to point at: only where the name leads is checked.
            ConfigField("mDemolitionCar", &Config::mDemolitionCar, {}, [] { return true; }),
            SP_FIELD(ForcePositionCopter, Vector3(10, 20, 30)),
            SP_FIELD(ForceRotationCopter, Quaternion::Euler(0, 90, 0)),
            SP_FIELD(nbMissionMenu, 5),
            SP_FIELD(nbMissionJouer, 6),
            SP_FIELD(nbMissionRefuel, 2),
            SP_FIELD(PubHz, 4),
            SP_FIELD(PubProvider, 1),
            SP_FIELD(StatOnce, true),
        };
#undef SP_FIELD
    }
};

TEST_F(ConfigDefaults, EveryFieldIsInTheOneSetUnderItsOwnName) {
    const ConfigHeader h = readConfigHeader();
    EXPECT_TRUE(h.outside.empty()) << "a static field outside Config::Values is never reset: " << h.outside.front();
    ASSERT_FALSE(h.members.empty());
    std::set<std::string> members(h.members.begin(), h.members.end());
    EXPECT_EQ(members.size(), h.members.size()) << "a member declared twice";
    for (const auto& [name, bound] : h.names) EXPECT_EQ(name, bound) << "the public name leads to another field";
    std::set<std::string> names;
    for (const auto& [name, bound] : h.names) names.insert(name);
    EXPECT_EQ(names, members) << "every member of Values has its public name, and no name more";

    // This test's table holds every field, so each one below is moved and reset.
    std::set<std::string> tested;
    for (const ConfigField& f : fields()) tested.insert(f.name);
    EXPECT_EQ(tested, members);
}

TEST_F(ConfigDefaults, EveryNameLeadsToItsOwnPlaceInTheSet) {
    const auto* begin = reinterpret_cast<const char*>(&Config::Current());
    const auto* end = begin + sizeof(Config::Values);
    std::set<const void*> seen;
    for (const ConfigField& f : fields()) {
        const auto* at = static_cast<const char*>(f.at);
        EXPECT_TRUE(at >= begin && at < end) << f.name << " is not in the set ResetToDefaults resets";
        EXPECT_TRUE(seen.insert(f.at).second) << f.name << " shares its place with another name";
    }
}

TEST_F(ConfigDefaults, ResetPutsEveryChangedFieldBack) {
    std::vector<ConfigField> all = fields();
    for (const ConfigField& f : all) {
        EXPECT_TRUE(f.isDefault()) << f.name << " is not at its default in a fresh process";
        if (f.change) f.change();
    }
    for (const ConfigField& f : all) {
        if (f.change) {
            EXPECT_FALSE(f.isDefault()) << f.name << ": the test's value is its default";
        }
    }

    std::weak_ptr<OneMission> mission = Config::currentMISSION;
    Config::ResetToDefaults();
    for (const ConfigField& f : all) EXPECT_TRUE(f.isDefault()) << f.name << " kept its value through the reset";
    // The reset lets go of what the old fields held (the table's own copies go first).
    all.clear();
    EXPECT_TRUE(mission.expired());
}

}  // namespace
