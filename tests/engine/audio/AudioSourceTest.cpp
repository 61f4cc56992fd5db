// Sources, listener and mixer groups inside a running game, on the silent backend:
// sounds keep real time, end, loop, pause, fall off with distance, and a run without
// any sound device or gamepad logs nothing worse than an info line.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// Options shared by the tests in this file. The headless setting keeps its default here; the test
// that tries the real devices changes it on its own copy.
RuntimeOptions opts() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

std::shared_ptr<AudioClip> tone(float seconds, int rate = 22050) {
    int n = int(std::lround(seconds * rate));
    std::vector<float> s(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) s[size_t(i)] = 0.5f * std::sin(float(i) * 0.05f);
    return AudioClip::Create("tone", n, 1, rate, std::move(s));
}

// One runtime with its audio module per test. The runtime is declared first because the module is
// installed into it, and members are built in order of declaration.
struct Audio : ::testing::Test {
    Runtime rt{opts()};
    AudioModule& audio = AudioModule::Install(rt);
    // A tenth of a second per frame makes the expected positions easy to count: five frames at
    // pitch 1 are 0.5 s of sound.
    static constexpr float dt = 0.1f;

    // Puts a source on an object of its own. Play on awake is switched off, so a sound starts when
    // the test calls for it and its position can be counted from that call.
    AudioSource* source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void run(int frames) { rt.RunFrames(frames, dt); }
};

TEST_F(Audio, WithoutADeviceSoundsStillAdvanceAndEnd) {
    // The position checks below rely on the silent backend, where the frames passed to run() move
    // the sound. With a device the sound would follow the device's clock.
    ASSERT_TRUE(audio.silent());
    AudioSource* s = source(tone(1.0f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    run(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    // Eleven frames make 1.1 s, past the end of the one-second clip. The source then reports
    // stopped at position 0, and its voice has left the mixer.
    run(6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(audio.device().mixer().voiceCount(), 0);
}

TEST_F(Audio, LoopingWrapsAndPitchChangesTheSpeed) {
    AudioSource* loop = source(tone(1.0f), true);
    AudioSource* fast = source(tone(1.0f));
    fast->pitch = 2;
    loop->Play();
    fast->Play();
    // Four frames of 0.1 s at pitch 2 cover 0.8 s of the clip. Two more would reach 1.2 s, so the
    // sound ends there.
    run(4);
    EXPECT_NEAR(fast->time(), 0.8f, 1e-3);
    run(2);
    EXPECT_FALSE(fast->isPlaying()) << "a second of sound is over in half a second at pitch 2";
    // Fifteen frames since Play make 1.5 s, which wraps to 0.5 s in a one-second loop.
    run(9);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.5f, 1e-3);

    // Pitch set while playing takes effect from that frame on (the engine sound).
    loop->pitch = 0.5f;
    // At half pitch two frames add just 0.1 s to the 0.5 s already reached.
    run(2);
    EXPECT_NEAR(loop->time(), 0.6f, 1e-3);
}

TEST_F(Audio, PauseUnpauseAndTheGlobalPauseHoldThePosition) {
    AudioSource* s = source(tone(2.0f));
    AudioSource* ui = source(tone(2.0f));
    ui->ignoreListenerPause = true;
    s->Play();
    ui->Play();
    run(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Three frames pass while the source is paused; its position stays at 0.3 s and UnPause goes
    // on from there.
    run(3);
    EXPECT_NEAR(s->time(), 0.3f, 1e-3);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    run(2);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // The exempt source has never been held, so it has played through all the frames so far: 3 + 3
    // + 2 + 4 = 12, or 1.2 s. The other one stays at 0.5 s.
    run(4);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    EXPECT_NEAR(ui->time(), 1.2f, 1e-3) << "a source that ignores the pause goes on";
    AudioListener::SetPause(false);
    // Game time frozen does not freeze sound.
    Time::SetTimeScale(0);
    run(2);
    EXPECT_NEAR(s->time(), 0.7f, 1e-3);
    Time::SetTimeScale(1);
}

TEST_F(Audio, GlobalPauseSilencesTheOutput) {
    // With a constant signal each output sample is 0.5 times the gain, whatever the play position
    // or the conversion between sample rates.
    auto clip = AudioClip::Create("dc", 48000, 1, 48000, std::vector<float>(48000, 0.5f));
    AudioSource* s = source(clip, true);
    s->Play();
    run(1);
    // The mixer writes a left and a right sample per frame, so 32 frames fill 64 floats.
    std::vector<float> out(64);
    audio.device().mixer().Mix(out.data(), 32);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // No frame is run between setting the volume and mixing: the listener volume, and the pause
    // below, must take effect in the very next block. The first sample is already 0.5 * 0.5 =
    // 0.25.
    AudioListener::SetVolume(0.5f);
    audio.device().mixer().Mix(out.data(), 32);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    AudioListener::SetPause(true);
    audio.device().mixer().Mix(out.data(), 32);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST_F(Audio, DelayedStartsOneShotsAndStop) {
    AudioSource* s = source(tone(1.0f));
    // A source that waits for its delay counts as playing, with its position held at 0. After five
    // frames 0.5 s have passed, of which 0.3 s were waiting, so 0.2 s have been heard.
    s->PlayDelayed(0.3f);
    EXPECT_TRUE(s->isPlaying());
    run(2);
    EXPECT_EQ(s->time(), 0);
    run(3);
    EXPECT_NEAR(s->time(), 0.2f, 1e-3);

    auto shot = tone(0.25f);
    s->PlayOneShot(shot, 0.5f);
    s->PlayOneShot(shot);
    // The main sound and two overlapping one-shots each hold a voice. Three more frames outlast
    // the 0.25 s shots, while the main sound, then at 0.5 s of 1 s, keeps its voice.
    EXPECT_EQ(audio.device().mixer().voiceCount(), 3);
    run(3);
    EXPECT_EQ(audio.device().mixer().voiceCount(), 1) << "one-shots end by themselves";
    s->PlayOneShot(shot);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.device().mixer().voiceCount(), 0) << "Stop ends the one-shots too";
    s->PlayOneShot(nullptr);  // logged, nothing else
    EXPECT_EQ(audio.device().mixer().voiceCount(), 0);
}

TEST_F(Audio, SetTimeSeeksOrSetsTheStartAndASwappedClipStops) {
    AudioSource* s = source(tone(2.0f));
    // Set before Play, the time is the starting point of the next start. Set while playing, as
    // further down, it moves the running sound at once.
    s->SetTime(1.5f);
    s->Play();
    EXPECT_NEAR(s->time(), 1.5f, 1e-4);
    run(2);
    EXPECT_NEAR(s->time(), 1.7f, 1e-3);
    s->SetTime(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    s->Play();  // Play restarts from the top
    EXPECT_EQ(s->time(), 0);
    // The voice still belongs to the old clip. The change is noticed during the next frame and
    // stops the sound; it does not carry on with the new clip, which needs a Play of its own.
    s->clip = tone(1.0f);
    run(1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, PlayOnAwakeDeactivationAndDestructionStopTheSound) {
    auto clip = tone(1.0f);
    // Play on awake keeps its default here. The clip is assigned after the component is added, so
    // the automatic start has to wait until this builder has set it. The lambda holds its own
    // share of the clip.
    Prefab siren{"siren", [clip] {
                     GameObject* go = GameObject::Create("siren");
                     auto* s = go->AddComponent<AudioSource>();
                     s->clip = clip;
                     s->loop = true;
                     return go;
                 }};
    GameObject* go = Instantiate(siren);
    auto* s = go->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    run(3);
    // Deactivating gives up the voice and the position. Three frames had been played, yet
    // switching the object on again starts the sound from 0.
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.device().mixer().voiceCount(), 0);
    s->Play();  // logged and ignored on an inactive object
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->PlayOneShot(clip);
    // The looping sound and the one-shot are both running when the object is destroyed. After one
    // more frame neither voice may be left.
    Destroy(go);
    run(1);
    EXPECT_EQ(audio.device().mixer().voiceCount(), 0);
}

TEST_F(Audio, DistanceAttenuationAndPanRelativeToTheListener) {
    GameObject* ears = GameObject::Create("camera");
    ears->AddComponent<AudioListener>();
    AudioSource* s = source(tone(1.0f));
    // These two distances set the scale for the table: full gain up to 1, and no further change
    // from 10 on.
    s->minDistance = 1;
    s->maxDistance = 10;
    // Logarithmic gain is minDistance / distance, so 1/4 at distance 4 and 1/10 from distance 10
    // on. Linear gain falls from 1 to 0 between the two distances: (10 - 5.5) / 9 = 0.5. The blend
    // mixes this with full gain, so half of 0.25 and half of 1 give 0.625. A source straight ahead
    // reaches both ears in full, and one fully to a side is silent in the other ear.
    struct Case {
        AudioRolloffMode mode;
        float blend;
        Vector3 at;
        float left, right;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 1, {0, 0, 0.5f}, 1, 1},
        {AudioRolloffMode::Logarithmic, 1, {0, 0, 2}, 0.5f, 0.5f},
        {AudioRolloffMode::Logarithmic, 1, {0, 0, 4}, 0.25f, 0.25f},
        {AudioRolloffMode::Logarithmic, 1, {0, 0, 40}, 0.1f, 0.1f},  // held from maxDistance on
        {AudioRolloffMode::Linear, 1, {0, 0, 5.5f}, 0.5f, 0.5f},
        {AudioRolloffMode::Linear, 1, {0, 0, 12}, 0, 0},
        {AudioRolloffMode::Logarithmic, 0.5f, {0, 0, 4}, 0.625f, 0.625f},
        {AudioRolloffMode::Logarithmic, 0, {0, 0, 4}, 1, 1},
        {AudioRolloffMode::Logarithmic, 1, {3, 0, 0}, 0, 1.0f / 3},  // to the right
        {AudioRolloffMode::Logarithmic, 1, {-2, 0, 0}, 0.5f, 0},     // to the left
    };
    for (const Case& c : cases) {
        s->rolloffMode = c.mode;
        s->spatialBlend = c.blend;
        s->transform()->SetPosition(c.at);
        float l, r;
        // The gains are asked for directly, so no frame has to run between moving the source and
        // checking the result.
        audio.GainsFor(*s, 1, l, r);
        EXPECT_NEAR(l, c.left, 1e-5) << c.at.x << "," << c.at.z << " blend " << c.blend;
        EXPECT_NEAR(r, c.right, 1e-5) << c.at.x << "," << c.at.z << " blend " << c.blend;
    }
    // The listener moving counts as much as the source moving.
    s->rolloffMode = AudioRolloffMode::Logarithmic;
    // The source is at 4 and the listener at 2, so the distance is 2 and the gain 1/2.
    s->transform()->SetPosition({0, 0, 4});
    ears->transform()->SetPosition({0, 0, 2});
    float l, r;
    audio.GainsFor(*s, 1, l, r);
    EXPECT_NEAR(l, 0.5f, 1e-5);
    s->mute = true;
    audio.GainsFor(*s, 1, l, r);
    EXPECT_EQ(l + r, 0);
}

TEST_F(Audio, SnapshotsGlideGroupVolumesOverRealTime) {
    AudioMixer& mixer = AudioMixer::Main();
    // The static access and the installed module must share one mixer, or the groups added here
    // would not affect the gains read below.
    EXPECT_EQ(&mixer, &audio.mixer());
    mixer.AddGroup("Music", 1);
    mixer.AddGroup("Engine", 0.8f);
    AudioMixerSnapshot* tunnel = mixer.AddSnapshot("Tunnel", {{"Music", 0.2f}, {"Engine", 1.0f}});
    AudioMixerSnapshot* open = mixer.AddSnapshot("Open", {{"Music", 1.0f}, {"Engine", 0.8f}});
    ASSERT_EQ(mixer.FindSnapshot("Tunnel"), tunnel);
    AudioSource* music = source(tone(1.0f));
    music->mixerGroup = "Music";
    music->volume = 0.5f;

    // After half of the one-second glide each group is halfway: Music from 1 to 0.2 stands at 0.6,
    // Engine from 0.8 to 1 at 0.9.
    tunnel->TransitionTo(1.0f);
    Time::SetTimeScale(0);  // glides run on real time
    run(5);
    EXPECT_NEAR(mixer.GetGroupVolume("Music"), 0.6f, 1e-4);
    EXPECT_NEAR(mixer.GetGroupVolume("Engine"), 0.9f, 1e-4);
    float l, r;
    // The source's own volume multiplies that of its group: 0.5 * 0.6 = 0.3.
    audio.GainsFor(*music, 1, l, r);
    EXPECT_NEAR(l, 0.3f, 1e-4);
    run(5);
    EXPECT_NEAR(mixer.GetGroupVolume("Music"), 0.2f, 1e-5);
    EXPECT_FALSE(mixer.transitioning());
    Time::SetTimeScale(1);

    // A new transition starts from wherever the groups are.
    open->TransitionTo(0.5f);
    // Two frames are 0.2 s of a 0.5 s glide, or 40 percent of the way from 0.2 to 1: 0.2 + 0.4 *
    // 0.8 = 0.52.
    run(2);
    EXPECT_NEAR(mixer.GetGroupVolume("Music"), 0.52f, 1e-4);
    // A transition of zero length sets the volumes at once, without a frame being run.
    open->TransitionTo(0);
    EXPECT_EQ(mixer.GetGroupVolume("Music"), 1.0f);

    // Master scales every group; an unknown group plays through Master (logged once).
    mixer.SetGroupVolume(AudioMixer::kMaster, 0.5f);
    audio.GainsFor(*music, 1, l, r);
    EXPECT_NEAR(l, 0.25f, 1e-5);
    LogCapture cap;
    // Music's group stands at 1, so the gain is the same 0.5 * 0.5 = 0.25 with and without it. The
    // gains are read twice to show that the message is not repeated.
    music->mixerGroup = "Nope";
    audio.GainsFor(*music, 1, l, r);
    audio.GainsFor(*music, 1, l, r);
    EXPECT_NEAR(l, 0.25f, 1e-5);
    EXPECT_EQ(cap.count("no mixer group 'Nope'"), 1);
}

// ------------------------------------------------------------------ files

TEST(AudioFiles, ShippedSoundsLoadByNameAreSmallAndTheLoopsAreSeamless) {
    Runtime rt(opts());
    AudioModule::Install(rt);
    const char* loops[] = {"engine_loop", "tyre_squeal", "siren"};
    const char* shots[] = {"click", "coin", "jingle", "crash", "whoosh"};
    // A failed ASSERT inside the lambda leaves just the lambda, so the remaining sounds are still
    // checked.
    auto check = [&](const char* name, bool loop) {
        std::string file = std::string(SP_SOURCE_DIR) + "/data/sounds/" + name + ".wav";
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LT(fs::file_size(file), 200u * 1024) << name;
        auto clip = Resources::Load<AudioClip>(std::string("sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        float peak = 0;
        float maxStep = 0;
        for (int i = 0; i < clip->samples(); ++i) {
            peak = std::max(peak, std::fabs(clip->sample(i, 0)));
            // The largest jump between neighbouring samples is the yardstick for the loop seam:
            // going from the last sample back to the first must not jump further than the sound
            // already does inside.
            if (i > 0) maxStep = std::max(maxStep, std::fabs(clip->sample(i, 0) - clip->sample(i - 1, 0)));
        }
        EXPECT_GT(peak, 0.3f) << name << " is audible";
        EXPECT_LT(peak, 1.0f) << name << " does not clip";
        if (loop) {
            float seam = std::fabs(clip->sample(0, 0) - clip->sample(clip->samples() - 1, 0));
            EXPECT_LE(seam, maxStep) << name << ": the end runs into the start";
        }
    };
    for (const char* n : loops) check(n, true);
    for (const char* n : shots) check(n, false);
    // Comparing shared pointers compares addresses, so both loads must return the same clip
    // object, not two equal copies.
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/click"), Resources::Load<AudioClip>("sounds/click")) << "loaded once";
}

TEST(AudioFiles, BadPathsAndCorruptFilesGiveNullAndALogLine) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("sp-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    // The format chunk announces 16 bytes and just 7 follow. The text contains zero bytes, so its
    // length is taken from the array, less the closing zero; a plain string conversion would stop
    // at the first one.
    static const char kJunk[] = "RIFF\x20\x00\x00\x00WAVEfmt \x10\x00\x00\x00garbage";
    const std::string junk(kJunk, sizeof kJunk - 1);  // a format chunk cut short
    std::ofstream(dir / "sounds" / "broken.wav", std::ios::binary).write(junk.data(), std::streamsize(junk.size()));
    ::setenv("SKIDPATROL_DATA", dir.c_str(), 1);
    {
        // The data directory variable is set before the runtime is built, and the runtime is gone
        // before the variable is cleared and the directory removed.
        Runtime rt(opts());
        AudioModule::Install(rt);
        LogCapture cap;
        EXPECT_FALSE(Resources::Load<AudioClip>("sounds/broken"));
        EXPECT_TRUE(cap.contains("not a usable WAV file"));
        EXPECT_FALSE(Resources::Load<AudioClip>("sounds/missing"));
        EXPECT_FALSE(Resources::Load<AudioClip>("sounds/../sounds/broken"));
        EXPECT_FALSE(Resources::Load<AudioClip>("/etc/passwd"));
        EXPECT_FALSE(AudioClip::LoadWav((dir / "nothing-here.wav").string()));
    }
    ::unsetenv("SKIDPATROL_DATA");
    fs::remove_all(dir);
}

// ------------------------------------------------------------------ no devices

TEST(NoDevices, AWholeRunWithoutSoundDeviceOrGamepadIsFreeOfErrors) {
    // One driver name SDL knows and one it does not; the game has to fall back to silence in both
    // cases.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        int bad = 0;
        std::string lines;
        // The listener writes to the two locals above by reference, so it has to be removed before
        // they go out of scope at the end of the loop body.
        int id = Debug::AddListener([&](LogLevel level, const std::string& m) {
            if (level >= LogLevel::Warning) {
                ++bad;
                lines += m + "\n";
            }
        });
        LogCapture cap;
        {
            // The inner block ends the runtime while the listener is still registered, so warnings
            // logged during shutdown count too.
            RuntimeOptions o = opts();
            o.headless = false;  // try the real devices
            Runtime rt(o);
            AudioModule& audio = AudioModule::Install(rt);
            InputModule::Install(rt);
            EXPECT_TRUE(audio.silent()) << driver;
            auto engine = Resources::Load<AudioClip>("sounds/engine_loop");
            auto coin = Resources::Load<AudioClip>("sounds/coin");
            ASSERT_TRUE(engine && coin);
            auto* car = GameObject::Create("car")->AddComponent<AudioSource>();
            car->clip = engine;
            car->loop = true;
            car->spatialBlend = 1;
            GameObject::Create("camera")->AddComponent<AudioListener>();
            car->Play();
            // Ninety ticks of 1/45 s are two seconds of play. The pitch climbs from 0.75 to about
            // 1.74 while the car drives past the listener, and a one-shot is added on every
            // twentieth tick, five in total.
            for (int i = 0; i < 90; ++i) {
                car->pitch = 0.75f + float(i) / 90.0f;
                car->transform()->SetPosition({float(i) * 0.5f, 0, 3});
                if (i % 20 == 0) car->PlayOneShot(coin);
                // The key is never released, which is why the vertical axis still reads 1 after
                // the loop.
                if (i == 30) Input::InjectKey(KeyCode::UpArrow, true);
                rt.Tick(1.0f / 45.0f);
            }
            EXPECT_EQ(Input::gamepadCount(), 0);
            EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
            EXPECT_TRUE(car->isPlaying());
            // The pitch changes and the clip loops, so no exact position is expected, just that it
            // has moved.
            EXPECT_GT(car->time(), 0);
        }
        Debug::RemoveListener(id);
        EXPECT_EQ(bad, 0) << driver << ":\n" << lines;
        EXPECT_EQ(cap.count("Audio: silent"), 1) << driver << ": one info line about the silent backend";
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

namespace {

// The real device path: SDL's callback thread mixes while the frame loop changes the
// sources under the device lock (run under the sanitizers, this is the race check).
TEST(DeviceThread, TheCallbackMixesOnSdlsThreadWhileTheGameRuns) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime rt(opts());
    AudioModule* audio = rt.AddModule(std::make_unique<AudioModule>(rt, true, true));
    // A machine on which SDL cannot open even its dummy device skips the test instead of failing
    // it.
    if (audio->silent()) GTEST_SKIP() << "SDL opened no device here";
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = tone(1.0f);
    // Looping keeps the voice alive however long the wait below takes, so the source must still be
    // playing at the end.
    s->loop = true;
    s->Play();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int frames = 0;
    // Runs until at least 20 frames are done and 0.05 s of sound has been played, with a limit of
    // three seconds so that a stuck device fails the checks instead of hanging the run.
    while (std::chrono::steady_clock::now() < until && (frames < 20 || s->time() < 0.05f)) {
        // Pitch and volume change on each frame and one-shots come in between, so the callback
        // keeps meeting voices that are being updated or added.
        s->pitch = frames % 2 ? 1.5f : 0.8f;
        s->volume = float(frames % 10) / 10.0f;
        if (frames % 5 == 0) s->PlayOneShot(s->clip, 0.5f);
        rt.Tick(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++frames;
    }
    EXPECT_GT(s->time(), 0.0f) << "the device's own clock moved the sound";
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    // One more tick follows Stop before the voices are counted; one-shots still sounding must be
    // gone as well.
    rt.Tick(0.01f);
    EXPECT_EQ(audio->device().mixer().voiceCount(), 0);
}

}  // namespace
