#include "music/voices/note.h"

#include <algorithm>
#include <unordered_map>

using enum tAccidentalCode;

void tNoteLayout::OffsetNote(int aDx)
{
    XPos += aDx;
    NoteRect = NoteRect.Translated(aDx, 0);
    ClickRect = ClickRect.Translated(aDx, 0);
}

tNote::tNote(int aTone, tAccidentalCode aAccidental, int aOnString, tNoteEvaluation aEvaluation)
    : fEvaluation(aEvaluation), fOnString(aOnString)
{
    SetTone(aTone, aAccidental);
    SetDrawnAccidental(aAccidental);
}

tNotePtr tNote::MakeRest(tNoteValue aValue, tNoteType aType)
{
    auto lRest = std::make_shared<tNote>();
    lRest->SetRhythmProperties(aValue, aType, true);
    return lRest;
}

tNotePtr tNote::MakeSlot(tNoteValue aValue, tNoteType aType)
{
    tNotePtr lSlot = MakeRest(aValue, aType);
    lSlot->SetOption(tNoteOption::opGrayed, true);
    return lSlot;
}

void tNote::SetTone(int aTone)
{
    if (aTone == cPercussiveTone)
        fPercussive = true;
    else
        fTone = aTone;
}

void tNote::SetTone(int aTone, tAccidentalCode aAccidental)
{
    SetTone(aTone);
    SetAbsoluteAccidental(aAccidental);
}

int tNote::NotationMidiTone() const
{
    return HasPitch() ? NotationTone(fTone, AbsoluteAccidental()) : cMiddleC;
}

tAccidentalCode tNote::AbsoluteAccidental() const
{
    if (!HasPitch())
        return acNone;
    if (tDiatonic::IsSpelled(fTone, fAccidental))
        return fAccidental;
    return tDiatonic::PlainAccidental(fTone, NotationOffset(fAccidental) <= 0);
}

void tNote::SetAbsoluteAccidental(tAccidentalCode aAccidental)
{
    fAccidental = aAccidental == acNatural ? acNone : aAccidental;
}

void tNote::CalculateDrawnAccidental(tAccidentalCode aInForce, bool aSameToneAsPrevious)
{
    const int lOwn = NotationOffset(AbsoluteAccidental());
    const int lInForce = NotationOffset(aInForce);
    // A tie carries its note's sign over the bar line, unless the chord has just put another one on that line.
    if (lOwn == lInForce || (IsTied() && !aSameToneAsPrevious)) {
        SetDrawnAccidental(acNone);
        return;
    }
    SetDrawnAccidental(lOwn == 0 ? acNatural : AbsoluteAccidental());
    // A double sign that falls back to a single one of its kind is cancelled first; a sign of the other kind
    // needs no natural before it.
    const bool lWeakensDouble = std::abs(lInForce) == 2 && lOwn * lInForce == 2;
    fDrawnAccidental.SetDrawExtraNatural(lWeakensDouble);
}

void tNote::SetDrawnAccidental(tAccidentalCode aAccidental)
{
    fDrawnAccidental = tAccidental(tAccidentalUse::auDrawn, aAccidental);
}

tBasicNote tNote::AsBasicNote() const
{
    return tBasicNote(Tone(), AbsoluteAccidental(), fAlteration, ChordQuality());
}

void tNote::SetAsBasicNote(const tBasicNote& aNote)
{
    SetTone(aNote.Tone, aNote.Accidental);
    fAlteration = aNote.Alteration;
    fChordQuality = aNote.ChordQuality;
}

void tNote::SetSimplePitchNote(const tSimplePitchNote& aNote)
{
    SetTone(aNote.Tone, aNote.Accidental);
    fDefinedStep = aNote.DefinedStep;
    fScaleDegree = aNote.ScaleDegree;
}

void tNote::SetChordRoot(int aTone, tAccidentalCode aAccidental)
{
    fChordRootTone = aTone;
    fChordRootAccidental = aAccidental == acNatural ? acNone : aAccidental;
}

void tNote::SetRhythmProperties(tNoteValue aValue, tNoteType aType, bool aRest)
{
    fNoteValue = aValue;
    fNoteType = aType;
    fRest = aRest;
}

void tNote::SetTiedNotePrev(const tNotePtr& aNote)
{
    ClearTied();
    if (!aNote)
        return;
    aNote->ClearTieToNext();
    aNote->fTies.Next = shared_from_this();
    fTies.Prev = aNote;
}

void tNote::SetTiedNoteNext(const tNotePtr& aNote)
{
    if (aNote)
        aNote->SetTiedNotePrev(shared_from_this());
    else
        ClearTieToNext();
}

// A partner that this note only remembers may be tied to another note by now; that tie must stay.

void tNote::ClearTied()
{
    if (const tNotePtr lPrev = TiedNotePrev(); lPrev && lPrev->TiedNoteNext().get() == this)
        lPrev->fTies.Next.reset();
    fTies.Prev.reset();
    fTiedNoteIndex = cNotTied;
}

void tNote::ClearTieToNext()
{
    if (const tNotePtr lNext = TiedNoteNext(); lNext && lNext->TiedNotePrev().get() == this)
        lNext->fTies.Prev.reset();
    fTies.Next.reset();
}

void tNote::ClearAllTies()
{
    ClearTied();
    ClearTieToNext();
}

void tNote::SuspendTies()
{
    const tNotePtr lPrev = TiedNotePrev();
    const tNotePtr lNext = TiedNoteNext();
    ClearAllTies();
    fTies.Prev = lPrev;
    fTies.Next = lNext;
}

bool tNote::WithinBars(const std::vector<int>& aBars) const
{
    return std::ranges::find(aBars, fPosition.BarNum) != aBars.end();
}

void tNote::SetSwingDelays(int aStart, int aEnd)
{
    fSwingStartDelay = aStart;
    fSwingEndDelay = aEnd;
}

void tNote::MakePermanent()
{
    fPermanent = true;
    fQuestionRelation = tQuestionRelation::qrPreselected;
}

tLabelNote& tNote::SetNoteLabel(const QString& aCaption, tLabelStyle aStyle, bool aBelowNote,
                                tLabelAlignment aAlignment)
{
    tLabelNote& lLabel = fNoteLabel.emplace();
    lLabel.Caption = aCaption;
    lLabel.SetStyle(aStyle);
    lLabel.BelowNote = aBelowNote;
    lLabel.Alignment = aAlignment;
    return lLabel;
}

int tNoteList::CountVisibleNotes() const
{
    return static_cast<int>(
        std::ranges::count_if(*this, [](const tNotePtr& aNote) { return aNote->Option(tNoteOption::opVisible); }));
}

tNoteList tNoteList::DeepCopy() const
{
    tNoteList lCopies;
    lCopies.reserve(size());
    std::unordered_map<const tNote*, tNotePtr> lTieStarts;
    for (const tNotePtr& lNote : *this) {
        const tNotePtr& lCopy = lCopies.emplace_back(lNote->Copy());
        if (const auto lStart = lTieStarts.find(lNote->TiedNotePrev().get()); lStart != lTieStarts.end())
            lCopy->SetTiedNotePrev(lStart->second);
        if (lNote->TiedNoteNext())
            lTieStarts.emplace(lNote.get(), lCopy);
    }
    return lCopies;
}
