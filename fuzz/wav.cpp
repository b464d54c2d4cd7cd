#include "fuzz_support.h"

#include "sound/audio/sound_object.h"

// The sounds of feedback, which a user may replace.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const tSoundObject lSound = tSoundObject::FromWave(FuzzBytes(aData, aSize));
    (void)lSound.SampleCount();
    return 0;
}
