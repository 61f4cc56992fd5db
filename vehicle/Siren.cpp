/*
 * Fetches the object's sound source on demand, creating one if needed, so Start and Play both work
 * in either order.
 */
#include "vehicle/Siren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace sp {

AudioSource* Siren::source() {
    AudioSource* s = GetComponent<AudioSource>();
    if (!s) {
        s = gameObject()->AddComponent<AudioSource>();
        // A source created here loops until Stop; one already on the object keeps its own loop
        // setting.
        s->playOnAwake = false;
        s->loop = true;
    }
    return s;
}

void Siren::Start() {
    AudioSource* s = source();
    s->volume = Volume;
    s->spatialBlend = 0;
}

void Siren::Play() {
    if (a.empty()) return;
    last_ = a[size_t(Random::Range(0, int(a.size())))];
    AudioSource* s = source();
    s->clip = last_;
    if (last_) s->Play();
}

void Siren::Stop() {
    if (AudioSource* s = GetComponent<AudioSource>()) s->Stop();
}

}  // namespace sp
