/*
 * Forwards the static scene calls to whichever runtime is current at the moment of the call;
 * nothing is stored here, so registered scenes, listeners and pending loads belong to that
 * runtime.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace sp {

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    Runtime::Current().RegisterScene(name, buildIndex, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Runtime::Current().HasScene(name); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().LoadSceneAtEndOfFrame(name); }
// The runtime loads by name, so the index is resolved to a name first, and the load then waits for
// the end of the frame.
void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().LoadSceneAtEndOfFrame(Runtime::Current().SceneNameOfIndex(buildIndex));
}
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
bool SceneManager::CancelLoad(const AsyncOperationPtr& op) { return Runtime::Current().CancelSceneLoad(op); }
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
    return Runtime::Current().LoadSceneAsync(Runtime::Current().SceneNameOfIndex(buildIndex));
}
Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
std::string SceneManager::NameOfBuildIndex(int i) { return Runtime::Current().SceneNameOfIndex(i); }
int SceneManager::sceneCountInBuildSettings() { return Runtime::Current().SceneCount(); }
// Keep the returned id for RemoveSceneLoaded, and remove while the same runtime is current, since
// each runtime has its own listener table.
int SceneManager::AddSceneLoaded(std::function<void(Scene&)> fn) {
    return Runtime::Current().AddSceneLoaded(std::move(fn));
}
void SceneManager::RemoveSceneLoaded(int id) { Runtime::Current().RemoveSceneLoaded(id); }

}  // namespace sp
