#pragma once
// The parent of a drift track's course nodes, and the helper that keeps the course
// consistent: it names its children "1".."n" in order, gives each a TrackNode linked to
// the nodes one above and one below, turns every node to face the next one (the last
// one away from the one before it), and gives the course as a line to draw.
//
// It does this when it wakes, so a course laid out as bare children is ready before
// the track's first frame; course builders may call Refresh themselves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace sp {

class TrackNode;
class Transform;

class TrackPath : public Component {
public:
    Color pathColor{1.0f, 0.5f, 0.0f, 1.0f};
    bool refreshOnAwake = true;

    // Renames, links and orients the children. Returns the nodes in order.
    std::vector<TrackNode*> Refresh();
    // Node positions in driving order, closed back to node 1: the line the path is drawn with.
    std::vector<Vector3> PathLine() const;

    void Awake() override;
};

}  // namespace sp
