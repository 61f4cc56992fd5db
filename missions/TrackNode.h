#pragma once
// One node of a drift track's course: a child of the track's path named "1", "2", ... in
// driving order. Its forward axis points at the next node (the last one's away from the
// one before it), which is what the track's node passing and wrong-way rules read.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class Transform;

class TrackNode : public Component {
public:
    Ref<Transform> nextNode;             // none on the last node
    Ref<Transform> previousNode;         // none on the first node
    Color GizmosColor = Color::white();  // colour of the node in the path drawing
};

}  // namespace sp
