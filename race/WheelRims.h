#pragma once
// One rim style of the race cars: the wheel meshes it puts on a car.
#include <memory>
#include <vector>

namespace sp {

class Mesh;

struct WheelRims {
    std::vector<std::shared_ptr<Mesh>> wheelMeshes;
};

}  // namespace sp
