#include "questions/generators/interval_comparison.h"

#include "foundation/random.h"
#include "library/tones/tone_definition_list.h"
#include "music/lists/voice_list_question.h"
#include "questions/generators/internal/setup_check.h"
#include "questions/setups/chord_ex_setup.h"

#include <algorithm>
#include <limits>

using enum tCommonToneOptionsFileV6;

namespace {

constexpr int cLowestPianoTone = 21;
constexpr int cHighestPianoTone = 108;
constexpr int cQuestionNoteCount = 4;
/// A narrow range may have no other place for the pair than the previous one.
constexpr int cMostPlacementDraws = 20;

int SizeOf(const tChordDefinitionStatic& aInterval)
{
    return aInterval.Tones[1].Tone - aInterval.Tones[0].Tone;
}

/// Moves the whole range by octaves when the interval would leave the piano at one of its ends.
int OctaveCorrection(int aSize, tToneRange aRange)
{
    const auto lOctavesBeyond = [](int aExcess) { return (aExcess / cSemitonesPerOctave + 1) * cSemitonesPerOctave; };
    if (aRange.Lo < cLowestPianoTone)
        return lOctavesBeyond(cLowestPianoTone - aRange.Lo);
    return aRange.Hi + aSize > cHighestPianoTone ? -lOctavesBeyond(aRange.Hi + aSize - cHighestPianoTone) : 0;
}

/// The fewest octaves, in semitones, that bring the tones onto the piano.
int ShiftOntoPiano(int aLowest, int aHighest)
{
    if (aLowest < cLowestPianoTone)
        return -FloorDiv(aLowest - cLowestPianoTone, cSemitonesPerOctave) * cSemitonesPerOctave;
    return std::min(FloorDiv(cHighestPianoTone - aHighest, cSemitonesPerOctave), 0) * cSemitonesPerOctave;
}

/// Any tone from the range's bottom to its top.
int DrawTone(tToneRange aRange)
{
    return aRange.Lo + Random(aRange.Hi - aRange.Lo + 1);
}

/// Where a lower tone may be drawn so that the tones up to aAbove semitones over it and down to aBelow under it stay
/// within the range. Where they cannot, they cover the whole range and reach past it as little as they can, at
/// either end.
tToneRange LowerTonesOf(tToneRange aRange, int aAbove, int aBelow = 0)
{
    const auto [lLowest, lHighest] = std::minmax({aRange.Lo + aBelow, aRange.Hi - aAbove});
    return {lLowest, lHighest};
}

/// An interval at its lower tone. Its anchor is the tone whose name the key gives, the lower one or the upper one
/// that both intervals share; the other tone's letter follows from the interval.
struct tPlacedInterval {
    const tChordDefinitionStatic* Interval;
    int Height;
    bool SpellFromTop;

    const tBasicNote& Anchor() const { return Interval->Tones[SpellFromTop ? 1 : 0]; }
    int AnchorTone() const { return Height + Anchor().Tone; }
    /// The degree in the key of one of its tones, with the anchor on aAnchorDegree.
    int DegreeOf(const tBasicNote& aTone, int aAnchorDegree) const
    {
        return FloorMod(aTone.GetDefinedStep() - Anchor().GetDefinedStep() + aAnchorDegree, cStepsPerOctave);
    }
    std::vector<tSpelling> NamesOf(const tKey& aKey, int aAnchorDegree) const
    {
        std::vector<tSpelling> lNames;
        for (const tBasicNote& lTone : Interval->UsedTones())
            lNames.push_back(
                tSpelling::OnStep(Height + lTone.Tone, aKey.ScaleRoot().Step() + DegreeOf(lTone, aAnchorDegree)));
        return lNames;
    }
};

/// The key's name for the anchor, which interval identification gives it too, and the other name of a black key.
std::vector<int> AnchorDegrees(const tKey& aKey, int aTone)
{
    const int lKeyDegree = aKey.GetScaleDegree(aTone);
    if (tDiatonic::IsDiatonicMidiTone(aTone))
        return {lKeyDegree};
    const bool lIsSharp = tSpelling::OnStep(aTone, aKey.ScaleRoot().Step() + lKeyDegree).Sharps() > 0;
    return {lKeyDegree, FloorMod(lKeyDegree + (lIsSharp ? 1 : -1), cStepsPerOctave)};
}

/// The anchors' names that write the two intervals with the fewest signs, and then with the fewest pitches named two
/// ways: G flat to F rather than F sharp to E sharp, and E flat to B flat beside G flat to B flat rather than beside F
/// sharp to A sharp. An anchor that both share gets one name; ties keep the key's names.
std::array<int, 2> AnchorDegrees(const tKey& aKey, const std::array<tPlacedInterval, 2>& aPair)
{
    const bool lSharedAnchor = aPair[0].AnchorTone() == aPair[1].AnchorTone();
    const tSpelling lKeyTonic(aKey.Signature());
    std::array<int, 2> lBest{};
    std::pair lFewest{std::numeric_limits<int>::max(), 0};
    for (const int lFirst : AnchorDegrees(aKey, aPair[0].AnchorTone())) {
        for (const int lSecond : lSharedAnchor ? std::vector{lFirst} : AnchorDegrees(aKey, aPair[1].AnchorTone())) {
            const std::vector<tSpelling> lNamesA = aPair[0].NamesOf(aKey, lFirst);
            const std::vector<tSpelling> lNamesB = aPair[1].NamesOf(aKey, lSecond);
            std::pair lCount{0, 0};
            for (const std::vector<tSpelling>* lNames : {&lNamesA, &lNamesB}) {
                for (const tSpelling lName : *lNames)
                    lCount.first += std::abs((lName - lKeyTonic).Sharps());
            }
            for (const tSpelling lA : lNamesA)
                lCount.second += static_cast<int>(std::ranges::count_if(
                    lNamesB, [&](tSpelling aB) { return aB.PitchClass() == lA.PitchClass() && aB != lA; }));
            if (lCount < lFewest) {
                lFewest = lCount;
                lBest = {lFirst, lSecond};
            }
        }
    }
    return lBest;
}

void WriteInterval(tVoiceStaff& aVoice, const tPlacedInterval& aPlaced, int aAnchorDegree)
{
    for (const tBasicNote& lTone : aPlaced.Interval->UsedTones()) {
        const auto lNote = std::make_shared<tNote>();
        lNote->SetTone(aPlaced.Height + lTone.Tone);
        lNote->SetDefinedStep(lTone.GetDefinedStep());
        lNote->SetScaleDegree(aPlaced.DegreeOf(lTone, aAnchorDegree));
        if (&lTone == &aPlaced.Interval->Tones[0])
            lNote->SetNoteLabel(aPlaced.Interval->Name, tLabelStyle::lsNormal, true, tLabelAlignment::taRightJustify);
        aVoice.AddNote(lNote);
    }
}

void WriteIntervals(tVoiceStaff& aVoice, const tKey& aKey, const std::array<tPlacedInterval, 2>& aPair)
{
    const std::array<int, 2> lDegrees = AnchorDegrees(aKey, aPair);
    WriteInterval(aVoice, aPair[0], lDegrees[0]);
    WriteInterval(aVoice, aPair[1], lDegrees[1]);
}

void EndBar(tNote& aNote)
{
    aNote.SetLastInBlockChord(true);
    aNote.SetLastIn(tLastIn::liBar);
}

}  // namespace

void tVGIntervalComparison::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    tVGChordExSetup::SetExerciseSetup(aExSetup);
    const auto lDefinitions = ChordSetup().ToneDefinitionList();
    fDefinedChords.clear();
    for (const int lID : ChordSetup().CheckedIDlist()) {
        tChordDefinitionStatic& lInterval = fDefinedChords.emplace_back(lDefinitions->GetDefinedByIDStatic(lID));
        for (tBasicNote& lTone : std::span(lInterval.Tones).first(lInterval.TonesCount))
            lTone = lTone.MovedByOctaves(-cMiddleC / cSemitonesPerOctave);
    }
}

bool tVGIntervalComparison::CheckSetup() const
{
    return CheckComparisonSetup(ChordSetup());
}

tChordDefinitionStatic tVGIntervalComparison::DefinedChord(int aIndex) const
{
    return aIndex >= 0 && aIndex < std::ssize(fDefinedChords) ? fDefinedChords[aIndex] : tChordDefinitionStatic();
}

void tVGIntervalComparison::ChoosePair()
{
    const int lCount = static_cast<int>(fDefinedChords.size());
    int lFirst = Random(lCount);
    if (lFirst == Run().ChordIndexes[0] && lCount > 2)
        lFirst = Random(lCount);
    const int lAmongOthers = Random(lCount - 1);
    Run().ChordIndexes = {lFirst, lAmongOthers < lFirst ? lAmongOthers : lAmongOthers + 1};
}

tVGIntervalComparison::tPlacement tVGIntervalComparison::PlaceOnCommonTone(tPair aSizes,
                                                                           tPlayMethodFileV6 aPlayType) const
{
    const tCommonToneOptionsFileV6 lType = ChordSetup().CommonToneType();
    const int lNearby = lType == ctolNearbyTones ? ChordSetup().CommonToneSemitones() : 0;
    const tToneRange lRange = LowerTonesOf(ChordSetup().GetToneRange(), std::ranges::max(aSizes) + lNearby, lNearby);
    const auto [lDown, lUp] = std::minmax({OctaveCorrection(aSizes[0], lRange), OctaveCorrection(aSizes[1], lRange)});
    const int lCorrection = lDown < 0 ? lDown : lUp;
    int lTone = DrawTone(lRange) + lCorrection;
    if (lTone == Run().LastNoteHeights[0])
        lTone = DrawTone(lRange) + lCorrection;

    const bool lSharesFirstTone = lType != ctolFirstLastTone || Random(2) == 1;
    const bool lSharesUpperTone = lSharesFirstTone == (aPlayType == tPlayMethodFileV6::pcDescending);
    tPair lTones{lTone, lTone};
    if (lSharesUpperTone)
        lTones[aSizes[0] < aSizes[1] ? 0 : 1] += std::abs(aSizes[0] - aSizes[1]);
    if (lType == ctolNearbyTones) {
        const int lDistance = Random(ChordSetup().CommonToneSemitones()) + 1;
        lTones[1] += Random(2) == 1 ? lDistance : -lDistance;
    }

    const int lShift = ShiftOntoPiano(std::ranges::min(lTones), std::max(lTones[0] + aSizes[0], lTones[1] + aSizes[1]));
    return {{lTones[0] + lShift, lTones[1] + lShift}, lSharesUpperTone && lType != ctolNearbyTones};
}

tVGIntervalComparison::tPlacement tVGIntervalComparison::PlaceFreely(tPair aSizes) const
{
    const auto lPlace = [&](int aSize) {
        const tToneRange lRange = LowerTonesOf(ChordSetup().GetToneRange(), aSize);
        const int lTone = DrawTone(lRange) + OctaveCorrection(aSize, lRange);
        return lTone + ShiftOntoPiano(lTone, lTone + aSize);
    };
    tPair lTones = Run().LastNoteHeights;
    for (int lDraw = 0; lDraw < cMostPlacementDraws && lTones == Run().LastNoteHeights; ++lDraw)
        lTones = {lPlace(aSizes[0]), lPlace(aSizes[1])};
    return {lTones};
}

void tVGIntervalComparison::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    ChoosePair();
    const tChordDefinitionStatic lFirst = QuestionChord1();
    const tChordDefinitionStatic lSecond = QuestionChord2();
    const tPair lSizes{SizeOf(lFirst), SizeOf(lSecond)};
    const tPlayMethodFileV6 lPlayType = GetRandomPlayType();
    aVoiceList.SetPlayChoice(lPlayType);

    const bool lHasCommonTone = ChordSetup().Option(tChordExSetupOption::olCommonTone);
    const auto [lTones, lSharesUpperTone] = lHasCommonTone ? PlaceOnCommonTone(lSizes, lPlayType) : PlaceFreely(lSizes);
    Run().LastNoteHeights = lTones;

    aQuestionVoice.Clear();
    WriteIntervals(aQuestionVoice, aVoiceList.Key(),
                   {{{&lFirst, lTones[0], lSharesUpperTone}, {&lSecond, lTones[1], lSharesUpperTone}}});
    aVoiceList.Key().CalculateAccidentals(aQuestionVoice.Notes());
    // Each bar is respelled by itself, so intervals whose common tone must look alike are parted only afterwards.
    if (!lSharesUpperTone)
        EndBar(*aQuestionVoice[1]);
    aVoiceList.Key().SimplifyAccidentals(aQuestionVoice.Notes());
    EndBar(*aQuestionVoice[1]);
    EndBar(*aQuestionVoice[3]);
    Run().LargestInterval = lSizes[1] < lSizes[0] ? tOptionIndex::biButtonA : tOptionIndex::biButtonB;
}

void tVGIntervalComparison::UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aShowIntervalNames) const
{
    tMultipleChoiceOptionList* lOptions = aVoiceList.MultipleChoice();
    Assert(lOptions != nullptr, "tVGIntervalComparison.UpdateMultipleChoice: MultipleChoice not assigned");
    if (lOptions->Count() < 2) {
        lOptions->Clear();
        lOptions->SetLayout(tMultipleChoiceLayout::mlDefault);
    }
    const tVoicePtr lVoice = aVoiceList.QuestionVoiceSelected();
    const int lNoteCount = lVoice ? lVoice->Count() : 0;
    if (lNoteCount != 0 && lNoteCount != cQuestionNoteCount)
        WarnInternal("tVGIntervalComparison.UpdateMultipleChoice: Count:%d Expected 0 or 4 tones", lNoteCount);

    for (const int lIndex : {0, 1}) {
        tMultipleChoiceOption& lOption = lOptions->GetClearedItem(lIndex).Option;
        lOption.OptionID = lIndex;
        if (aShowIntervalNames) {
            lOption.Title = DefinedChord(Run().ChordIndexes[lIndex]).Name;
        } else {
            lOption.Title = QChar('A' + lIndex);
            lOption.KeyboardShortcut.SetValues(0, 'a' + lIndex, 0);
        }
        if (lNoteCount == cQuestionNoteCount)
            lOption.AddFromVoice(*lVoice, 2 * lIndex, 2 * lIndex + 1);
    }
}
