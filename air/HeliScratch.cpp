/*
 * Plays the object's audio source when a collision begins with something on PlayerLayer during
 * play; without a source it stays silent.
 */
#include "air/HeliScratch.h"

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace sp {

void HeliScratch::Awake() {
    if (!myAudio) myAudio = GetComponent<AudioSource>();
}

void HeliScratch::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject.get();
    if (!other || other->layer != PlayerLayer || Config::Step != Config::stepInGame) return;
    if (AudioSource* a = myAudio.get()) a->Play();
}

}  // namespace sp
