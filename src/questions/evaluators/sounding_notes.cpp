#include "questions/evaluators/sounding_notes.h"

#include "music/voices/voice_staff.h"

int EndOfSoundingUnit(const tVoiceStaff& aVoice, int aFirst, bool aTakeInRests)
{
    const bool lTakesRests = aTakeInRests || aVoice[aFirst]->IsARest();
    int lEnd = aFirst + 1;
    while (lEnd < aVoice.Count() && (aVoice[lEnd]->IsARest() ? lTakesRests : aVoice[lEnd]->IsTied()))
        ++lEnd;
    return lEnd;
}

int TicksOfNotes(const tVoiceStaff& aVoice, int aFirst, int aEnd)
{
    int lTicks = 0;
    for (int lIndex = aFirst; lIndex < aEnd; ++lIndex)
        lTicks += aVoice[lIndex]->Length();
    return lTicks;
}

tSoundingNoteList SoundingNotesOf(const tVoiceStaff& aVoice, int aFirstIndex)
{
    tSoundingNoteList lUnits;
    for (int lFirst = aFirstIndex, lEnd = 0; lFirst < aVoice.Count(); lFirst = lEnd) {
        lEnd = EndOfSoundingUnit(aVoice, lFirst);
        lUnits.push_back({.RefNoteIndex = lFirst,
                          .AbsolutePosition = aVoice.GetNoteAbsolutePosition(lFirst),
                          .Duration = TicksOfNotes(aVoice, lFirst, lEnd),
                          .Tone = aVoice[lFirst]->Tone(),
                          .IsRest = aVoice[lFirst]->IsARest()});
    }
    return lUnits;
}
