#pragma once

#include "music/voices/voice_base.h"

/// One sign for each note: "+" correct, "-" wrong, "." not evaluated, "<" early, ">" late, "h" and "l" a little high
/// and low, "H" and "L" too high and too low.
inline QString EvaluationMarks(const tVoiceBase& aVoice, tNoteEvaluation (tNote::*aMark)() const = &tNote::Evaluation)
{
    QString lMarks;
    for (const tNotePtr& lNote : aVoice)
        lMarks += "><hlHL-+."[Ord(std::invoke(aMark, lNote))];
    return lMarks;
}
