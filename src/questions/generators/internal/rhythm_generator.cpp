#include "questions/generators/internal/rhythm_generator.h"

#include "foundation/prog_str.h"
#include "foundation/random.h"
#include "music/lists/voice_list.h"
#include "questions/setups/rhythm_generate_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

using enum tNoteType;
using enum tNoteValue;
using enum tTimeSignatureIndex;

namespace {

/// One note in so many becomes a rest, or is tied, where it may.
constexpr int cRestOdds = 4;
constexpr int cTieOdds = 2;

constexpr int cPlainNoteWeight = 3;
constexpr int cOtherWeight = 2;

/// Half and whole notes hide the pulse of these meters.
constexpr tTimeSignatureIndexSet cCompoundMeters{ts3_8, ts6_8, ts9_8, ts12_8, ts5_8};
/// The meters with a group of three eighths. Their groups are the pulse, and a note that runs over the end of one is
/// written as tied notes unless it fills whole groups.
constexpr tTimeSignatureIndexSet cEighthGroupMeters{ts3_8, ts5_8, ts6_8, ts7_8, ts9_8, ts12_8};

bool HidesMiddleOfBar(const tTimeSignature& aMeter, int aInBar, int aLength)
{
    const int lMiddle = aMeter.BarLength() / 2;
    return aInBar < lMiddle && aInBar + aLength > lMiddle && aLength < aMeter.BarLength()
           && tTimeSignatureList::GetHalfBarNoteValue(aMeter.Index());
}

/// A half note from the third eighth of 6/8 or 7/8, say.
bool CrossesGroups(const tTimeSignature& aMeter, int aPosition, int aLength)
{
    if (!cEighthGroupMeters.Contains(aMeter.Index()) || aLength <= aMeter.GetEmptySpaceInGroup(aPosition))
        return false;
    return !aMeter.IsBeginningOfGroup(aPosition) || !aMeter.IsBeginningOfGroup(aPosition + aLength);
}

bool WritesAcrossGroups(const tTimeSignature& aMeter, int aPosition, const tRhythmPattern& aPattern)
{
    for (int lTime = aPosition; const tSetupNote& lNote : aPattern.Notes()) {
        if (CrossesGroups(aMeter, lTime, lNote.LengthTicks()))
            return true;
        lTime += lNote.LengthTicks();
    }
    return false;
}

bool FitsGroup(const tTimeSignature& aMeter, int aPosition, const tRhythmPattern& aPattern)
{
    const int lLength = aPattern.LengthTicks();
    if (cCompoundMeters.Contains(aMeter.Index()) && (lLength == NoteTicks(nvHalf) || lLength == NoteTicks(nvWhole)))
        return false;
    if (WritesAcrossGroups(aMeter, aPosition, aPattern))
        return false;
    return lLength <= aMeter.GetEmptySpaceInGroup(aPosition)
           || (lLength >= aMeter.GetCurrentGroupLength(aPosition)
               && (aMeter.IsBeginningOfGroup(aPosition) || aMeter.IsBeginningOfGroup(aPosition + lLength)));
}

/// A tuplet shares out its group evenly or fills whole groups: an eighth triplet is two thirds of a group of 6/8,
/// which no one writes.
bool TupletKeepsPulse(const tTimeSignature& aMeter, int aPosition, int aLength)
{
    if (aLength <= aMeter.GetEmptySpaceInGroup(aPosition))
        return aMeter.GetCurrentGroupLength(aPosition) % aLength == 0;
    return aMeter.IsBeginningOfGroup(aPosition) && aMeter.IsBeginningOfGroup(aPosition + aLength);
}

/// A pattern that starts inside a beat group may add a rest to a rest only when both are whole beats.
bool MayRestFollow(const tVoiceStaff& aVoice, tNoteValue aValue, const tTimeSignature& aMeter, int aPatternStart)
{
    const tNotePtr lPrevious = aVoice.Last();
    if (!lPrevious || !lPrevious->IsARest() || aMeter.IsBeginningOfGroup(aPatternStart))
        return true;
    return aValue == aMeter.BeatNoteValue() && lPrevious->NoteValue() == aValue;
}

/// Only where the two notes could not as well be written as one.
bool MayBeTied(const tNote& aPrevious, const tNote& aNote, const tTimeSignature& aMeter, int aPosition)
{
    if (aPrevious.IsARest() || aNote.IsARest() || !aMeter.IsBeginningOfGroup(aPosition))
        return false;
    return aMeter.IsBeginningOfBar(aPosition) || std::abs(Ord(aPrevious.NoteValue()) - Ord(aNote.NoteValue())) >= 2
           || std::max(aPrevious.NoteValue(), aNote.NoteValue()) < aMeter.BeatNoteValue();
}

}  // namespace

void tVGRhythmGenerator::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tRhythmGenerateExSetup*>(aExSetup.get()),
           "tVGRhythmGenerator.SetExerciseSetup: aExSetup not tRhythmGenerateExSetup");
    tVGRandomGenerator::SetExerciseSetup(aExSetup);

    const tTimeSignatureIndexSet lMeters =
        RhythmSetup().TimeSignatures() & tTimeSignatureIndexSet::Range(ts2_2, tsNoTime);
    fPossibleTimeSignatures =
        tTimeSignatureList::ListTimeSignatures(lMeters.IsEmpty() ? tTimeSignatureIndexSet{ts4_4} : lMeters);
    fPatterns.emplace(RhythmSetup(), fPossibleTimeSignatures.front());
    fBarCount = RhythmSetup().BarCount();
}

const tRhythmGenerateExSetup& tVGRhythmGenerator::RhythmSetup() const
{
    return static_cast<const tRhythmGenerateExSetup&>(ExerciseSetup());
}

void tVGRhythmGenerator::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    if (!fPatterns || fPatterns->IsEmpty())
        return;
    aQuestionVoice.Clear();
    aVoiceList.SetSwingOptions(RhythmSetup().Swing8th(), RhythmSetup().Swing16th());
    aVoiceList.TimeSignature().SetTimeSignatureIndex(RandomItem(fPossibleTimeSignatures));

    FillBars(aQuestionVoice, aVoiceList.TimeSignature());
    JoinRests(aQuestionVoice, aVoiceList.TimeSignature());
    if (const tNotePtr lLast = aQuestionVoice.Last()) {
        lLast->SetLastIn(tLastIn::liDoubleLineBar);
        if (!aQuestionVoice.ContainsNotes())
            lLast->SetIsARest(false);
    }
    aVoiceList.SheetParams().SetShortestNoteValue(ShortestNoteValue());
}

void tVGRhythmGenerator::FillBars(tVoiceStaff& aVoice, const tTimeSignature& aMeter) const
{
    const int lEnd = fBarCount * aMeter.BarLength();
    for (int lPosition = 0; lPosition < lEnd;) {
        if (IsRequiredLastNoteDue(lEnd - lPosition, aMeter))
            return Append(tRhythmPattern({tSetupNote{fRequiredLastNoteValue}}), aVoice, aMeter, lPosition);

        const tRhythmPattern* lPattern = DrawPattern(aVoice, aMeter, lPosition);
        if (!lPattern)
            return OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::NoRhythmPatternFits));
        Append(*lPattern, aVoice, aMeter, lPosition);
        lPosition += lPattern->LengthTicks();
    }
}

/// Where the note would cross a group, the rhythm ends on the patterns that fit instead.
bool tVGRhythmGenerator::IsRequiredLastNoteDue(int aTicksLeft, const tTimeSignature& aMeter) const
{
    return fRequiredLastNoteValue != nvNotSet && aTicksLeft == NoteTicks(fRequiredLastNoteValue)
           && aTicksLeft <= aMeter.BarLength()
           && RhythmSetup().SelectedNoteValues(ntNormal).Contains(fRequiredLastNoteValue)
           && !CrossesGroups(aMeter, aMeter.BarLength() - aTicksLeft, aTicksLeft);
}

/// 0 for a pattern that cannot stand here.
int tVGRhythmGenerator::Weight(const tRhythmPattern& aPattern, const tVoiceStaff& aVoice, const tTimeSignature& aMeter,
                               int aPosition) const
{
    const int lLength = aPattern.LengthTicks();
    const int lInBar = aPosition % aMeter.BarLength();
    const int lInGroup = aPosition - aMeter.GetGroupStart(aPosition);
    const int lLeftInBar = aMeter.BarLength() - lInBar - lLength;
    const int lLeftInGroup = aMeter.GetEmptySpaceInGroup(aPosition) - lLength;
    const tSetupNote& lFirst = aPattern.First();

    const bool lIsAligned = lInGroup % (lLength / 2) == 0 || lInGroup % (lLength / 3) == 0;
    const bool lLeavesFillableGap =
        lLeftInBar >= 0 && (fPatterns->FitsGrid(lLeftInGroup) || fPatterns->FitsGrid(lLeftInBar));
    if (!lIsAligned || !lLeavesFillableGap || HidesMiddleOfBar(aMeter, lInBar, lLength)
        || (lFirst.Rest() && !MayRestFollow(aVoice, lFirst.Note, aMeter, aPosition)))
        return 0;
    if (IsTuplet(lFirst.NoteType))
        return lInBar % lLength == 0 && TupletKeepsPulse(aMeter, aPosition, lLength) ? cOtherWeight : 0;
    return lFirst.NoteType == ntNormal && !lFirst.Rest() ? cPlainNoteWeight : cOtherWeight;
}

const tRhythmPattern* tVGRhythmGenerator::DrawPattern(const tVoiceStaff& aVoice, const tTimeSignature& aMeter,
                                                      int aPosition) const
{
    std::vector<const tRhythmPattern*> lPreferred;
    std::vector<const tRhythmPattern*> lAcrossGroups;
    for (const tRhythmPattern& lPattern : *fPatterns) {
        auto& lCandidates = FitsGroup(aMeter, aPosition, lPattern) ? lPreferred : lAcrossGroups;
        lCandidates.insert(lCandidates.end(), Weight(lPattern, aVoice, aMeter, aPosition), &lPattern);
    }
    const auto& lCandidates = lPreferred.empty() ? lAcrossGroups : lPreferred;
    return lCandidates.empty() ? nullptr : RandomItem(lCandidates);
}

void tVGRhythmGenerator::Append(const tRhythmPattern& aPattern, tVoiceStaff& aVoice, const tTimeSignature& aMeter,
                                int aPosition) const
{
    for (int lTime = aPosition; const tSetupNote& lModel : aPattern.Notes()) {
        const bool lIsRest = lModel.Rest()
                             || (lModel.RestDefinition == tRestDefinition::rdfMayBecomeRest
                                 && MayRestFollow(aVoice, lModel.Note, aMeter, aPosition) && Random(cRestOdds) == 0);
        const tNotePtr lPrevious = aVoice.Last();
        const auto lNote = std::make_shared<tNote>(cPercussiveTone);
        lNote->SetRhythmProperties(lModel.Note, lModel.NoteType, lIsRest);
        aVoice.AddNote(lNote);
        if (RhythmSetup().Ties() && lPrevious && MayBeTied(*lPrevious, *lNote, aMeter, lTime) && Random(cTieOdds) == 0)
            lNote->SetTiedNotePrev(lPrevious);
        lTime += lModel.LengthTicks();
    }
}

/// Two rests that make up a beat are written as one.
void tVGRhythmGenerator::JoinRests(tVoiceStaff& aVoice, const tTimeSignature& aMeter) const
{
    const tNoteValue lBeat = aMeter.BeatNoteValue();
    const auto lHalfBeat = static_cast<tNoteValue>(Ord(lBeat) - 1);
    if (!RhythmSetup().SelectedRestValues(ntNormal).ContainsAll({lBeat, lHalfBeat}))
        return;
    const auto lIsHalfBeatRest = [&](int aIndex) {
        return aVoice[aIndex]->IsARest() && aVoice[aIndex]->NoteValue() == lHalfBeat
               && aVoice[aIndex]->NoteType() == ntNormal;
    };
    for (int lIndex = 0, lPosition = 0; lIndex + 1 < aVoice.Count(); ++lIndex) {
        if (aMeter.IsBeginningOfBeat(lPosition) && lIsHalfBeatRest(lIndex) && lIsHalfBeatRest(lIndex + 1)) {
            aVoice[lIndex]->SetNoteValue(lBeat);
            aVoice.DeleteNote(lIndex + 1);
        }
        lPosition += aVoice[lIndex]->Length();
    }
}
