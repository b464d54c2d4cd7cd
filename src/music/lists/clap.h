#pragma once

#include "foundation/basic_defs.h"
#include "foundation/geometry.h"

#include <vector>

/// One clap of a rhythm answer. Its offsets count from the voice list's reference time stamp.
struct tClap {
    tClap(int aTimeOffset, int aTicksOffset, int aNotationNoteIndex)
        : TimeOffset(aTimeOffset), TicksOffset(aTicksOffset), NotationNoteIndex(aNotationNoteIndex)
    {
    }

    /// Ends the clap. The tempo counts quarter notes.
    void SetEndOffset(int aEndTimeOffset, int aRecordedTempo);

    int TimeOffset;          ///< ms
    int EndTimeOffset = -1;  ///< -1 while held
    int TicksOffset;
    int EndTicksOffset = -1;
    int NotationNoteIndex;  ///< the question's note at which the clap is drawn
    int NotationEndNoteIndex = -1;

    // Written by the evaluation.
    int EvaluationNoteIndex = -1;
    tQuestionRelation StartPointEvaluation = tQuestionRelation::qrNotSelected;
    tQuestionRelation EndPointEvaluation = tQuestionRelation::qrNotSelected;

    // Written by the staff.
    int Xpos = 0;
    int XendPos = 0;
    tRect ClapRect;
    tRect ClapEndRect;  ///< the part of a held clap that lies in a later row
};

using tListOfClaps = std::vector<tClap>;
