/*
 * Keeps a flat list of playing voices and turns them into sound by resampling each clip with
 * linear interpolation and summing the results into one stereo buffer. Start appends a voice and
 * places it through Seek; later calls reach it by id, and an id that matches no voice changes
 * nothing. Mix and Advance apply the same delay, pitch and end rules, so a voice moves on alike
 * with or without output. An ended voice still counts against the voice limit until it is erased.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace sp {

SoftwareMixer::Voice* SoftwareMixer::find(int id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const SoftwareMixer::Voice* SoftwareMixer::find(int id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

double SoftwareMixer::step(const Voice& v) {
    // A NaN would pass straight through clamp, so non-finite pitch falls back to normal speed.
    float pitch = std::isfinite(v.p.pitch) ? std::clamp(v.p.pitch, 0.0f, kMaxPitch) : 1.0f;
    // Clip frames moved per output frame: a 24000 Hz clip at pitch 2 gives 24000 / 48000 * 2 = 1.
    return double(v.p.clip->frequency()) / double(kSampleRate) * double(pitch);
}

int SoftwareMixer::Start(const VoiceParams& p, double startSeconds, double delaySeconds) {
    if (!p.clip || int(voices_.size()) >= kMaxVoices) return 0;
    Voice v;
    v.id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    v.p = p;
    // Starting at the target gains means the first block has no glide up from zero.
    v.curLeft = p.gainLeft;
    v.curRight = p.gainRight;
    if (std::isfinite(delaySeconds) && delaySeconds > 0) v.delay = int64_t(std::llround(delaySeconds * kSampleRate));
    voices_.push_back(std::move(v));
    Seek(voices_.back().id, startSeconds);
    return voices_.back().id;
}

void SoftwareMixer::Update(int id, const VoiceParams& p) {
    if (Voice* v = find(id)) {
        bool sameClip = v->p.clip == p.clip;
        v->p = p;
        // Only a different clip rewinds, so gains or pitch can change while the sound plays on.
        if (!sameClip) {
            v->pos = 0;
            v->ended = false;
        }
    }
}

void SoftwareMixer::Seek(int id, double seconds) {
    Voice* v = find(id);
    if (!v) return;
    const AudioClip& c = *v->p.clip;
    double f = std::isfinite(seconds) ? seconds * c.frequency() : 0.0;
    // Seeking past the end lands on the last frame instead of ending the voice at once.
    v->pos = std::clamp(f, 0.0, double(c.samples()) - 1.0);
    v->ended = false;
}

void SoftwareMixer::Stop(int id) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void SoftwareMixer::StopAll() { voices_.clear(); }

VoiceStatus SoftwareMixer::Status(int id) const {
    VoiceStatus s;
    if (const Voice* v = find(id)) {
        s.exists = true;
        s.ended = v->ended;
        s.waiting = v->delay > 0;
        s.seconds = v->pos / double(v->p.clip->frequency());
    }
    return s;
}

void SoftwareMixer::RemoveEnded() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; }),
                  voices_.end());
}

void SoftwareMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    for (Voice& v : voices_) {
        if (silenced(v)) continue;
        int f = 0;
        if (v.delay > 0) {
            // The wait may run out inside a block: a delay of 100 in a 256-frame block leaves 100
            // silent frames and starts at f = 100.
            int64_t skip = std::min<int64_t>(v.delay, frames);
            v.delay -= skip;
            f = int(skip);
        }
        if (f >= frames) continue;
        const AudioClip& c = *v.p.clip;
        const int n = c.samples();
        const bool stereo = c.channels() == 2;
        const double st = step(v);
        // Gains glide from where they were to the new values across this block.
        const int count = frames - f;
        const float l0 = v.curLeft, r0 = v.curRight;
        // With k running from 1 to count, the last frame reaches the target: 0 to 1 over 4 frames
        // gives 0.25, 0.5, 0.75, 1.
        const float dl = (v.p.gainLeft - l0) / float(count), dr = (v.p.gainRight - r0) / float(count);
        for (int k = 1; f < frames; ++f, ++k) {
            int i0 = int(v.pos);
            float frac = float(v.pos - double(i0));
            int i1 = i0 + 1;
            // The last frame blends towards frame 0 in a loop, otherwise towards itself, so the
            // index stays inside the clip.
            if (i1 >= n) i1 = v.p.loop ? 0 : n - 1;
            float a = c.sample(i0, 0), b = c.sample(i1, 0);
            float sl = a + (b - a) * frac;
            float sr = sl;
            if (stereo) {
                a = c.sample(i0, 1);
                b = c.sample(i1, 1);
                sr = a + (b - a) * frac;
            }
            out[2 * f] += sl * (l0 + dl * float(k));
            out[2 * f + 1] += sr * (r0 + dr * float(k));
            v.pos += st;
            if (v.pos >= n) {
                if (!v.p.loop) {
                    v.ended = true;
                    break;
                }
                // Keeping the overshoot keeps loops in time: in a 100-frame clip, 100.5 becomes
                // 0.5.
                v.pos = std::fmod(v.pos, double(n));
            }
        }
        v.curLeft = v.p.gainLeft;
        v.curRight = v.p.gainRight;
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * masterGain_, -1.0f, 1.0f);
}

void SoftwareMixer::Advance(int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        if (silenced(v)) continue;
        int64_t left = frames;
        if (v.delay > 0) {
            int64_t skip = std::min<int64_t>(v.delay, left);
            v.delay -= skip;
            left -= skip;
        }
        if (left == 0) continue;
        const double n = double(v.p.clip->samples());
        // One jump covers the whole block, even several loops: 90 + 256 in a 100-frame clip wraps
        // from 346 to 46.
        v.pos += step(v) * double(left);
        if (v.pos >= n) {
            if (v.p.loop) v.pos = std::fmod(v.pos, n);
            else v.ended = true;
        }
        v.curLeft = v.p.gainLeft;
        v.curRight = v.p.gainRight;
    }
}

}  // namespace sp
