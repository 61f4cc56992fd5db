#pragma once
// A sound in memory: float samples at the file's own rate, mono or stereo
// (interleaved). The mixer converts the rate while it plays, so pitch is free.
// Loaded from WAV files (WavReader.h) or made in code.
#include <memory>
#include <string>
#include <vector>

namespace sp {

class ResourceRegistry;

class AudioClip {
public:
    // Null (with a log line) when the sizes do not add up or are out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency,
                                             std::vector<float> samples);
    // Reads a WAV file; null and a log line when it is missing, too large or not a
    // usable WAV.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name = {});
    // Makes Resources::Load<AudioClip>("sounds/NAME") read data/sounds/NAME.wav.
    static void RegisterLoader(ResourceRegistry& registry);

    std::string name;

    int samples() const { return frames_; }  // frames: one sample per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return float(double(frames_) / double(frequency_)); }
    const std::vector<float>& data() const { return data_; }
    // Sample of one channel at a frame (0 outside the clip).
    float sample(int frame, int channel) const {
        return frame >= 0 && frame < frames_ ? data_[size_t(frame) * size_t(channels_) + size_t(channel % channels_)]
                                             : 0.0f;
    }

    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    static constexpr int kMaxFrames = 192000 * 60 * 10;  // ten minutes at the highest rate

private:
    AudioClip() = default;
    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> data_;
};

}  // namespace sp
