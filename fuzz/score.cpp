#include "fuzz_support.h"

#include "foundation/streams.h"
#include "library/scores/lib_score.h"
#include "library/scores/stream_score_lib.h"
#include "music/lists/voice_list_edit.h"

namespace {

/// With the voices decoded as a lesson would.
void ReadScores(tStreamScoreLib&& aLibrary, const QByteArray& aBody)
{
    tStreamReader lStream(aBody);
    if (!aLibrary.LoadFromStream(lStream, aBody.size()))
        return;
    for (const auto& lScore : aLibrary.Scores()) {
        try {
            (void)lScore->GetVoiceList();
        } catch (const eStreamError&) {
        } catch (const eUnsupportedFeature&) {  // voices stored by a later version
        }
    }
}

}  // namespace

// The scores that a course brings, in either of the forms that a course file holds them in: their records, and the
// image of a score database.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const QByteArray lBytes = FuzzBytes(aData, aSize);
    ReadScores(tStreamScoreLib(), lBytes);
    ReadScores(tSQLiteStreamScoreLib(), lBytes);
    return 0;
}
