/*
 * Turns the direct children of one object into a numbered, linked course. Refresh gathers the
 * children, gives each a TrackNode where it has none, then links and turns them; running it again
 * renumbers from the current child order. PathLine reads the children's positions itself and needs
 * no earlier Refresh.
 */
#include "missions/TrackPath.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "missions/TrackNode.h"

namespace sp {

void TrackPath::Awake() {
    if (refreshOnAwake) Refresh();
}

std::vector<TrackNode*> TrackPath::Refresh() {
    Transform* root = transform();
    std::vector<Transform*> nodes;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* c = root->GetChild(i)) nodes.push_back(c);

    std::vector<TrackNode*> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject* go = nodes[i]->gameObject();
        go->name = std::to_string(i + 1);
        TrackNode* n = go->GetComponent<TrackNode>();
        if (!n) n = go->AddComponent<TrackNode>();
        out.push_back(n);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        TrackNode* n = out[i];
        n->previousNode = i > 0 ? nodes[i - 1] : nullptr;
        n->nextNode = i + 1 < nodes.size() ? nodes[i + 1] : nullptr;
        // Facing down the course: towards the next node, the last one away from its previous.
        Vector3 d;
        if (i + 1 < nodes.size()) d = nodes[i + 1]->position() - nodes[i]->position();
        else if (i > 0) d = nodes[i]->position() - nodes[i - 1]->position();
        // Nodes less than 0.0001 apart give no usable direction, so such a node keeps the rotation
        // it has.
        if (d.sqrMagnitude() > 1e-8f) nodes[i]->SetRotation(Quaternion::LookRotation(d));
    }
    return out;
}

std::vector<Vector3> TrackPath::PathLine() const {
    std::vector<Vector3> line;
    Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* c = root->GetChild(i)) line.push_back(c->position());
    // Nodes A, B, C give A, B, C, A; two nodes stay open, since closing them would retrace one
    // segment.
    if (line.size() > 2) line.push_back(line.front());
    return line;
}

}  // namespace sp
