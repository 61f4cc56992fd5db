#pragma once
// One point of a route that a computer-driven vehicle follows: how close counts as
// reached, and the points that may come next (one picked at random when several).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class ParcoursInit : public Component {
public:
    float minDistanceOK = 10;  // arrival radius, m
    std::vector<Ref<ParcoursInit>> nextId;
};

}  // namespace sp
