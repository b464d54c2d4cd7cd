#include "music/theory/key.h"

#include "music/voices/note.h"

#include <algorithm>
#include <vector>

// What a key does to notes, kept apart so that the rest of it needs none.

namespace {

constexpr int cUnknownDegree = -1;

struct tSpelledNote {
    tNote* Note;
    tSpelling Spelling;
};

/// The note's spelling or, when its degree asks for one that cannot be written, that one.
tSpelling IntendedSpelling(const tKey& aKey, const tNote& aNote)
{
    if (aNote.ScaleDegree() != cUnknownDegree) {
        const tSpelling lOnDegree = tSpelling::OnStep(aNote.Tone(), aKey.ScaleRoot().Step() + aNote.ScaleDegree());
        if (!lOnDegree.Accidental())
            return lOnDegree;
    }
    return tSpelling::Of(aNote.Tone(), aNote.AbsoluteAccidental());
}

int SignsBeyondOne(const std::vector<tSpelledNote>& aGroup, tSpelling aShift)
{
    int lSigns = 0;
    for (const tSpelledNote& lMember : aGroup)
        lSigns += std::max(std::abs((lMember.Spelling + aShift).Sharps()) - 1, 0);
    return lSigns;
}

void SimplifyGroup(const tKey& aKey, const std::vector<tSpelledNote>& aGroup)
{
    // Twelve fifths lead to the same pitches on the neighbouring letters.
    constexpr std::array cShifts{tSpelling(0), tSpelling(-cSemitonesPerOctave), tSpelling(cSemitonesPerOctave)};
    const tSpelling lShift =
        std::ranges::min(cShifts, {}, [&](tSpelling aShift) { return SignsBeyondOne(aGroup, aShift); });
    for (const tSpelledNote& lMember : aGroup) {
        lMember.Note->SetAbsoluteAccidental((lMember.Spelling + lShift).WritableAccidental());
        aKey.CalculateScaleDegree(*lMember.Note);
    }
}

}  // namespace

void tKey::CalculateAccidental(tNote& aNote) const
{
    if (!aNote.HasPitch())
        return;
    aNote.SetAbsoluteAccidental(aNote.ScaleDegree() == cUnknownDegree
                                    ? GetPreferredAccidental(aNote.Tone())
                                    : AccidentalOnDegree(aNote.Tone(), aNote.ScaleDegree()));
}

void tKey::CalculateAccidentals(const tNoteList& aNotes) const
{
    for (const tNotePtr& lNote : aNotes)
        CalculateAccidental(*lNote);
}

void tKey::CalculateScaleDegree(tNote& aNote) const
{
    if (aNote.HasPitch())
        aNote.SetScaleDegree(GetScaleDegree(aNote.Tone(), aNote.AbsoluteAccidental()));
}

void tKey::SimplifyAccidentals(const tNoteList& aNotes) const
{
    std::vector<tSpelledNote> lGroup;
    for (const tNotePtr& lNote : aNotes) {
        if (lNote->HasPitch())
            lGroup.push_back({lNote.get(), IntendedSpelling(*this, *lNote)});
        if (lNote->LastInBlockChord() || lNote->LastIn() != tLastIn::liNone) {
            SimplifyGroup(*this, lGroup);
            lGroup.clear();
        }
    }
    SimplifyGroup(*this, lGroup);
}

void tKey::DetectAndSetCustomAccidentals(const tNoteList& aNotes)
{
    // Backwards, so that the first spelling of a tone is the one that stays.
    for (auto lNote = aNotes.rbegin(); lNote != aNotes.rend(); ++lNote) {
        if ((*lNote)->HasPitch())
            SetCustomAccidentalAbsolute((*lNote)->Tone(), (*lNote)->AbsoluteAccidental());
    }
}

tToneRange tKey::ExtendToneRangeWithTonicTones(tToneRange aRange) const
{
    for (const tNotePtr& lNote : TonicTones())
        aRange.ExtendWithTone(lNote->Tone());
    return aRange;
}
