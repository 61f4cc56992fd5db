// libFuzzer target for the NRBF codec and the race save mapping (built by hand with
// clang, see tests/README.md; ctest runs the bounded mutation tests instead).
// Every input must be refused with an error or read into a document that writes, reads
// back and writes again to the same bytes; an accepted race save must survive
// ToNrbf/FromNrbf unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "race/GameDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sp::NrbfReadLimits limits;
    limits.maxElements = 1 << 16;
    auto doc = sp::NrbfReader::Read(data, size, limits);
    if (doc) {
        auto written = sp::NrbfWriter::Write(*doc);
        if (!written) std::abort();
        auto reread = sp::NrbfReader::Read(*written, limits);
        if (!reread) std::abort();
        auto rewritten = sp::NrbfWriter::Write(*reread);
        if (!rewritten || *rewritten != *written) std::abort();
    }
    auto save = sp::GameDataFile::FromNrbf(data, size);
    if (save) {
        auto back = sp::GameDataFile::FromNrbf(sp::GameDataFile::ToNrbf(*save));
        if (!back || !(*back == *save)) std::abort();
    }
    return 0;
}
