#include "questions/generators/internal/rhythm_patterns.h"

#include "music/theory/time_signature.h"
#include "questions/setups/rhythm_generate_ex_setup.h"

#include <algorithm>

using enum tNoteType;
using enum tRestDefinition;

namespace {

constexpr auto cAllValues = tNoteValueSet::Range(tNoteValue::nv32nd, tNoteValue::nvWhole);

/// A note that may turn into a rest where the setup has selected that rest.
tSetupNote NoteOrRest(const tRhythmGenerateExSetup& aSetup, tNoteValue aValue, tNoteType aType = ntNormal)
{
    return {aValue, aType, aSetup.SelectedRestValues(aType).Contains(aValue) ? rdfMayBecomeRest : rdfRestNotAllow};
}

}  // namespace

tRhythmPattern::tRhythmPattern(std::vector<tSetupNote> aNotes) : fNotelist(std::move(aNotes))
{
    for (const tSetupNote& lNote : fNotelist)
        fLength += lNote.LengthTicks();
}

tRhythmPatternList::tRhythmPatternList(const tRhythmGenerateExSetup& aSetup, tTimeSignatureIndex aFirstMeter)
{
    AddSpecialPatterns(aSetup);
    if (const auto lHalfBar = tTimeSignatureList::GetHalfBarNoteValue(aFirstMeter))
        AddSyncopations(aSetup, *lHalfBar);
    for (const tNoteType lType : cEnumMembers<tNoteType>)
        IsTuplet(lType) ? AddTuplets(aSetup, lType) : AddSingleNotes(aSetup, lType);
    BuildGrid();
}

void tRhythmPatternList::Add(std::vector<tSetupNote> aNotes)
{
    for (const tSetupNote& lNote : aNotes) {
        fShortestNoteValue = std::min(fShortestNoteValue, lNote.Note);
        if (&lNote != &aNotes.front() && lNote.RestDefinition == rdfMayBecomeRest)
            fPossibleRestValues[lNote.NoteType].Include(lNote.Note);
    }
    fPatternList.emplace_back(std::move(aNotes));
}

void tRhythmPatternList::AddSpecialPatterns(const tRhythmGenerateExSetup& aSetup)
{
    for (int lID = 0; lID < cRhythmPatternCount; ++lID) {
        if (!aSetup.SelectedPattern(lID))
            continue;
        std::vector<tSetupNote> lNotes;
        for (const tNoteValue lValue : tRhythmGenerateExSetup::GetRhythmPattern(lID))
            lNotes.push_back(NoteOrRest(aSetup, lValue));
        Add(std::move(lNotes));
    }
}

/// Nothing shorter than a bar may cross its middle, so the notes that do come with their neighbours.
void tRhythmPatternList::AddSyncopations(const tRhythmGenerateExSetup& aSetup, tNoteValue aHalfBar)
{
    const tSetupNote lShort = NoteOrRest(aSetup, static_cast<tNoteValue>(Ord(aHalfBar) - 1));
    if (!aSetup.SelectedNoteValues(ntNormal).Contains(lShort.Note))
        return;
    if (aSetup.SelectedNoteValues(ntNormal).Contains(aHalfBar))
        Add({lShort, {aHalfBar}, lShort});
    if (aSetup.SelectedNoteValues(ntDotted).Contains(aHalfBar)) {
        Add({lShort, {aHalfBar, ntDotted}});
        Add({{aHalfBar, ntDotted}, lShort});
    }
}

void tRhythmPatternList::AddSingleNotes(const tRhythmGenerateExSetup& aSetup, tNoteType aType)
{
    for (const tNoteValue lValue : cAllValues) {
        if (aSetup.SelectedNoteValues(aType).Contains(lValue))
            Add({NoteOrRest(aSetup, lValue, aType)});
        else if ((aSetup.SelectedRestValues(aType) - fPossibleRestValues[aType]).Contains(lValue))
            Add({{lValue, aType, rdfDefinedAsRest}});
    }
}

void tRhythmPatternList::AddTuplets(const tRhythmGenerateExSetup& aSetup, tNoteType aType)
{
    for (const tNoteValue lValue : aSetup.SelectedNoteValues(aType) & cAllValues)
        Add(std::vector(NotesInTuplet(aType), NoteOrRest(aSetup, lValue, aType)));
}

/// The shortest length, the shortest that is no multiple of it, and the sums of the two below a half note.
void tRhythmPatternList::BuildGrid()
{
    std::vector<int> lLengths;
    std::ranges::transform(fPatternList, std::back_inserter(lLengths), &tRhythmPattern::LengthTicks);
    while (!lLengths.empty() && fGridLengths.size() < 2) {
        fGridLengths.push_back(std::ranges::min(lLengths));
        std::erase_if(lLengths, [this](int aLength) { return FitsGrid(aLength); });
    }
    if (fGridLengths.size() < 2)
        return;

    constexpr int cLimit = NoteTicks(tNoteValue::nvHalf);
    const int lFirst = fGridLengths[0];
    const int lSecond = fGridLengths[1];
    for (int lFirsts = lFirst; lFirsts < cLimit; lFirsts += lFirst) {
        for (int lSum = lFirsts + lSecond; lSum < cLimit; lSum += lSecond) {
            if (!FitsGrid(lSum))
                fGridLengths.push_back(lSum);
        }
    }
}

bool tRhythmPatternList::FitsGrid(int aTicks) const
{
    return aTicks >= 0 && std::ranges::any_of(fGridLengths, [=](int aLength) { return aTicks % aLength == 0; });
}
