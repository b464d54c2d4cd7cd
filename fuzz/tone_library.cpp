#include "fuzz_support.h"

#include "foundation/streams.h"
#include "library/tones/tone_library.h"

// The custom chords, scales and intervals: the user's own file of them, or the part of a course that holds them. A
// first byte of 0 chooses the file; any other is the version of the course's stored forms.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    tToneLibrary lLibrary;
    if (lInput->Form == 0) {
        (void)lLibrary.LoadFromFile(FuzzFile("Chord.da7", lInput->Bytes));
    } else {
        tStreamReader lStream(lInput->Bytes);
        (void)lLibrary.LoadFromStream(lStream, static_cast<tLessonVersion>(lInput->Form));
    }
    return 0;
}
