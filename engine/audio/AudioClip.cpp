/*
 * Builds sound clips from samples in memory or from WAV files. A resource path goes through the
 * registered loader to LoadWav, which reads the bytes within a size limit and hands them to
 * WavReader. Failure at any stage gives a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>
#include <cmath>

#include "engine/audio/WavReader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFile.h"

namespace sp {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency,
                                             std::vector<float> samples) {
    // The sample count must match exactly: 44100 stereo frames need 88200 floats.
    // AudioClip::sample relies on this when it indexes the data.
    if (frames <= 0 || frames > kMaxFrames || (channels != 1 && channels != 2) || frequency < kMinFrequency ||
        frequency > kMaxFrequency || samples.size() != size_t(frames) * size_t(channels)) {
        Debug::LogWarning("Audio: clip '" + name + "' has impossible sizes");
        return nullptr;
    }
    // Infinite or not-a-number samples become silence, since one would spread through any sum it
    // is mixed into.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->frames_ = frames;
    c->channels_ = channels;
    c->frequency_ = frequency;
    c->data_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name) {
    std::string err;
    auto bytes = AtomicFile::Read(path, WavReader::kMaxFileBytes, &err);
    if (!bytes) {
        Debug::LogWarning("Audio: cannot read " + path + " (" + err + ")");
        return nullptr;
    }
    auto clip = WavReader::Parse(*bytes, name.empty() ? path : name, &err);
    if (!clip) Debug::LogWarning("Audio: " + path + " is not a usable WAV file (" + err + ")");
    return clip;
}

void AudioClip::RegisterLoader(ResourceRegistry& registry) {
    registry.RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        static const std::string prefix = "sounds/";
        // Paths outside "sounds/" are declined quietly.
        if (path.compare(0, prefix.size(), prefix) != 0) return nullptr;
        std::string name = path.substr(prefix.size());
        // Shipped sounds only: a plain name, never a way out of data/sounds.
        if (name.empty() || name.size() > 64) return nullptr;
        for (char c : name)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return nullptr;
        std::string file = Application::dataPath() + "/sounds/" + name + ".wav";
        // Checked first so that an absent sound returns null without the warning LoadWav would
        // log.
        if (!AtomicFile::Exists(file)) return nullptr;
        return LoadWav(file, name);
    });
}

}  // namespace sp
