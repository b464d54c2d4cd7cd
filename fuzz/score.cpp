#include "fuzz_support.h"

#include "foundation/streams.h"
#include "library/scores/lib_score.h"
#include "library/scores/stream_score_lib.h"
#include "music/lists/voice_list_edit.h"

// The scores that a course brings, with their voices decoded as a lesson would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const QByteArray lBytes = FuzzBytes(aData, aSize);
    tStreamScoreLib lLibrary;
    tStreamReader lStream(lBytes);
    if (!lLibrary.LoadFromStream(lStream, lBytes.size()))
        return 0;
    for (const auto& lScore : lLibrary.Scores()) {
        try {
            (void)lScore->GetVoiceList();
        } catch (const eStreamError&) {
        } catch (const eUnsupportedFeature&) {  // voices stored by a later version
        }
    }
    return 0;
}
