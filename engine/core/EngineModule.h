#pragma once
// A subsystem of the runtime (input, physics, rendering, UI, audio...). Modules are
// called at fixed points of the frame; see docs/ARCHITECTURE.md for the order.
namespace sp {

class Component;
class GameObject;

// Where each engine module runs at every point of the frame, lowest first; the one place
// the order is written. Modules of equal order run in the order they were added.
namespace ModuleOrder {
constexpr int Input = -200;   // last frame's edges cleared, queued events applied
constexpr int Window = -100;  // the SDL event pump, which feeds input
constexpr int Http = -50;     // transfers polled, callbacks on the main thread
constexpr int Default = 0;
constexpr int Physics = 10;    // steps in FixedStep
constexpr int Renderer = 100;  // draws in Render; screenshot and swap in EndFrame
constexpr int UI = 200;        // canvases and OnGUI, drawn into the same frame
constexpr int Audio = 900;     // bookkeeping after everything else
}  // namespace ModuleOrder

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Lower runs first at each point of the frame.
    virtual int order() const { return ModuleOrder::Default; }
    virtual void BeginFrame() {}             // input: poll devices, update touches
    virtual void FixedStep(float /*dt*/) {}  // physics: step and deliver contacts
    virtual void AfterUpdate() {}            // after Update and timed sequences
    virtual void Render() {}                 // draw the scene
    virtual void GUI() {}                    // immediate and retained UI passes
    virtual void EndFrame() {}               // present, audio bookkeeping
    virtual void OnSceneUnloading() {}
    virtual void OnObjectDestroyed(GameObject*) {}
    virtual void OnComponentDestroyed(Component*) {}
};

}  // namespace sp
