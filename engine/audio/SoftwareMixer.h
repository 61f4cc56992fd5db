#pragma once
// The mixer: voices (a clip playing at a position, with gains, pitch and loop) summed
// into interleaved stereo float at 48 kHz. No device and no locking here: the audio
// device calls Mix from its thread under SDL's device lock, the silent backend calls
// Advance from the frame, and tests call either directly.
#include <cstdint>
#include <memory>
#include <vector>

namespace sp {

class AudioClip;

struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    float gainLeft = 1;  // for a mono clip both ears hear the mono signal
    float gainRight = 1;
    float pitch = 1;  // playback speed: 2 plays twice as fast, an octave up
    bool loop = false;
    bool paused = false;
    bool ignoreListenerPause = false;
};

struct VoiceStatus {
    bool exists = false;
    bool ended = false;    // reached the end of a clip that does not loop
    bool waiting = false;  // still in its start delay
    double seconds = 0;    // position in the clip
};

class SoftwareMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 128;
    static constexpr float kMaxPitch = 4;

    // Returns the new voice's id, or 0 when the clip is missing or all voices are busy.
    int Start(const VoiceParams& p, double startSeconds = 0, double delaySeconds = 0);
    // New gains glide over the next block so a change never clicks.
    void Update(int id, const VoiceParams& p);
    void Seek(int id, double seconds);
    void Stop(int id);
    void StopAll();
    VoiceStatus Status(int id) const;
    int voiceCount() const { return int(voices_.size()); }
    // Drops the voices that have ended (the owner reads their status first).
    void RemoveEnded();

    // The listener's global pause: voices stop where they are and stay silent.
    void SetListenerPaused(bool p) { listenerPaused_ = p; }
    bool listenerPaused() const { return listenerPaused_; }
    void SetMasterGain(float g) { masterGain_ = g; }

    // Writes `frames` stereo frames (not added: the buffer is overwritten), clamped to -1..1.
    void Mix(float* out, int frames);
    // Moves every voice on as Mix would, without producing sound.
    void Advance(int frames);

private:
    struct Voice {
        int id = 0;
        VoiceParams p;
        double pos = 0;     // in clip frames
        int64_t delay = 0;  // output frames still to wait
        float curLeft = 0, curRight = 0;
        bool ended = false;
    };
    Voice* find(int id);
    const Voice* find(int id) const;
    bool silenced(const Voice& v) const {
        return v.ended || v.p.paused || (listenerPaused_ && !v.p.ignoreListenerPause);
    }
    static double step(const Voice& v);

    std::vector<Voice> voices_;
    int nextId_ = 1;
    bool listenerPaused_ = false;
    float masterGain_ = 1;
};

}  // namespace sp
