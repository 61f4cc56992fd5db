#pragma once
// A car part driven by its car's PlayerInput instead of the runtime: one runtime callback
// per car each frame and each physics step, whatever the number of parts.
namespace sp {

class IUpdateOptimizer {
public:
    virtual ~IUpdateOptimizer() = default;
    virtual void Tick() = 0;       // every frame
    virtual void FixedTick() = 0;  // every physics step
};

}  // namespace sp
