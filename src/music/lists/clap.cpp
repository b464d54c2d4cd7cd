#include "music/lists/clap.h"

#include "music/music_defs.h"

void tClap::SetEndOffset(int aEndTimeOffset, int aRecordedTempo)
{
    EndTimeOffset = aEndTimeOffset;
    EndTicksOffset = MillisecondsToTicks(aEndTimeOffset, aRecordedTempo);
}
