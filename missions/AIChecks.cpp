/*
 * Supplies the aim points of one check zone: Awake fills the point list when the layout left it
 * empty, and getGoal picks one of them for the car heading here.
 */
#include "missions/AIChecks.h"

#include "core/Utils.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace sp {

void AIChecks::Awake() {
    if (!allPos.empty()) return;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) allPos.push_back(t->GetChild(i));
}

Vector3 AIChecks::getGoal(int mode, const Vector3& lastGoal) const {
    if (allPos.size() < 2) return Vector3::zero();
    auto at = [&](size_t i) { return allPos[i] ? allPos[i]->position() : Vector3::zero(); };
    if (mode == 2) return at(size_t(Random::Range(0, 2)));
    if (mode == 0 || !nextId) return at(size_t(Random::Range(0, int(allPos.size()))));
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < allPos.size(); ++i) {
        float d = Utils::DistanceFast(at(i), lastGoal);
        // Strictly less, so of two equally near points the one earlier in allPos wins.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return at(best);
}

}  // namespace sp
