#include "questions/generators/rhythm_correction.h"

#include "foundation/dialogs.h"
#include "foundation/random.h"
#include "music/lists/voice_list_edit.h"
#include "questions/setups/rhythm_ex_setup.h"

#include <algorithm>
#include <map>

namespace {

enum class tRhythmChangeType { rcRemove, rcInsert, rcDivide };
using enum tRhythmChangeType;

/// The notes at which each type of change can be made; a type without any is left out.
using tPossibleChanges = std::map<tRhythmChangeType, std::vector<int>>;
using tChosenChanges = std::map<int, tRhythmChangeType>;

tNoteValue Halved(tNoteValue aValue)
{
    return static_cast<tNoteValue>(Ord(aValue) - 1);
}

tPossibleChanges CollectChanges(const tVoiceStaff& aVoice, tNoteValue aShortest)
{
    const auto lIsRest = [&](int aIndex) { return aVoice.HasIndex(aIndex) && aVoice[aIndex]->IsARest(); };
    tPossibleChanges lChanges;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (lNote.IsARest()) {
            // The rests before an upbeat are not drawn, so the student could not mark them.
            if (!lNote.Option(tNoteOption::opPickupRest))
                lChanges[rcInsert].push_back(lIndex);
        } else if (!lNote.IsTied() && !aVoice.GetNoteIsTied(lIndex + 1)) {
            if (!lIsRest(lIndex - 1) && !lIsRest(lIndex + 1))
                lChanges[rcRemove].push_back(lIndex);
            if (lNote.NoteValue() > aShortest && !lNote.IsTuplet())
                lChanges[rcDivide].push_back(lIndex);
        }
    }
    return lChanges;
}

/// A `aMaxChanges` of 0 takes as many as there is room for.
tChosenChanges ChooseChanges(tPossibleChanges aPossible, int aMaxChanges)
{
    tChosenChanges lChosen;
    while (!aPossible.empty() && (aMaxChanges == 0 || std::ssize(lChosen) != aMaxChanges)) {
        const auto& [lType, lIndexes] = *std::next(aPossible.begin(), Random(static_cast<int>(aPossible.size())));
        const int lIndex = RandomItem(lIndexes);
        lChosen[lIndex] = lType;
        for (auto& lOfType : aPossible)
            std::erase_if(lOfType.second, [=](int aOther) { return std::abs(aOther - lIndex) <= 1; });
        std::erase_if(aPossible, [](const auto& aOfType) { return aOfType.second.empty(); });
    }
    return lChosen;
}

/// Shortens the note to its last half, or the last third of a dotted one, and answers the part before that.
tNotePtr SplitOffFirstPart(tNote& aNote)
{
    const tNoteValue lHalf = Halved(aNote.NoteValue());
    tNotePtr lFirst = aNote.Copy();
    lFirst->SetRhythmProperties(aNote.NoteType() == tNoteType::ntDotted ? aNote.NoteValue() : lHalf,
                                tNoteType::ntNormal, false);
    lFirst->SetLastIn(tLastIn::liNone);
    aNote.SetRhythmProperties(lHalf, tNoteType::ntNormal, false);
    return lFirst;
}

void WriteChanged(const tVoiceStaff& aOriginal, const tChosenChanges& aChanges, tVoiceStaff& aChanged)
{
    aChanged.Clear();
    for (int lIndex = 0; const tNotePtr& lNote : aOriginal.Notes().DeepCopy()) {
        if (const auto lChange = aChanges.find(lIndex++); lChange != aChanges.end()) {
            lNote->SetIsARest(lChange->second == rcRemove);
            if (lChange->second == rcDivide)
                aChanged.AddNote(SplitOffFirstPart(*lNote));
            // A rest of a score has no pitch to sound on.
            if (lChange->second == rcInsert && !lNote->HasPitch())
                lNote->SetIsPercussive(true);
        }
        aChanged.AddNote(lNote);
    }
}

}  // namespace

void tVGRhythmCorrection::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    const tVoicePtr lChanged = aVoiceList.QuestionVoiceFirst();
    Assert(lChanged && lChanged.get() != &aQuestionVoice,
           "tVGRhythmCorrection.GenerateQuestion: no voice for the changes");
    tVGRhythm::GenerateQuestion(aQuestionVoice, aVoiceList);
    if (ExampleMode()) {
        aVoiceList.Staves().AddStave(tClefType::ctPercussionLine);
        lChanged->SetStaffDestStave(aVoiceList.Staves().Count() - 1);
    }
    MakeChanges(aQuestionVoice, *lChanged);
    if (RhythmSetup().ForcePercussive())
        lChanged->ConvertToPercussive();
}

tNoteValue tVGRhythmCorrection::ShortestDivision() const
{
    const auto lScore = ScoreLibGenerator().CurrentScore();
    return lScore ? lScore->GetVoiceList().GetShortestNoteValue(true) : ShortestNoteValue();
}

void tVGRhythmCorrection::MakeChanges(tVoiceStaff& aOriginal, tVoiceStaff& aChanged)
{
    tNoteValue lShortest = ShortestDivision();
    tPossibleChanges lPossible = CollectChanges(aOriginal, lShortest);
    while (lPossible.empty() && lShortest > tNoteValue::nv32nd) {
        lShortest = Halved(lShortest);
        lPossible = CollectChanges(aOriginal, lShortest);
    }
    if (lPossible.empty() && RhythmSetup().Ties()) {
        std::ranges::for_each(aOriginal.Notes(), &tNote::ClearAllTies);
        lPossible = CollectChanges(aOriginal, lShortest);
    }

    std::set<int>& lIndexes = fChangedIndexes.Of(*this);
    lIndexes.clear();
    if (lPossible.empty()) {
        return OSMessageDialog(tOSMessageType::omtAlert,
                               "tVGRhythmCorrection.MakeChanges: could not make changes with the chosen setup", {},
                               cButtonsOk, tDialogType::mtWarning);
    }
    const tChosenChanges lChosen = ChooseChanges(std::move(lPossible), RhythmSetup().MaxChanges());
    for (const auto& lChange : lChosen)
        lIndexes.insert(lChange.first);
    WriteChanged(aOriginal, lChosen, aChanged);
}
