#include "questions/generators/question_list.h"

#include "foundation/random.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "music/lists/voice_list_question.h"
#include "questions/generators/internal/root_choice.h"
#include "questions/generators/internal/setup_check.h"
#include "questions/setups/chord_ex_setup.h"

using enum tChordVoicingFileV6;
using enum tPlayMethodFileV6;
using enum tToneDefinitionType;

namespace {

/// Leaves the question's own stave or grand staff; the others showed the previous answer.
void CleanStaves(tSystem& aStaves)
{
    if (aStaves.IsEmpty())
        return WarnInternal("tVGQuestionList.CleanStaves: Count:%d", aStaves.Count());
    const int lKeptCount = aStaves[0].IsPartOfGrandStaff() ? 2 : 1;
    while (aStaves.Count() > lKeptCount)
        aStaves.DeleteStave(aStaves.Count() - 1);
}

/// Moves a note by a semitone without moving it to another line or space.
void Alter(tNote& aNote, int aSemitones)
{
    const int lTone = aNote.Tone() + aSemitones;
    aNote.SetTone(lTone,
                  tSpelling::OnStep(lTone, tDiatonic::NoteToStep(aNote.NotationMidiTone())).WritableAccidental());
}

/// The nearest octave of the height at which all tones are MIDI tones.
int PlayableHeight(int aHeight, const tChordDefinitionBase& aTones)
{
    const tToneRange lExtent = aTones.GetHighestAndLowestTone();
    while (aHeight + lExtent.Hi > cHighestMidiTone)
        aHeight -= cSemitonesPerOctave;
    while (aHeight + lExtent.Lo <= 0)
        aHeight += cSemitonesPerOctave;
    return aHeight;
}

}  // namespace

void tVGQuestionList::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    tVGChordExSetup::SetExerciseSetup(aExSetup);
    fDefinedChords->UpdateFromToneDefinitionList(*ChordSetup().ToneDefinitionList(), ChordSetup().ChordVoicing());
}

void tVGQuestionList::Reset()
{
    tVGChordExSetup::Reset();
    fRuns = {};
    fDefinedChords->ClearEvaluationCount();
}

bool tVGQuestionList::CheckSetup() const
{
    return CheckQuestionListSetup(ChordSetup());
}

tChordRootOptions tVGQuestionList::RootRule() const
{
    using enum tChordRootOptions;
    if (Type() == tdtChordProgression || Type() == tdtScale)
        return crRootOfKey;
    const tChordRootOptions lRule = ChordSetup().ChordRootSelection();
    const bool lIsChord = Type() == tdtChord || Type() == tdtChordInversion;
    return lIsChord && lRule == crDiatonicInterval ? crDiatonic4Notes : lRule;
}

// The bag

int tVGQuestionList::CopiesOfEachQuestion() const
{
    if (Latest().ChordID >= 0 || ChordSetup().CheckedIDlist().IsEmpty())
        return 1;
    if (fLooseDistribution)
        return 2;
    // The first fill lasts for the whole lesson.
    const int lQuestionCount = ChordSetup().QuestionCount();
    Assert(lQuestionCount > 0, "tVGQuestionList.AddQuestionSelections: QuestionCount=0");
    return (lQuestionCount - 1) / (ChordSetup().CheckedIDlist().Count() * static_cast<int>(PlayTypes().size())) + 1;
}

void tVGQuestionList::AddQuestionSelections()
{
    const tChordExSetup& lSetup = ChordSetup();
    const int lCopies = CopiesOfEachQuestion();
    tQuestionItemList& lBag = Bag();
    for (const tPlayMethodFileV6 lPlayType : PlayTypes()) {
        for (const int lID : lSetup.CheckedIDlist())
            lBag.insert(lBag.end(), lCopies, {lID, lPlayType});
    }

    // Heard only on their way down, the melodic and the natural minor scale cannot be told apart.
    if (Type() == tdtScale && lSetup.DescendingMode() == tPlayCombinationFileV6::poForw
        && lSetup.CheckedID(cNaturalMinorScaleID))
        std::erase(lBag, tQuestionItem{cMelodicMinorScaleID, pcDescending});
}

tQuestionItem tVGQuestionList::DrawQuestion()
{
    tQuestionItemList& lBag = Bag();
    if (lBag.empty() || (fLooseDistribution && std::ssize(lBag) < ChordSetup().CheckedIDlist().Count()))
        AddQuestionSelections();
    if (lBag.empty()) {
        WarnInternal("GetNewQuestionChordID: fQuestionSelectionSet.Count=0");
        return {};
    }

    const auto lDrawn = lBag.begin() + Random(static_cast<int>(lBag.size()));
    const tQuestionItem lItem = *lDrawn;
    lBag.erase(lDrawn);
    Assert(lItem.ChordID >= 0, "_ERR_GetNewQuestionChordID: aQuestionChordID:%d out of range", lItem.ChordID);
    return lItem;
}

void tVGQuestionList::PutQuestionBackInSelectionSet()
{
    Bag().push_back({Latest().ChordID, Latest().PlayType});
}

// The question

void tVGQuestionList::GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList)
{
    CleanStaves(aVoiceList.Staves());
    ChooseKey(aVoiceList);
    Guarded("tVGQuestionList.GenerateQuestion", [&] { MakeQuestion(aQuestionVoice, aVoiceList); });
}

void tVGQuestionList::MakeQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tQuestionItem lDrawn = DrawQuestion();
    tQuestion& lQuestion = Latest();
    const bool lIsSameItem = std::exchange(lQuestion.ChordID, lDrawn.ChordID) == lDrawn.ChordID;
    lQuestion.PlayType = lDrawn.PlayType;
    const tDefinedTonesData* lItem = QuestionChord();
    if (!lItem || lItem->GetChordVariant(0).Tones.empty())
        throw eError(OSFormat("No tone definition found, id:%d", lDrawn.ChordID));
    aVoiceList.SetPlayChoice(lDrawn.PlayType);
    lQuestion.Variant = DrawVariant(*lItem);

    tKey& lKey = aVoiceList.Key();
    if (TonesAreChords()) {
        lKey.SetScale(lItem->GetChordVariant(0).DetectScale());
        if (ChordSetup().FixedRootTone())
            lKey.AdjustKeyToRoot(0);
    }

    const bool lIsDescending = lDrawn.PlayType == pcDescending;
    lQuestion.RootToneIndex = lItem->GetRootToneIndex(Type(), lQuestion.Variant, lIsDescending);
    lQuestion.RootOffset = GetChordRootOffset(*lItem, lIsDescending);

    std::vector<int> lHeights = MakePossibleRootToneList(*lItem, lKey);
    if (lHeights.empty())
        return;
    if (lIsSameItem && lHeights.size() > 1)
        std::erase(lHeights, lQuestion.NoteHeight);
    lQuestion.NoteHeight = RandomItem(lHeights);
    WriteQuestion(*lItem, aVoice, aVoiceList);
}

int tVGQuestionList::DrawVariant(const tDefinedTonesData& aItem) const
{
    switch (ChordSetup().ChordVoicing()) {
    case cvClosed: return Random(aItem.VariantCount());
    case cvOpen: return aItem.VariantCount() > 1 ? RandomBetween(1, aItem.VariantCount() - 1) : 0;
    default: return 0;
    }
}

int tVGQuestionList::GetChordRootOffset(const tDefinedTonesData& aChordDef, bool aDescending) const
{
    const std::vector<tBasicNote>& lTones = aChordDef.GetChordVariant(0).Tones;
    if (Type() == tdtChord || TonesAreChords() || (Type() == tdtScale && ChordSetup().GetIsKeyPossible()))
        return 0;
    if (Type() == tdtInterval && ChordSetup().ChordVoicing() != cvRoot)
        WarnInternal("tVGQuestionList.GetChordRootOffset: tdtInterval: ChordVoicing:%d <> cvRoot",
                     ChordSetup().ChordVoicing());
    return lTones.at(aChordDef.GetRootToneIndex(Type(), 0, aDescending)).Tone;
}

tPitchClassSet tVGQuestionList::AcceptedSteps(const tDefinedTonesData& aItem, const tKey& aKey)
{
    if (!ChordSetup().GetIsKeyPossible())
        return AcceptedStepsOnRoots(TakeRootSignatures(), Latest().RootOffset);

    const std::vector<tBasicNote>& lTones = aItem.GetChordVariant(0).Tones;
    const int lRootIndex = Latest().Variant == 0 ? Latest().RootToneIndex : 0;
    tRootedTones lRooted{.RootOffset = Latest().RootOffset};
    for (std::size_t lStep = 1; lStep < lTones.size(); ++lStep)
        lRooted.AboveRoot.push_back(lTones[(lRootIndex + lStep) % lTones.size()].Tone);

    auto [lSteps, lRule] = AcceptedStepsInKey(RootRule(), lRooted, aKey);
    if (lSteps.none()) {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         OSFormat("tVGQuestionList.MakePossibleRootToneList: Error: AcceptedSteps is empty\n"
                                  "Question:%s Key:%d IsKeyPossible:%d fChordRootSelection:%d lChordRootSelection:%d "
                                  "fDefinedChordRootOffset:%d Key.ScaleRootAbsoluteTone:%d Key.ScaleRootRelTone:%d",
                                  aItem.Name, aKey.Signature(), true, RootRule(), lRule, Latest().RootOffset,
                                  aKey.ScaleRootAbsoluteTone(), aKey.ScaleRootRelTone()));
        lSteps.set(0);
    }
    return lSteps;
}

std::vector<int> tVGQuestionList::MakePossibleRootToneList(const tDefinedTonesData& aItem, const tKey& aKey)
{
    const tChordDefinitionBase& lTones = aItem.GetChordVariant(Latest().Variant);
    const tToneRange lToneRange = ChordSetup().GetToneRange();
    const tHeightRange lRange = RootRange(lTones, lToneRange, Type() == tdtIntervalSing);
    std::vector<int> lHeights = PossibleHeights(lTones, lRange, AcceptedSteps(aItem, aKey));
    if (lHeights.empty()) {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         OSFormat("tVGQuestionList.MakePossibleRootToneList: Error: unable to choose a root tone with "
                                  "current limitations on tone range\n"
                                  "Question:%s Tonerange:%d-%d AdjustedToneRange:%d-%d Key:%d fChordRootSelection:%d",
                                  aItem.Name, lToneRange.Lo, lToneRange.Hi, lRange.Low, lRange.High, aKey.Signature(),
                                  RootRule()));
    }
    return lHeights;
}

void tVGQuestionList::WriteQuestion(const tDefinedTonesData& aItem, tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    tKey& lKey = aVoiceList.Key();
    tQuestion& lQuestion = Latest();
    if (TonesAreChords()) {
        lQuestion.NotationStepOffset = 0;
    } else if (lQuestion.RootToneIndex < 1) {
        lQuestion.NotationStepOffset = lKey.GetScaleDegree(lQuestion.NoteHeight);
    } else {
        const tBasicNote& lRoot = aItem.GetChordVariant(lQuestion.Variant).Tones.at(lQuestion.RootToneIndex);
        lQuestion.NotationStepOffset =
            lKey.GetScaleDegree(lQuestion.NoteHeight + lQuestion.RootOffset) - lRoot.GetDefinedStep();
    }
    lQuestion.IsReversed = !TonesAreChords() && ApplyPlayDirection(&aVoice, aVoiceList);
    GetChordTones(aVoice, aItem, lQuestion.Variant, lQuestion.NoteHeight, lQuestion.NotationStepOffset,
                  lQuestion.IsReversed);

    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowBarlines, Type() != tdtScale);
    aVoiceList.SetKeyScaleRootMidiTone(aVoice);
    if (!ChordSetup().GetQuestionRootIsStepI())
        return lKey.SetStepImiditone(cNoTone);
    const tNotePtr lRoot = aVoice.NoteAt(lQuestion.RootToneIndex);
    Assert(lRoot != nullptr, "tVGQuestionList.GenerateQuestion: RootToneIndex:%d QuestionVoice.Count:%d",
           lQuestion.RootToneIndex, aVoice.Count());
    lKey.SetStepImiditone(lRoot->Tone(), lRoot->AbsoluteAccidental());
}

bool tVGQuestionList::GetQuestionReversed(tVoiceListStaff& aVoiceList) const
{
    return ApplyPlayDirection(aVoiceList.QuestionVoiceSelected().get(), aVoiceList);
}

bool tVGQuestionList::ApplyPlayDirection(const tVoiceStaff* aVoice, tVoiceListStaff& aVoiceList) const
{
    const bool lIsReversed = aVoiceList.PlayType().PlayChoice == pcDescending && aVoice && !aVoice->StaffBlockChords();
    if (lIsReversed)
        aVoiceList.SetPlayChoice(pcAscending);
    aVoiceList.PlayType().AscOrder = ChordSetup().PlayMethodOption(lIsReversed ? pcDescending : pcAscending);
    return lIsReversed;
}

bool tVGQuestionList::GetQuestionIsDescending(const tVoiceStaff& aVoice)
{
    return aVoice.Count() > 1 && aVoice[1]->Tone() < aVoice[0]->Tone();
}

QString tVGQuestionList::GetQuestionName(const tVoiceStaff& aQuestionVoice, bool aAllowRootTone,
                                         bool aUseAccidentalSymbols) const
{
    return fDefinedChords->GetFullName({Latest().ChordID, Latest().Variant}, aQuestionVoice, aAllowRootTone,
                                       aUseAccidentalSymbols);
}

// Writing tones

void tVGQuestionList::GetChordTones(tVoiceStaff& aDestVoice, const tDefinedTonesData& aChordDef, int aChordVariant,
                                    int aNoteHeight, int aNotationStepOffset, bool aQuestionReversed) const
{
    Guarded("tExcQuestionList.GetChordTones", [&] {
        const bool lIsMelodicMinor = Type() == tdtScale && aChordDef.ChordID == cMelodicMinorScaleID;
        const tDefinedTonesData& lItem =
            lIsMelodicMinor && aQuestionReversed ? *fDefinedChords->GetItemByID(cNaturalMinorScaleID) : aChordDef;
        std::vector<tBasicNote> lTones = lItem.GetChordVariant(aChordVariant).Tones;
        if (aQuestionReversed)
            std::ranges::reverse(lTones);

        const tUpdateScope lUpdate(aDestVoice);
        aDestVoice.Clear();
        for (const tBasicNote& lTone : lTones) {
            auto lNote = std::make_shared<tNote>();
            lNote->SetTone(aNoteHeight + lTone.Tone);
            lNote->SetDefinedStep(lTone.GetDefinedStep());
            lNote->SetScaleDegree(FloorMod(lTone.GetDefinedStep() + aNotationStepOffset, cStepsPerOctave));
            aDestVoice.Key().CalculateAccidental(*lNote);
            if (TonesAreChords()) {
                lNote->SetOption(tNoteOption::opVisible, false);
                lNote->SetChordQuality(lTone.ChordQuality);
                lNote->SetLastIn(tLastIn::liBar);
            }
            aDestVoice.AddNote(std::move(lNote));
        }

        if (lIsMelodicMinor) {
            const auto lBackward = std::make_shared<tVoiceStaff>(tVoiceRole::vrNone, "BackwardVoice");
            lBackward->SetKey(aDestVoice.SharedKey());
            lBackward->ShareTimeSignature(aDestVoice.SharedTimeSignature());
            GetMelodicMinorBackwards(aDestVoice, *lBackward, aQuestionReversed);
            aDestVoice.SetBackwardVoice(lBackward);
        }
    });
}

void tVGQuestionList::GetMelodicMinorBackwards(const tVoiceStaff& aForwardVoice, tVoiceStaff& aBackwardVoice,
                                               bool aQuestionReversed)
{
    // Where the sixth and the seventh degree stand among the notes.
    constexpr std::array cWhenRising{5, 6};
    constexpr std::array cWhenFalling{2, 1};

    const tUpdateScope lUpdate(aBackwardVoice);
    aBackwardVoice.Assign(aForwardVoice);
    if (aBackwardVoice.Count() < cStepsPerOctave)
        return;
    for (const int lIndex : aQuestionReversed ? cWhenFalling : cWhenRising)
        Alter(*aBackwardVoice[lIndex], aQuestionReversed ? 1 : -1);
}

// Answer buttons

void tVGQuestionList::UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aRebuild) const
{
    Guarded("tVGQuestionList.UpdateMultipleChoice", [&] {
        tMultipleChoiceOptionList* lOptions = aVoiceList.MultipleChoice();
        Assert(lOptions != nullptr, "tVGQuestionList.UpdateMultipleChoice: MultipleChoice not assigned");
        if (aRebuild)
            lOptions->Clear();

        for (int lIndex = 0; const int lID : ChordSetup().CheckedIDlist()) {
            const tDefinedTonesData* lItem = fDefinedChords->GetItemByID(lID);
            if (!lItem) {
                OSShowMessageStr(tOSMessageType::omtAlert,
                                 OSFormat("tVGQuestionList.UpdateMultipleChoiceOption: An item was included in this "
                                          "exercise, but no tone definition found, id:%d",
                                          lID));
                continue;
            }
            tMultipleChoiceOption& lOption = lOptions->GetClearedItem(lIndex++).Option;
            lOption.Title = lItem->NamePlainText();
            lOption.OptionID = lID;
            Guarded("tExcMultipleChoice.AddMultipleChoiceContent",
                    [&] { AddMultipleChoiceContent(lOption, *lItem, aVoiceList); });
        }
        if (aRebuild)
            lOptions->DetectGroups(Type());
    });
}

int tVGQuestionList::OptionVariant(const tDefinedTonesData& aItem) const
{
    const tChordVoicingFileV6 lVoicing = ChordSetup().ChordVoicing();
    if (TonesAreChords() || !QuestionChord() || (lVoicing != cvClosed && lVoicing != cvOpen))
        return 0;
    if (Latest().Variant < aItem.VariantCount())
        return Latest().Variant;
    return lVoicing == cvOpen && aItem.VariantCount() > 1 ? 1 : 0;
}

void tVGQuestionList::AddMultipleChoiceContent(tMultipleChoiceOption& aOption, const tDefinedTonesData& aItem,
                                               const tVoiceListStaff& aVoiceList) const
{
    const int lVariant = OptionVariant(aItem);
    const tChordDefinitionBase& lTones = aItem.GetChordVariant(lVariant);
    int lHeight = Latest().NoteHeight;
    int lStepOffset = Latest().NotationStepOffset;
    if (const tDefinedTonesData* lAsked = QuestionChord(); lAsked && !TonesAreChords()) {
        // The option begins on the tone with which the question began.
        const int lFirst = Type() == tdtInterval && Latest().PlayType == pcDescending ? 1 : 0;
        const int lAskedVariant = Latest().Variant < lAsked->VariantCount() ? Latest().Variant : 0;
        const tBasicNote& lAskedTone = lAsked->GetChordVariant(lAskedVariant).Tones.at(lFirst);
        lHeight += lAskedTone.Tone - lTones.Tones.at(lFirst).Tone;
        lStepOffset += lAskedTone.GetDefinedStep() - lTones.Tones.at(lFirst).GetDefinedStep();
    }

    tVoiceStandAlone lVoice;
    lVoice.SetAutoCalculateEnabled(false);
    lVoice.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    lVoice.SetKey(aVoiceList.SharedKey());
    GetChordTones(lVoice, aItem, lVariant, PlayableHeight(lHeight, lTones), lStepOffset, Latest().IsReversed);
    aOption.AddFromVoice(lVoice);
}
