#include "engine/exercises/tones/exc_question_list.h"

#include "answers/managers/mngr_edit_voice.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/tones_naming.h"
#include "music/voices/voice_edit.h"
#include "questions/evaluators/identification.h"
#include "questions/generators/question_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "sound/midi/midi_player.h"

namespace {

/// The id of the melodic minor scale in the built-in scale list.
constexpr int cMelodicMinorScaleID = 8;
/// The tones around the first entered one that are spelled as intervals from it.
constexpr int cSpelledSemitones = 11;

template <class T>
tExcDefine IdentificationDefine(tExerciseID aExerciseID)
{
    return tExcDefine::Create<tVGQuestionList, T, tExcNonRealTimeFlow>(aExerciseID);
}

}  // namespace

// tExcQuestionList

tExcQuestionList::tExcQuestionList(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : tExcTonesId(aHost, aDefinition, aProperties | tExerciseProperties{epUsesDefinedChords})
{
    fWantedManager = tManagerID::mIdUntimedCursor;
    fVGQuestionList = dynamic_cast<tVGQuestionList*>(&QuestionGenerator());
    if (!fVGQuestionList)
        FailAssertion("tExcQuestionList.Create: QuestionGenerator wrong type");
    fAEQuestionList = dynamic_cast<tAEQuestionList*>(AnswerEvaluator());
    if (!AnswerEvaluator())
        WarnInternal("tExcQuestionList.Create: AnswerEvaluator not assigned");
    else if (!fAEQuestionList)
        WarnInternal("tExcQuestionList.Create: AnswerEvaluator wrong type");
    else
        fAEQuestionList->SetDefinedChords(fVGQuestionList->DefinedChords());
}

tChordExSetup* tExcQuestionList::ExerciseSetupChord() const
{
    return dynamic_cast<tChordExSetup*>(ExerciseSetup().get());
}

void tExcQuestionList::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowKeySignatures, true);
    // The list's meter times the count-in; its signature would stand, as common time, before intervals, chords and
    // scales, and over the accidental of a scale's first tone
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowTimeSignatures, false);
    if (OSIsSmallScreen())
        aVoiceList.SheetParams().SetSystemMarginsScaled({-1, 80, -1, 40});
    aVoiceList.Staves().ResetToClef(StaffClefSetting());
    const tVoiceEditPtr lAnswer =
        aVoiceList.Count() > 0 ? std::dynamic_pointer_cast<tVoiceEdit>(aVoiceList[0]) : nullptr;
    CreateAddQuestionVoice(aVoiceList, lAnswer);
}

QString tExcQuestionList::GetQuestionName(bool aAllowRootTone, bool aUseAccidentalSymbols) const
{
    const tVoicePtr lQuestion = TheQuestionVoice();
    return lQuestion ? fVGQuestionList->GetQuestionName(*lQuestion, aAllowRootTone, aUseAccidentalSymbols) : QString();
}

QString tExcQuestionList::GetUseranswerName(bool aCorrectAnswer, bool aAllowRootTone, bool aUseAccidentalSymbols) const
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (!lAnswer || !fAEQuestionList)
        return {};
    if (aCorrectAnswer)
        WarnInternal("tExcQuestionList.GetUseranswerName: aCorrectAnswer:true");
    QString lName;
    Guarded("tExcQuestionList.GetUseranswerName",
            [&] { lName = fAEQuestionList->GetUseranswerName(*lAnswer, aAllowRootTone, aUseAccidentalSymbols); });
    return lName;
}

QString tExcQuestionList::GetSelectedToneNameList(bool aFormatted) const
{
    QString lText = tExcTonesId::GetSelectedToneNameList(aFormatted);
    bool lFormatted = aFormatted;
    if (fUserAnswerChordID >= 0 && ExerciseID() != tExerciseID::excChordProg
        && ExerciseID() != tExerciseID::excIntvalSing) {
        if (const tDefinedTonesData* lItem = fVGQuestionList->DefinedChords()->GetItemByID(fUserAnswerChordID))
            lText += QStringLiteral("  =  ") + lItem->NamePlainText();
        if (fStats.QuestionsAsked() == 1 && !Answered()) {
            lText += QStringLiteral("\r\n") + ProgStr(str::CheckWhenComplete);
            lFormatted = false;
        }
    }
    return lFormatted ? ProgStr(str::YouHaveEntered, lText) : lText;
}

void tExcQuestionList::IdentifyTonesInEditVoice(int& aAnswerID, int& aAnswerVariant) const
{
    aAnswerID = -1;
    aAnswerVariant = 0;
    const tVoiceEditPtr lAnswer = AnswerVoice();
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (!lAnswer || !lSetup)
        return;
    const tToneDefinitionID lMatch = fVGQuestionList->DefinedChords()->GetMatchIdOfVoice(
        *lAnswer, fVGQuestionList->QuestionReversed(), &lSetup->CheckedIDlist());
    aAnswerID = lMatch.ChordID;
    aAnswerVariant = lMatch.VariantIndex;
}

void tExcQuestionList::DoEditVoiceChanged()
{
    IdentifyTonesInEditVoice(fUserAnswerChordID, fUserAnswerVariant);
    tExcTonesId::DoEditVoiceChanged();
    if (fUseAdaptiveAccidentals)
        UpdateCustomAccidentals();
}

void tExcQuestionList::SetLimitedVoice()
{
    if (!fVoiceList)
        return;
    if (Answered())
        fVoiceList->SetLimitedVoice(fHasResultVoice ? ResultVoice() : nullptr);
    else
        fVoiceList->SetLimitedVoice(AnswerVoice());
}

void tExcQuestionList::UpdateCustomAccidentals()
{
    Guarded("tExcQuestionList.UpdateCustomAccidentals", [&] {
        CheckEditVoiceIndex("tExcQuestionList.UpdateCustomAccidentals");
        const tVoiceEditPtr lAnswer = AnswerVoice();
        if (!lAnswer || !fVoiceList)
            return;
        tKey& lKey = fVoiceList->Key();
        const tToneNamingFileV6 lNaming = gTonesNaming.CurrentToneNaming();
        const bool lSpells = lNaming == tToneNamingFileV6::tnStandard || lNaming == tToneNamingFileV6::tnFixedDo
                             || ExerciseID() == tExerciseID::excIntvalId;
        if (lAnswer->Count() != 1 || !lSpells) {
            lKey.SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamAllFlat);
            return;
        }
        lKey.SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamCustom);
        const tNote& lFirst = *(*lAnswer)[0];
        if (!lFirst.HasPitch() || lFirst.Tone() > cHighestMidiTone)
            FailAssertion("_ERR_tExcQuestionList.UpdateCustomAccidentals: EditVoice[0] is insane");
        lKey.ResetCustomAccidentals(tPreferedAccidentalMethod::pamAllFlat, lFirst.Tone());
        int lTone = lFirst.Tone();
        if (lTone <= cSemitonesPerOctave)
            lTone += cSemitonesPerOctave;
        else if (lTone > 110)
            lTone -= cSemitonesPerOctave;
        lKey.SetCustomAccidentalAbsolute(lTone, lFirst.AbsoluteAccidental());
        const tDefinedTonesDataList& lDefined = *fVGQuestionList->DefinedChords();
        for (int lSemitones = 1; lSemitones <= cSpelledSemitones && lSemitones < lDefined.Count(); ++lSemitones) {
            const tChordDefinitionBase& lVariant = lDefined.GetItemByIndex(lSemitones).GetChordVariant(0);
            if (lVariant.TonesCount() < 2)
                continue;
            const int lSteps = lVariant.Tones[1].GetDefinedStep();
            for (const int lDirection : {1, -1}) {
                tNote lScratch(lTone + lDirection * lSemitones);
                lScratch.SetScaleDegree(lFirst.ScaleDegree() + lDirection * lSteps);
                lKey.CalculateAccidental(lScratch);
                lKey.SetCustomAccidentalAbsolute(lScratch.Tone(), lScratch.AbsoluteAccidental());
            }
        }
    });
}

void tExcQuestionList::NewQuestion()
{
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (lSetup && !lSetup->CheckedIDlist().IsEmpty())
        tExcTonesId::NewQuestion();
}

void tExcQuestionList::MakeQuestion()
{
    fUserAnswerChordID = -1;
    tExcTonesId::MakeQuestion();
    if (fUseAdaptiveAccidentals && fControlSettings.Checked(lsShowFirstTone))
        UpdateCustomAccidentals();
    CheckEditVoiceIndex("tExcQuestionList.MakeQuestion");
    // A question played downwards is entered and shown downwards.
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->SetSortDescending(fVGQuestionList->QuestionReversed());
}

void tExcQuestionList::EvaluateAnswer()
{
    if (fAEQuestionList) {
        fAEQuestionList->SetAnyOctave(true);
        fAEQuestionList->SetQuestionChordID(fVGQuestionList->QuestionChordID());
        fAEQuestionList->SetQuestionChordVariant(fVGQuestionList->QuestionChordVariant());
        fAEQuestionList->SetQuestionReversed(fVGQuestionList->QuestionReversed());
    }
    tExcTonesId::EvaluateAnswer();
    // An answer that was judged already is not counted again.
    if (!fJustEvaluated)
        return;
    tDefinedTonesData* lChord = fVGQuestionList->QuestionChord();
    if (!lChord) {
        WarnInternal("tExcQuestionList.EvaluateAnswer: QuestionChord not assigned");
        return;
    }
    ++lChord->QuestionCount;
    if (fCorrectAnswer)
        ++lChord->TrueCount;
    if (fAdaptiveQuestions && !fCorrectAnswer)
        fVGQuestionList->PutQuestionBackInSelectionSet();
    if (fAEQuestionList) {
        fUserAnswerChordID = fAEQuestionList->AnswerID();
        fUserAnswerVariant = fAEQuestionList->AnswerVariant();
    }
}

void tExcQuestionList::UpdateExerciseFromExSetup()
{
    tExcTonesId::UpdateExerciseFromExSetup();
    Guarded("tExcQuestionList.UpdateExerciseFromExSetup", [&] {
        fVGQuestionList->SetLooseDistribution(IsCustomizedExercise());
        if (!fVoiceList) {
            WarnInternal("tExcQuestionList.UpdateExerciseFromExSetup: VoiceList not assigned");
            return;
        }
        if (const tChordExSetup* lSetup = ExerciseSetupChord()) {
            tPlayType& lPlayType = fVoiceList->PlayType();
            lPlayType.AscOrder = lSetup->PlayMethodOption(tPlayMethodFileV6::pcAscending);
            lPlayType.DescOrder = lSetup->PlayMethodOption(tPlayMethodFileV6::pcDescending);
            lPlayType.RandomFirstIsRoot = lSetup->Option(tChordExSetupOption::olRandomFirstIsRoot);
        }
    });
}

void tExcQuestionList::UpdateGUIfromExSetup()
{
    tExcTonesId::UpdateGUIfromExSetup();
    if (tMngrEditVoice* lManager = EditManager())
        lManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
    else
        WarnInternal("tExcQuestionList.UpdateGUIfromExSetup: InstrumentManager not assigned");
}

void tExcQuestionList::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    Guarded("tExcQuestionList.MakeExample", [&] {
        tExcTonesId::MakeExample(aVoiceList, aSelectedIndex);
        const tChordExSetup* lSetup = ExerciseSetupChord();
        if (!lSetup)
            return;
        const tToneDefinitionType lType = fVGQuestionList->DefinedChords()->ToneDefinitionType();
        const bool lScale = lType == tToneDefinitionType::tdtScale;
        aVoiceList.Staves().AddStave(tClefType::ctG);
        aVoiceList.Key().SetSignature(0);
        aVoiceList.Key().SetScale(tScaleMode::roMajor);
        aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        tSheetParams& lSheet = aVoiceList.SheetParams();
        lSheet.SetOption(tSheetParamsOption::soShowBarlines, false);
        lSheet.SetOption(tSheetParamsOption::soHorizontalNotation, lScale);
        aVoiceList.SetSwingOptions(false, false);

        const tVoiceEditPtr lAnswer = aVoiceList.AnswerVoiceFirst();
        const tVoicePtr lQuestion = CreateAddQuestionVoice(aVoiceList, lAnswer);
        lQuestion->BeginUpdate();
        lQuestion->SetVoiceName(QStringLiteral("QuestionVoice tExcQuestionList.MakeExample"));
        lQuestion->SetStaffDestStave(0);
        lQuestion->SetStaffBlockChords(!lScale);
        lQuestion->SetStaffToneSteps(lScale);
        lQuestion->SetVisible(true);
        lQuestion->EndUpdate();

        if (lScale) {
            lSheet.SetBarMarginLeftScaled(0);
            lSheet.SetBarMarginRightScaled(0);
            lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
        } else if (lType == tToneDefinitionType::tdtChordProgression) {
            lSheet.SetBarMarginLeftScaled(300);
            lSheet.SetBarMarginRightScaled(100);
            lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
            lSheet.SetOption(tSheetParamsOption::soShowBarlines, true);
        } else {
            lSheet.SetBarMarginLeftScaled(500);
            lSheet.SetBarMarginRightScaled(10);
            lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
        }
        if (lType == tToneDefinitionType::tdtIntervalSing)
            aVoiceList.TimeSignature().SetNoTimeTempoBaseBeat(tNoteValue::nvHalf);
        else
            aVoiceList.SetPlayChoiceBaseBeat(tNoteValue::nvHalf, tNoteValue::nvWhole);
        if (fVoiceList)
            aVoiceList.PlayType() = fVoiceList->PlayType();
        aVoiceList.SetPlayChoice(fVGQuestionList->GetRandomPlayType());

        const tUniqueIntegerList& lChecked = lSetup->CheckedIDlist();
        if (aSelectedIndex < 0 || aSelectedIndex >= lChecked.Count())
            throw std::out_of_range("tExcQuestionList.MakeExample: aSelectedIndex out of range");
        const tDefinedTonesData* lDefinition = fVGQuestionList->DefinedChords()->GetItemByID(lChecked[aSelectedIndex]);
        if (!lDefinition)
            return;
        const bool lDescending = aVoiceList.PlayType().PlayChoice == tPlayMethodFileV6::pcDescending;
        const int lRootIndex = lDefinition->GetRootToneIndex(lType, 0, lDescending);
        const int lOffset = fVGQuestionList->GetChordRootOffset(*lDefinition, lDescending);
        const bool lReversed = fVGQuestionList->GetQuestionReversed(aVoiceList);
        tKey& lKey = aVoiceList.Key();
        if (lRootIndex < 1) {
            fVGQuestionList->GetChordTones(*lQuestion, *lDefinition, 0, cMiddleC - lOffset,
                                           lKey.GetScaleDegree(cMiddleC - lOffset), lReversed);
        } else {
            const int lStep =
                lDefinition->GetChordVariant(0).Tones.at(static_cast<std::size_t>(lRootIndex)).GetDefinedStep();
            fVGQuestionList->GetChordTones(*lQuestion, *lDefinition, 0, cMiddleC,
                                           lKey.GetScaleDegree(cMiddleC + lOffset) - lStep, lReversed);
        }
    });
}

// tExcMultipleChoice

tExcMultipleChoice::tExcMultipleChoice(iExerciseHost& aHost, const tExcDefine& aDefinition,
                                       tExerciseProperties aProperties)
    : tExcQuestionList(aHost, aDefinition, aProperties | tExerciseProperties{epMultipleChoiceExercise, epUsesPlayStyle})
{
}

void tExcMultipleChoice::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tExcQuestionList::ConfigAVoicelist(aVoiceList);
    aVoiceList.SetPlayChoiceBaseBeat(tNoteValue::nvHalf, tNoteValue::nvWhole);
}

void tExcMultipleChoice::MakeQuestion()
{
    tExcQuestionList::MakeQuestion();
    if (!fVoiceList)
        return;
    VGQuestionList().UpdateMultipleChoice(*fVoiceList, false);
    // The marks of the last answer belong to that question
    if (tMultipleChoiceOptionList* lOptions = fVoiceList->MultipleChoice())
        lOptions->SetSelectedID(-1);
}

void tExcMultipleChoice::UpdateExerciseFromExSetup()
{
    tExcQuestionList::UpdateExerciseFromExSetup();
    if (fVoiceList && ExerciseSetup())
        Guarded("tExcMultipleChoice.UpdateExerciseFromExSetup",
                [&] { VGQuestionList().UpdateMultipleChoice(*fVoiceList, true); });
}

void tExcMultipleChoice::UpdateGUIfromExSetup()
{
    tExcQuestionList::UpdateGUIfromExSetup();
    if (InstrumentManager())
        InstrumentManager()->RegenerateMultipleChoiceInstrument();
}

void tExcMultipleChoice::ResetExercise()
{
    tExcQuestionList::ResetExercise();
    // The reset above has shown the instruments already, with the last answer's marks still on the buttons: behind the
    // lesson's finish they would stay framed
    if (tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr;
        lOptions && lOptions->SetSelectedID(-1) && InstrumentManager() && IsSelected())
        RefreshInstruments(false);
}

void tExcMultipleChoice::DoEditVoiceChanged()
{
    tExcQuestionList::DoEditVoiceChanged();
    if (Answered())
        return;
    if (tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr;
        lOptions && lOptions->SetSelectedID(fUserAnswerChordID))
        RefreshInstruments(false);
}

void tExcMultipleChoice::SetShowAnswer(bool aValue)
{
    tExcQuestionList::SetShowAnswer(aValue);
    if (tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr; aValue && lOptions)
        lOptions->SetCorrectWrongID(VGQuestionList().QuestionChordID(), fUserAnswerChordID);
}

// The identifications

namespace {

/// The answer's tones are written as one chord, with the cursor out of sight.
void WriteAsChords(tVoiceListQuestion& aVoiceList, tVoiceEdit& aAnswer, const tVoicePtr& aQuestion,
                   const tVoicePtr& aResult)
{
    aAnswer.SetStaffBlockChords(true);
    aAnswer.SetInputCursorVisible(false);
    for (const tVoicePtr& lVoice : {aQuestion, aResult})
        if (lVoice)
            lVoice->SetStaffBlockChords(true);
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
    lSheet.SetBarMarginLeftScaled(800);
    lSheet.SetBarMarginRightScaled(50);
}

}  // namespace

tExcChordId::tExcChordId(iExerciseHost& aHost)
    : tExcMultipleChoice(aHost, IdentificationDefine<tAEQuestionList>(tExerciseID::excChordId),
                         {epEstimatesSolfegeKeyboardSize, epCanAddIntervals})
{
}

void tExcChordId::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        WriteAsChords(*fVoiceList, *lAnswer, TheQuestionVoice(), ResultVoice());
}

void tExcChordId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    if (!fVoiceList)
        return;
    tKey& lKey = fVoiceList->Key();
    lKey.SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamChords);
    if (const tVoicePtr lQuestion = TheQuestionVoice())
        if (const tNotePtr lRoot = lQuestion->NoteAt(VGQuestionList().RootToneIndex()))
            lKey.SetChordRootMidiTone(lRoot->Tone());
    if (const tChordExSetup* lSetup = ExerciseSetupChord())
        lKey.SetTwoOctaveNumbering(lSetup->ChordVoicing() == tChordVoicingFileV6::cvRoot
                                   && lSetup->GetQuestionRootIsStepI());
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->AllowedTools().Accidentals = true;
}

void tExcChordId::UpdateExerciseFromExSetup()
{
    tExcMultipleChoice::UpdateExerciseFromExSetup();
    if (const tChordExSetup* lSetup = ExerciseSetupChord(); lSetup && fVoiceList)
        fVoiceList->Key().SetTwoOctaveNumbering(lSetup->ChordVoicing() == tChordVoicingFileV6::cvRoot
                                                && lSetup->GetQuestionRootIsStepI());
}

tExcIntervalId::tExcIntervalId(iExerciseHost& aHost)
    : tExcMultipleChoice(aHost, IdentificationDefine<tAEQuestionList>(tExerciseID::excIntvalId),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
    fUseAdaptiveAccidentals = true;
    fWantedToneInsertion = tToneInsertion::tiToggleTwo;
}

void tExcIntervalId::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
        WriteAsChords(*fVoiceList, *lAnswer, TheQuestionVoice(), ResultVoice());
        lAnswer->AllowedTools().Accidentals = true;
    }
    if (tMultipleChoiceOptionList* lOptions = fVoiceList->MultipleChoice())
        lOptions->SetLayout(tMultipleChoiceLayout::mlPiano);
}

void tExcIntervalId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    if (const tChordExSetup* lSetup = ExerciseSetupChord(); lSetup && fVoiceList)
        fVoiceList->Key().SetTwoOctaveNumbering(
            lSetup->GetQuestionRootIsStepI() && fVoiceList->PlayType().PlayChoice != tPlayMethodFileV6::pcDescending);
}

void tExcIntervalId::UpdateExerciseFromExSetup()
{
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

tExcChordInversion::tExcChordInversion(iExerciseHost& aHost)
    : tExcMultipleChoice(aHost, IdentificationDefine<tAEQuestionList>(tExerciseID::excChordInv),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
}

void tExcChordInversion::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        WriteAsChords(*fVoiceList, *lAnswer, TheQuestionVoice(), ResultVoice());
}

void tExcChordInversion::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->AllowedTools().Accidentals = true;
}

void tExcChordInversion::UpdateExerciseFromExSetup()
{
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

tExcScaleId::tExcScaleId(iExerciseHost& aHost)
    : tExcMultipleChoice(aHost, IdentificationDefine<tAEQuestionList>(tExerciseID::excScaleId),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
    fStaffZoomIndex = tStaffZoomIndex::zixTwoSingleLine;
}

void tExcScaleId::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
        lAnswer->SetStaffToneSteps(true);
        lAnswer->SetInputCursorVisible(false);
        lAnswer->SetStaffBlockChords(false);
    }
    if (const tVoicePtr lQuestion = TheQuestionVoice()) {
        lQuestion->SetStaffBlockChords(false);
        lQuestion->SetStaffToneSteps(true);
    }
    fVoiceList->Key().SetTwoOctaveNumbering(true);
    tSheetParams& lSheet = fVoiceList->SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
    lSheet.SetBarMarginLeftScaled(5);
    lSheet.SetBarMarginRightScaled(0);
    lSheet.SetOption(tSheetParamsOption::soHorizontalNotation, true);
}

void tExcScaleId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->AllowedTools().Accidentals = true;
}

void tExcScaleId::UpdateExerciseFromExSetup()
{
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

void tExcScaleId::ResetExercise()
{
    tExcMultipleChoice::ResetExercise();
    if (fVoiceList)
        fVoiceList->SetPlayChoice(tPlayMethodFileV6::pcAscending);
}

void tExcScaleId::SetShowAnswer(bool aValue)
{
    if (aValue && fVoiceList) {
        const bool lWrong = !fCorrectAnswer;
        if (lWrong)
            CreateStaves();
        if (const tVoicePtr lQuestion = TheQuestionVoice())
            lQuestion->SetStaffDestStave(lWrong ? 1 : 0);
    }
    tExcMultipleChoice::SetShowAnswer(aValue);
}

void tExcScaleId::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (fVoiceList && lAnswer && gMidiPlayer && aPlayItem == piUserAnswer
        && fVoiceList->PlayType().AscOrder == tPlayCombinationFileV6::poForwBackw
        && fUserAnswerChordID == cMelodicMinorScaleID) {
        // The melodic minor returns in its natural form.
        tVoiceStandAlone lBackward;
        tVGQuestionList::GetMelodicMinorBackwards(*lAnswer, lBackward, VGQuestionList().QuestionReversed());
        lAnswer->SetMute(false);
        gMidiPlayer->AddSingleVoice(*lAnswer, &fVoiceList->PlayType(), &lBackward);
        return;
    }
    tExcMultipleChoice::AddContentsToMidiPlayer(aPlayItem);
}
