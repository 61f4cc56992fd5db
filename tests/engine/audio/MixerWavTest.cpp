// The software mixer on its own (no device): exact samples, rate conversion, pitch,
// loops, the listener pause; and the WAV reader on good and broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/WavReader.h"

using namespace sp;
using namespace sp::test;

namespace {

// A clip at the mixer's own rate and pitch 1 gives one clip frame per output frame, which lets the
// tests below compare exact samples without interpolation.
constexpr int kRate = SoftwareMixer::kSampleRate;

// A mono clip whose sample i is (i % 97) / 100 - 0.5: every sample differs from its
// neighbours, so a skipped or repeated sample shows.
std::shared_ptr<AudioClip> ramp(int frames, int rate = kRate) {
    std::vector<float> s(size_t(frames), 0.0f);
    for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i % 97) / 100.0f - 0.5f;
    return AudioClip::Create("ramp", frames, 1, rate, std::move(s));
}
// Repeats the formula of the ramp clip to give the expected sample; the two must be changed
// together.
float rampAt(int i) { return float(i % 97) / 100.0f - 0.5f; }

// Mixes one block and returns it interleaved: frame i has its left sample at 2 * i and its right
// one at 2 * i + 1.
std::vector<float> mix(SoftwareMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, 123.0f);  // garbage: Mix must overwrite
    m.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, AMonoClipMixesToBothEarsWithTheirGainsAndThenSilence) {
    auto clip = ramp(300);
    ASSERT_TRUE(clip);
    SoftwareMixer m;
    VoiceParams p;
    p.clip = clip;
    p.gainLeft = 0.5f;
    p.gainRight = 1.0f;
    int id = m.Start(p);
    // Valid voice ids are above zero, because 0 is the answer to a refused start.
    ASSERT_GT(id, 0);
    auto out = mix(m, 400);
    for (int i = 0; i < 300; ++i) {
        ASSERT_FLOAT_EQ(out[size_t(2 * i)], 0.5f * rampAt(i)) << i;
        ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], rampAt(i)) << i;
    }
    for (int i = 300; i < 400; ++i) ASSERT_EQ(out[size_t(2 * i)], 0.0f) << i;
    // A voice that has run out can still be asked for its status. RemoveEnded is what takes it out
    // of the count, so the status has to be read first.
    EXPECT_TRUE(m.Status(id).ended);
    m.RemoveEnded();
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
    // Two channels, interleaved: the left one is 0.25 throughout and the right one -0.5. The mono
    // clip adds 0.9 to each side.
    auto a = AudioClip::Create("a", 4, 2, kRate, {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f});
    auto b = AudioClip::Create("b", 4, 1, kRate, {0.9f, 0.9f, 0.9f, 0.9f});
    SoftwareMixer m;
    m.Start({a});
    m.Start({b});
    auto out = mix(m, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.25 + 0.9, clamped
    EXPECT_FLOAT_EQ(out[1], 0.4f);  // -0.5 + 0.9, stereo channels kept apart
}

TEST(Mixer, AHalfRateClipIsResampledByInterpolation) {
    auto clip = AudioClip::Create("slow", 3, 1, kRate / 2, {0.0f, 1.0f, 0.5f});
    SoftwareMixer m;
    m.Start({clip});
    auto out = mix(m, 7);
    // Each output frame moves half a clip frame. Position 0.5 lies between 0 and 1 and gives 0.5,
    // and 1.5 lies between 1 and 0.5 and gives 0.75. At 2.5 there is no next sample, so the last
    // one is held; at 3 the clip is over.
    const float want[] = {0.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.5f, 0.0f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[size_t(2 * i)], want[i]) << i;
}

TEST(Mixer, PitchTwoPlaysTwiceAsFast) {
    auto clip = ramp(1000);
    SoftwareMixer m;
    VoiceParams p{clip};
    p.pitch = 2;
    int id = m.Start(p);
    auto out = mix(m, 500);
    for (int i = 0; i < 500; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], rampAt(2 * i)) << i;
    EXPECT_TRUE(m.Status(id).ended) << "1000 frames are over after 500 at double speed";

    // The same through the silent path.
    SoftwareMixer q;
    id = q.Start(p);
    // Advance moves the voices without producing samples. The status gives the position in the
    // clip, not the time elapsed: 250 frames at pitch 2 are 500 clip frames.
    q.Advance(250);
    EXPECT_NEAR(q.Status(id).seconds, 500.0 / kRate, 1e-9);
    q.Advance(250);
    EXPECT_TRUE(q.Status(id).ended);
}

TEST(Mixer, ALoopWrapsAroundAndKeepsGoing) {
    auto clip = ramp(100);
    SoftwareMixer m;
    VoiceParams p{clip};
    p.loop = true;
    int id = m.Start(p);
    auto out = mix(m, 250);
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], rampAt(i % 100)) << i;
    VoiceStatus s = m.Status(id);
    EXPECT_FALSE(s.ended);
    // 250 frames in a loop of 100 stop at frame 50, two full rounds later.
    EXPECT_NEAR(s.seconds, 50.0 / kRate, 1e-9);
    // One large step has to wrap many times over: 50 + 100030 is 80 past a whole number of rounds.
    m.Advance(1000 * 100 + 30);
    EXPECT_NEAR(m.Status(id).seconds, 80.0 / kRate, 1e-9);
}

TEST(Mixer, TheListenerPauseSilencesAndHoldsEveryVoiceButTheExempt) {
    auto clip = ramp(1000);
    SoftwareMixer m;
    int a = m.Start({clip});
    VoiceParams exempt{clip};
    exempt.ignoreListenerPause = true;
    exempt.gainLeft = exempt.gainRight = 0;  // audible only through position
    int b = m.Start(exempt);
    // Ten frames are played before the pause, so the held voice must stay at exactly 10 while the
    // exempt one reaches 10 + 100.
    mix(m, 10);
    m.SetListenerPaused(true);
    auto out = mix(m, 100);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_NEAR(m.Status(a).seconds, 10.0 / kRate, 1e-9) << "held where it was";
    EXPECT_NEAR(m.Status(b).seconds, 110.0 / kRate, 1e-9) << "exempt voice went on";
    m.SetListenerPaused(false);
    out = mix(m, 1);
    EXPECT_FLOAT_EQ(out[0], rampAt(10)) << "resumes at the held sample";
}

TEST(Mixer, DelayedStartSeekAndGainGlide) {
    auto clip = ramp(1000);
    SoftwareMixer m;
    // The second argument starts at the top of the clip and the third delays it by five output
    // frames. The start falls inside the block: frames 0 to 4 are silent and frame 5, at index 10,
    // has the first sample.
    int id = m.Start({clip}, 0, 5.0 / kRate);
    EXPECT_TRUE(m.Status(id).waiting);
    auto out = mix(m, 8);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[size_t(2 * i)], 0.0f);
    EXPECT_FLOAT_EQ(out[10], rampAt(0));
    m.Seek(id, 200.0 / kRate);
    out = mix(m, 1);
    EXPECT_FLOAT_EQ(out[0], rampAt(200));

    // A gain change glides across the next block instead of jumping.
    VoiceParams p{clip};
    // Over a block of four frames the gain drops from 1 in equal steps, 0.75, 0.5, 0.25 and 0, so
    // the first frame is already lowered and the last one, at index 6, has reached the new gain.
    p.gainLeft = p.gainRight = 0;
    m.Update(id, p);
    out = mix(m, 4);
    EXPECT_FLOAT_EQ(out[0], rampAt(201) * 0.75f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
}

TEST(Mixer, RefusesVoicesBeyondTheLimitAndVoicesWithoutAClip) {
    auto clip = ramp(10);
    SoftwareMixer m;
    EXPECT_EQ(m.Start({}), 0);
    // Nothing is mixed here, so no voice ends and frees its place; the next start has to be
    // refused with 0.
    for (int i = 0; i < SoftwareMixer::kMaxVoices; ++i) ASSERT_GT(m.Start({clip}), 0);
    EXPECT_EQ(m.Start({clip}), 0);
}

// ------------------------------------------------------------------ WAV files

TEST(Wav, ReadsEverySupportedSampleFormat) {
    std::string err;
    // 16-bit samples are divided by 32768: 16384 becomes 0.5 and -32768 exactly -1. The default
    // header describes a mono file at 22050 Hz.
    auto c16 = WavReader::Parse(wav({}, pcm16({0, 16384, -32768, 32767})), "a", &err);
    ASSERT_TRUE(c16) << err;
    EXPECT_EQ(c16->samples(), 4);
    EXPECT_EQ(c16->channels(), 1);
    EXPECT_EQ(c16->frequency(), 22050);
    EXPECT_FLOAT_EQ(c16->sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(c16->sample(2, 0), -1.0f);
    EXPECT_NEAR(c16->length(), 4.0 / 22050, 1e-9);

    WavFormat s8;
    s8.bits = 8;
    // 8-bit WAV samples are unsigned with silence at 128, so 192 becomes (192 - 128) / 128 = 0.5
    // and 0 becomes -1. The length is given because the data contains a zero byte.
    auto c8 = WavReader::Parse(wav(s8, std::string("\x80\xC0\x00", 3)), "b", &err);
    ASSERT_TRUE(c8) << err;
    EXPECT_FLOAT_EQ(c8->sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(c8->sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(c8->sample(2, 0), -1.0f);

    WavFormat sf;
    sf.format = 3;
    sf.bits = 32;
    sf.channels = 2;
    sf.rate = 48000;
    // Four values in two channels make two frames, and sample() takes the frame first and the
    // channel second.
    auto cf = WavReader::Parse(wav(sf, float32({0.25f, -0.75f, 1.0f, 0.0f})), "c", &err);
    ASSERT_TRUE(cf) << err;
    EXPECT_EQ(cf->samples(), 2);
    EXPECT_EQ(cf->channels(), 2);
    EXPECT_FLOAT_EQ(cf->sample(0, 1), -0.75f);
    EXPECT_FLOAT_EQ(cf->sample(1, 0), 1.0f);

    WavFormat s24;
    s24.format = 0xFFFE;  // extensible header, 24-bit
    s24.bits = 24;
    // Three bytes per sample, lowest first. 0x400000 is half of the full scale 0x800000, and
    // 0xC00000 has its sign bit set, so it must be extended to a negative number, -0.5.
    auto c24 = WavReader::Parse(wav(s24, std::string("\x00\x00\x40\x00\x00\xC0", 6)), "d", &err);
    ASSERT_TRUE(c24) << err;
    EXPECT_FLOAT_EQ(c24->sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(c24->sample(1, 0), -0.5f);
}

TEST(Wav, RejectsTruncatedAndGarbageFilesWithAReason) {
    std::string good = wav({}, pcm16({1, 2, 3, 4}));
    WavFormat mono3;
    mono3.channels = 3;
    WavFormat twelve;
    twelve.bits = 12;
    WavFormat noRate;
    noRate.rate = 0;
    WavFormat badBlock;
    badBlock.blockAlignDelta = 1;
    WavFormat floatPcm16;
    floatPcm16.format = 3;
    // The four samples fill the last 8 bytes, so the byte at size() - 9 is the last one of the
    // little-endian size field in front of them.
    std::string hugeChunk = good;
    hugeChunk[hugeChunk.size() - 9] = '\xff';  // high byte of the data size: far past the end
    std::string dataFirst = "RIFF";
    // The 12 bytes announced are the form name, the chunk name and its size field, so the outer
    // size is right and the order of the chunks is what gets the file refused.
    put32(dataFirst, 12);
    dataFirst += "WAVEdata";
    put32(dataFirst, 0);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is certainly not a sound file at all"},
        {"header only", good.substr(0, 12)},
        {"cut in the data", good.substr(0, good.size() - 3)},
        {"cut in a chunk header", good.substr(0, 20)},
        {"data size past the end", hugeChunk},
        {"no format chunk", wav({}, pcm16({1, 2}), false)},
        {"data before format", dataFirst},
        {"three channels", wav(mono3, pcm16({1, 2, 3}))},
        {"12-bit", wav(twelve, pcm16({1, 2}))},
        {"zero rate", wav(noRate, pcm16({1, 2}))},
        {"block size wrong", wav(badBlock, pcm16({1, 2, 3}))},
        {"16-bit float", wav(floatPcm16, pcm16({1, 2}))},
        {"no samples", wav({}, "")},
    };
    // Refusal has two parts: no clip is returned and the reason is filled in. The text is new for
    // each case, so a message from an earlier one cannot hide a missing reason.
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(WavReader::Parse(c.bytes, "x", &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
    // The error pointer is optional. This also shows that the broken variants fail because of
    // their changes, not because of the shared bytes.
    EXPECT_TRUE(WavReader::Parse(good, "x")) << "the base file itself is fine";
}

TEST(Wav, FloatSamplesThatAreNotNumbersBecomeSilence) {
    WavFormat sf;
    sf.format = 3;
    sf.bits = 32;
    // A finite but absurd 1e30 is silenced like NaN and not clamped to full volume. The bad
    // samples do not cost the file its good one.
    auto c = WavReader::Parse(wav(sf, float32({NAN, 1e30f, 0.5f})), "f");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sample(0, 0), 0.0f);
    EXPECT_EQ(c->sample(1, 0), 0.0f);
    EXPECT_EQ(c->sample(2, 0), 0.5f);
}

}  // namespace
