#pragma once
// Scenes are built by code: a builder registered under a name and a build index
// creates the scene's objects when the scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sp {

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    int handle = 0;
};

// Progress of a background scene load. With allowSceneActivation false the load
// stops at 0.9 until it is let go.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool isCancelled() const { return cancelled_; }
    // Handlers run on the frame the operation completes.
    std::vector<std::function<void(AsyncOperation&)>> completed;

private:
    friend class SceneManager;
    friend class Runtime;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::string scene;
    int framesLeft = 0;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Loads at the end of the current frame: every object not kept across loads is destroyed.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex);
    // Drops a background load before it switches scenes (see Runtime::CancelSceneLoad).
    static bool CancelLoad(const AsyncOperationPtr& op);
    static Scene* GetActiveScene();
    static std::string NameOfBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();
    // Raised after a scene's objects were built and woken.
    static int AddSceneLoaded(std::function<void(Scene&)> fn);
    static void RemoveSceneLoaded(int id);
};

}  // namespace sp
