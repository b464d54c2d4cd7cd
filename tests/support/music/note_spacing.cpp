#include "support/music/note_spacing.h"

#include "music/sheet/sheet_params.h"
#include "music/voices/voice_staff.h"

#include <algorithm>
#include <limits>

testing::AssertionResult HasTheRoomOfTheShortestNote(const tVoiceStaff& aVoice, const tSheetParams& aSheet)
{
    constexpr double cLeast = 3.5;
    constexpr double cMost = 6;
    int lNarrowest = std::numeric_limits<int>::max();
    for (const tNotePtr& lNote : aVoice)
        lNarrowest = std::min(lNarrowest, lNote->Layout().Width);
    const double lLines = static_cast<double>(lNarrowest) / aSheet.LineHeight();
    if (lLines > cLeast && lLines < cMost)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the narrowest of " << aVoice.Count() << " notes is " << lLines
                                       << " line heights wide";
}
