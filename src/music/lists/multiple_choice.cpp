#include "music/lists/multiple_choice.h"

#include "foundation/prog_str.h"
#include "music/strings.h"
#include "music/voices/voice_staff.h"

#include <set>

using enum tToneDefinitionType;
using enum tQuestionRelation;

namespace {

constexpr int cLastGroup = Ord(tGroupId::giFour);
constexpr int cTriadSize = 3;

void AppendNotes(tMultipleChoiceElemList& aList, const tVoiceBase& aVoice, int aFirst, int aLast)
{
    const int lLast = aLast < 0 ? aVoice.Count() - 1 : aLast;
    for (int lIndex = std::max(aFirst, 0); lIndex <= lLast; ++lIndex)
        aList.Elements.push_back(aVoice[lIndex]->AsBasicNote());
}

tGroupId GroupAt(std::ptrdiff_t aIndex)
{
    return static_cast<tGroupId>(Clamp(static_cast<int>(aIndex), 0, cLastGroup));
}

}  // namespace

void tMultipleChoiceElemList::ConvertToVoice(tVoiceBase& aVoice) const
{
    const tUpdateScope lUpdate(aVoice);
    for (const tBasicNote& lElement : Elements) {
        const tNotePtr lNote = aVoice.AddBasicNote(lElement);
        if (lElement.ChordQuality != tChordQuality::cqNone)
            lNote->SetLastIn(tLastIn::liBar);
    }
}

void tMultipleChoiceOption::AddFromVoice(const tVoiceStaff& aVoice, int aFirst, int aLast)
{
    AppendNotes(*this, aVoice, aFirst, aLast);
    if (const tVoicePtr& lBackward = aVoice.BackwardVoice())
        AppendNotes(BackwardPlaying ? *BackwardPlaying : BackwardPlaying.emplace(), *lBackward, aFirst, aLast);
}

void tMultipleChoiceOption::Clear()
{
    Elements.clear();
    BackwardPlaying.reset();
}

tMultipleChoiceOption& tMultipleChoiceOptionList::Add(const QString& aTitle, int aOptionID)
{
    tMultipleChoiceOption& lOption = *fOptions.emplace_back(std::make_shared<tMultipleChoiceOption>());
    lOption.Title = aTitle;
    lOption.OptionID = aOptionID;
    return lOption;
}

tMultipleChoiceOptionList::tClearedItem tMultipleChoiceOptionList::GetClearedItem(int aIndex)
{
    if (aIndex >= Count())
        return {Add(), true};
    (*this)[aIndex]->Clear();
    return {*(*this)[aIndex], false};
}

int tMultipleChoiceOptionList::SizeOf(const tMultipleChoiceOption& aOption) const
{
    if (fGroupedType != tdtScale)
        return static_cast<int>(aOption.Elements.size());
    // The octave that closes a scale is not another of its tones.
    std::set<int> lPitchClasses;
    for (const tBasicNote& lElement : aOption.Elements)
        lPitchClasses.insert(PitchClass(lElement.Tone));
    return static_cast<int>(lPitchClasses.size());
}

void tMultipleChoiceOptionList::DetectGroups(tToneDefinitionType aType)
{
    fGroupedType = aType;
    fGroupSizes.clear();
    // Only the ids of intervals count semitones; a sung interval falls from id 19 on.
    if (aType == tdtInterval) {
        fLayout = tMultipleChoiceLayout::mlPiano;
        for (const tMultipleChoiceOptionPtr& lOption : fOptions)
            lOption->GroupId = GroupAt(lOption->OptionID / cSemitonesPerOctave);
        return;
    }

    std::set<int> lSizes;
    for (const tMultipleChoiceOptionPtr& lOption : fOptions)
        lSizes.insert(SizeOf(*lOption));
    fGroupSizes.assign(lSizes.begin(), lSizes.end());
    for (const tMultipleChoiceOptionPtr& lOption : fOptions)
        lOption->GroupId = GroupAt(std::ranges::find(fGroupSizes, SizeOf(*lOption)) - fGroupSizes.begin());
    fLayout = fGroupSizes.size() > 1 ? tMultipleChoiceLayout::mlGroups : tMultipleChoiceLayout::mlDefault;
}

QString tMultipleChoiceOptionList::GetGroupName(tGroupId aGroup) const
{
    if (fLayout == tMultipleChoiceLayout::mlPiano) {
        constexpr tEnumArray<tGroupId, int> cNames{
            {str::GroupSimpleIntervals, str::GroupCompoundIntervals, str::GroupTwoOctavesUp, str::GroupThreeOctavesUp}};
        return ProgStr(cNames[aGroup]);
    }
    if (Ord(aGroup) >= std::ssize(fGroupSizes))
        return {};

    const int lSize = fGroupSizes[static_cast<std::size_t>(aGroup)];
    const bool lHoldsLarger = Ord(aGroup) == cLastGroup && lSize != fGroupSizes.back();
    if (fGroupedType == tdtChordProgression)
        return ProgStr(lHoldsLarger ? str::GroupChordsOrMore : str::GroupChords, lSize);
    if (fGroupedType != tdtScale && lSize == cTriadSize)
        return ProgStr(str::GroupTriads);
    return ProgStr(lHoldsLarger ? str::GroupNotesOrMore : str::GroupNotes, lSize);
}

bool tMultipleChoiceOptionList::SetSelectedID(int aSelectedID)
{
    bool lChanged = false;
    for (const tMultipleChoiceOptionPtr& lOption : fOptions) {
        const tQuestionRelation lMark =
            aSelectedID >= 0 && lOption->OptionID == aSelectedID ? qrSelected : qrNotSelected;
        lChanged |= std::exchange(lOption->QuestionRelation, lMark) != lMark;
    }
    return lChanged;
}

void tMultipleChoiceOptionList::SetCorrectWrongID(int aCorrectID, int aWrongID)
{
    for (const tMultipleChoiceOptionPtr& lOption : fOptions) {
        if (lOption->OptionID == aCorrectID)
            lOption->QuestionRelation = qrCorrect;
        else
            lOption->QuestionRelation = lOption->OptionID == aWrongID ? qrWrong : qrNotSelected;
    }
}
