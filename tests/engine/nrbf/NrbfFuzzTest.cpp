// Bounded random mutation of the .NET fixtures (deterministic seed). Every mutant must
// either be refused with an error or read into a document that writes, reads back and
// writes again to the same bytes. Run under the sanitizer build this also proves that no
// mutant reads out of bounds, overflows or leaks.
#include <gtest/gtest.h>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfMutator.h"
#include "tests/engine/nrbf/NrbfTestUtil.h"

namespace sp {
namespace {

TEST(NrbfFuzz, MutatedFixturesNeverCrashAndRoundTripWhenAccepted) {
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* name : {"primitives.bin", "containers.bin", "many_nulls.bin", "string_root.bin",
                             "int_list_root.bin", "gamedata_default.bin", "gamedata_unusual.bin"}) {
        seeds.push_back(test::ReadFixture(name));
        ASSERT_FALSE(seeds.back().empty()) << name;
    }
    // The big fixture is mostly one long string; keep it to a share of the runs.
    const int kRuns = 20000;
    test::Rng rng(0x5eed5eedull);
    int accepted = 0;
    NrbfReadLimits limits;
    limits.maxElements = 1 << 16;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<uint8_t> b = seeds[rng.Below(seeds.size())];
        const size_t mutations = 1 + rng.Below(4);
        for (size_t m = 0; m < mutations; ++m) test::Mutate(b, rng);
        auto doc = NrbfReader::Read(b, limits);
        if (!doc) {
            ASSERT_FALSE(doc.error().empty());
            continue;
        }
        ++accepted;
        auto written = NrbfWriter::Write(*doc);
        ASSERT_TRUE(written) << "run " << run << ": " << written.error();
        auto reread = NrbfReader::Read(*written, limits);
        ASSERT_TRUE(reread) << "run " << run << ": " << reread.error();
        auto rewritten = NrbfWriter::Write(*reread);
        ASSERT_TRUE(rewritten) << "run " << run << ": " << rewritten.error();
        ASSERT_EQ(*rewritten, *written) << "run " << run;
    }
    // Some mutants (a changed number, a flipped letter) are still valid streams; if none
    // were, the round-trip half of this test would be dead.
    EXPECT_GT(accepted, kRuns / 50);
    RecordProperty("accepted", accepted);
}

}  // namespace
}  // namespace sp
