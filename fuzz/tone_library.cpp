#include "fuzz_support.h"

#include "foundation/streams.h"
#include "library/tones/tone_library.h"

// The custom chords, scales and intervals: the user's own file of them, or the part of a course that holds them. A
// first byte of 0 chooses the file; any other is the version of the course's stored forms.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    if (aSize == 0)
        return 0;
    const QByteArray lBytes = FuzzBytes(aData + 1, aSize - 1);
    tToneLibrary lLibrary;
    if (aData[0] == 0) {
        (void)lLibrary.LoadFromFile(FuzzFile("Chord.da7", lBytes));
    } else {
        tStreamReader lStream(lBytes);
        (void)lLibrary.LoadFromStream(lStream, static_cast<tLessonVersion>(aData[0]));
    }
    return 0;
}
