#include "questions/generators/internal/score_excerpt.h"

#include "foundation/random.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"
#include "questions/setups/score_lib_ex_setup.h"

#include <algorithm>

using enum tRootNKeyFileV7;
using enum tVoiceRole;

namespace {

constexpr int cWidestShift = 7 * cSemitonesPerOctave;
/// The roots of chord symbols are a bass line, which lies from this G upwards.
constexpr int cLowestChordRoot = 43;

bool IsChordSymbols(const tVoiceStaff& aVoice)
{
    return HarmonyVoiceOf(aVoice) != nullptr;
}

/// The shortest way from one tonic to the other.
int KeyShift(const tKey& aFrom, const tKey& aTo)
{
    const int lShift = aTo.ScaleRootAbsoluteTone() - aFrom.ScaleRootAbsoluteTone();
    return std::abs(lShift) > cSemitonesPerOctave / 2 ? lShift - Sign(lShift) * cSemitonesPerOctave : lShift;
}

/// The key shift with any of the octaves in which the tones fit the range, or else the one in which they fit best.
int DrawTransposition(tToneRange aTones, int aKeyShift, tToneRange aRange)
{
    if (!aTones.IsSet())
        return aKeyShift;
    const auto lOvershoot = [&](int aShift) {
        return std::max(aRange.Lo - (aTones.Lo + aShift), 0) + std::max(aTones.Hi + aShift - aRange.Hi, 0);
    };
    std::vector<int> lShifts;
    for (int lOctaves = -cWidestShift; lOctaves <= cWidestShift; lOctaves += cSemitonesPerOctave)
        lShifts.push_back(aKeyShift + lOctaves);

    const int lBest = std::ranges::min(lShifts, {}, lOvershoot);
    std::erase_if(lShifts, [&](int aShift) { return lOvershoot(aShift) > 0; });
    return lShifts.empty() ? lBest : RandomItem(lShifts);
}

}  // namespace

tScoreExcerpt::tScoreExcerpt(const tLessonScoreReference& aReference, const tScoreLibExSetup& aSetup,
                             tVoiceListStaff& aVoiceList)
    : fReference(aReference), fSetup(aSetup), fScore(aReference.GetScore()->GetVoiceList()), fVoiceList(aVoiceList)
{
}

void tScoreExcerpt::Write(const tCreateQuestionVoiceEvent& aQuestionVoice, bool aOnlyOneVoice)
{
    fVoiceList.TimeSignature().SetTimeSignatureIndex(fScore.TimeSignature().Index());
    fVoiceList.SetSwingOptions(fScore.Swing8th(), fScore.Swing16th());

    const tVoices lSources = fScore.RealVoices();
    for (int lIndex = 0; lIndex < std::ssize(lSources); ++lIndex) {
        const tVoiceStaff& lSource = *lSources[lIndex];
        const bool lIsEvaluated =
            aOnlyOneVoice ? lIndex == fReference.GetEvaluationVoiceIndex() : fReference.GetVoiceIsEvaluated(lIndex);
        if (lIsEvaluated)
            AddQuestionVoice(lSource, aQuestionVoice());
        if (lIsEvaluated ? IsChordSymbols(lSource) : fReference.GetVoiceIsIncluded(lIndex))
            AddOtherVoice(lSource, lIsEvaluated);
    }

    ChooseKey();
    if (fQuestionVoices.empty())
        return WarnInternal("tVGMelodyScoreLib.GenerateQuestion: QuestionVoice not assigned");
    CreateStaves();
    Transpose();
    FinishSheet();
    fVoiceList.UpdateMidiAttackOffset(fSetup.ReduceAccompaniment());
}

void tScoreExcerpt::Copy(const tVoiceStaff& aSource, const tVoicePtr& aVoice)
{
    const auto [lStart, lEnd] = fReference.GetEffectiveRange();
    fVoiceList.Add(aVoice);
    aVoice->AssignRange(aSource, lStart, lEnd);
    if (!aVoice->IsLeadSheetChordVoice())
        aVoice->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    fVoices.push_back(aVoice);
}

void tScoreExcerpt::AddQuestionVoice(const tVoiceStaff& aSource, const tVoicePtr& aVoice)
{
    if (!aVoice)
        return WarnInternal("tVGMelodyScoreLib.GenerateQuestion: ScoreRef Voice type not supported");
    Copy(aSource, aVoice);
    aVoice->ConvertToMonophonic();  // an answer is one line
    fQuestionVoices.push_back(aVoice);
    if (!IsChordSymbols(aSource))
        fStavesInUse.insert(aSource.StaffDestStave());
}

void tScoreExcerpt::AddOtherVoice(const tVoiceStaff& aSource, bool aIsEvaluated)
{
    tVoicePtr lVoice;
    if (aIsEvaluated)
        lVoice = fEvaluatedLeadSheet = std::make_shared<tVoiceChordLeadSheet>(vrAnswer, "Evaluated(LeadSheetVoice)");
    else if (IsChordSymbols(aSource))
        lVoice = std::make_shared<tVoiceChordLeadSheet>(vrAccompany, "Accompany(LeadSheetVoice)");
    else
        lVoice = std::make_shared<tVoiceStaff>(vrAccompany, "Accompany");
    Copy(aSource, lVoice);
    lVoice->SetVisible(fSetup.ShowAllVoices() || aIsEvaluated);
    if (fSetup.ShowAllVoices())
        fStavesInUse.insert(aSource.StaffDestStave());
}

void tScoreExcerpt::ChooseKey()
{
    if (fSetup.RootNKey() == rnkMelody || fSetup.RootNKey() == rnkNoTranspose)
        fVoiceList.Key().Assign(fScore.Key());
    fVoiceList.Key().SetScale(fScore.Key().Scale());
}

void tScoreExcerpt::CreateStaves()
{
    fVoiceList.CreateStavesInUse(fScore.Staves(), fStavesInUse);
    if (!EvaluatedVoiceIsChords())
        return;
    const int lStave = fVoiceList.Staves().Count();
    fVoiceList.Staves().AddStave(tClefType::ctF);
    fQuestionVoices.front()->SetStaffDestStave(lStave);
    if (!fSetup.ShowAllVoices())
        fEvaluatedLeadSheet->SetStaffDestStave(lStave);
}

void tScoreExcerpt::Transpose()
{
    const tVoicePtr& lQuestion = fQuestionVoices.front();
    if (fSetup.RootNKey() == rnkNoTranspose) {
        if (EvaluatedVoiceIsChords())
            lQuestion->TransposeToOctave(cLowestChordRoot);
        return;
    }
    const int lKeyShift = KeyShift(fScore.Key(), fVoiceList.Key());
    const int lShift = DrawTransposition(lQuestion->GetHighestAndLowestTone(), lKeyShift, fSetup.GetToneRange());
    for (const tVoicePtr& lVoice : fVoices)
        lVoice->Transpose(EvaluatedVoiceIsChords() && lVoice != lQuestion ? lKeyShift : lShift);
}

void tScoreExcerpt::FinishSheet()
{
    tNoteValue lShortest = tNoteValue::nvWhole;
    for (const tVoicePtr& lVoice : fVoices)
        lShortest = std::min(lShortest, lVoice->GetShortestNoteValue());
    fVoiceList.SheetParams().SetShortestNoteValue(lShortest);
    tVoiceListBase::SyncVoiceLengths(fVoices);
    fVoiceList.SetAllAllowStaveShifting(false);

    // The clefs must suit a question that is still hidden, but not an accompaniment that is never shown.
    tVoices lHidden = fQuestionVoices;
    std::erase_if(lHidden, std::mem_fn(&tVoiceStaff::Visible));
    for (const tVoicePtr& lVoice : lHidden)
        lVoice->SetVisible(true);
    fVoiceList.UpdateStavesContentsInfo(false);
    for (const tVoicePtr& lVoice : lHidden)
        lVoice->SetVisible(false);

    if (fSetup.RootNKey() != rnkNoTranspose)
        fVoiceList.AutoSetClefOfStaves(fSetup.ToneRangeClef(), fQuestionVoices.front()->StaffDestStave());
}
