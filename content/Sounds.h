#pragma once
// The scenes' sound sources: one for a clip under sounds/, silent until something plays it.
#include <string>

namespace sp {

class AudioSource;
class GameObject;

AudioSource* addSound(GameObject* on, const std::string& clip, float volume, bool loop = false);

}  // namespace sp
