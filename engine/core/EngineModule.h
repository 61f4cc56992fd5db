#pragma once
// A subsystem of the runtime (input, physics, rendering, UI, audio...). Modules are
// called at fixed points of the frame; see docs/ARCHITECTURE.md for the order.
namespace sp {

class Component;
class GameObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Lower runs first at each point of the frame.
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}                  // input: poll devices, update touches
    virtual void FixedStep(float /*dt*/) {}       // physics: step and deliver contacts
    virtual void AfterUpdate() {}                 // after Update and timed sequences
    virtual void Render() {}                      // draw the scene
    virtual void GUI() {}                         // immediate and retained UI passes
    virtual void EndFrame() {}                    // present, audio bookkeeping
    virtual void OnSceneUnloading() {}
    virtual void OnObjectDestroyed(GameObject*) {}
    virtual void OnComponentDestroyed(Component*) {}
};

}  // namespace sp
