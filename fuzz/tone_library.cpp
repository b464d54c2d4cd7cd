#include "fuzz_support.h"

#include "foundation/streams.h"
#include "library/tones/tone_library.h"

// The custom chords, scales and intervals that a course or a user brings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    if (aSize == 0)
        return 0;
    const auto lVersion = static_cast<tLessonVersion>(aData[0]);
    tToneLibrary lLibrary;
    tStreamReader lStream(FuzzBytes(aData + 1, aSize - 1));
    (void)lLibrary.LoadFromStream(lStream, lVersion);
    return 0;
}
