#include "engine/exercises/tones/exc_chord_progression.h"

#include "answers/managers/mngr_edit_voice.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/tones_naming.h"
#include "questions/evaluators/identification.h"
#include "questions/generators/question_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "sound/midi/midi_player.h"

// tExcChordProgression

tExcChordProgression::tExcChordProgression(iExerciseHost& aHost)
    : tExcMultipleChoice(
        aHost, tExcDefine::Create<tVGQuestionList, tAEChordProgression, tExcNonRealTimeFlow>(tExerciseID::excChordProg),
        {epMultipleChoiceExercise, epUsesSmallSolfegeKeyboard})
{
    fWantedManager = tManagerID::mIdChordProg;
    fStaffZoomIndex = tStaffZoomIndex::zixTwoGrandStaff;
    fStaffClefSetting = tCleffSettingV6::csGrandStaff;
    // The combined display needs a result voice, which only small screens have.
    fHasResultVoice = OSIsSmallScreen();
    if (!AnswerEvaluator())
        WarnInternal("tExcChordProgression.Create: AnswerEvaluator not assigned");
    else if (!dynamic_cast<tAEChordProgression*>(AnswerEvaluator()))
        WarnInternal("tExcChordProgression.Create: AnswerEvaluator wrong type");
}

tVoiceListChordProg* tExcChordProgression::GetChordProgVoiceList() const
{
    if (!fVoiceList)
        return nullptr;
    auto* lList = dynamic_cast<tVoiceListChordProg*>(fVoiceList.get());
    if (!lList)
        WarnInternal("tExcChordProgression.GetVoiceList: fVoiceList wrong type");
    return lList;
}

std::shared_ptr<tVoiceListQuestion> tExcChordProgression::CreateVoicelist()
{
    return std::make_shared<tVoiceListChordProg>();
}

tVoicePtr tExcChordProgression::AddChordVoice(tVoiceListQuestion& aVoiceList, tVoiceRole aRole, const QString& aName)
{
    auto lVoice = std::make_shared<tVoiceChordProg>(aRole, aName);
    lVoice->BeginUpdate();
    lVoice->SetModifyOnly(true);
    lVoice->EndUpdate();
    aVoiceList.Add(lVoice);
    return lVoice;
}

tVoiceEditPtr tExcChordProgression::CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList)
{
    auto lAnswer = std::dynamic_pointer_cast<tVoiceEdit>(
        AddChordVoice(aVoiceList, tVoiceRole::vrAnswer, QStringLiteral("EditVoice(tExcChordProgression)")));
    lAnswer->AllowedTools().Accidentals = false;
    lAnswer->AllowedTools().Eraser = false;
    if (auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList))
        lEditList->SetEditVoice(lAnswer);
    return lAnswer;
}

tVoicePtr tExcChordProgression::CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList,
                                                       const tVoiceEditPtr& aAnswerVoice)
{
    tVoicePtr lQuestion =
        AddChordVoice(aVoiceList, tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcChordProgression)"));
    lQuestion->SetStaffDestStave(0);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedVoices(lQuestion);
    return lQuestion;
}

tVoicePtr tExcChordProgression::CreateAddResultVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice)
{
    tVoicePtr lResult =
        AddChordVoice(aVoiceList, tVoiceRole::vrResult, QStringLiteral("ResultVoice(tExcChordProgression)"));
    lResult->SetVisible(false);
    lResult->SetStaffDestStave(0);
    lResult->SetMute(true);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedResultVoices(lResult);
    return lResult;
}

void tExcChordProgression::ConfigVoicelist()
{
    // In place of the inherited configuration.
    tVoiceListQuestion& lList = *fVoiceList;
    if (fStaffClefSetting == tCleffSettingV6::csGrandStaff)
        lList.Staves().AddGrandStaff();
    else
        lList.Staves().AddStave(tClefType::ctG);
    tSheetParams& lSheet = lList.SheetParams();
    lSheet.SetOption(tSheetParamsOption::soUseArrowCursor, true);
    lSheet.SetOption(tSheetParamsOption::soShowTimeSignatures, false);
    lSheet.SetBarMarginLeftScaled(500);
    lSheet.SetBarMarginRightScaled(200);
    if (OSIsSmallScreen())
        lSheet.SetSystemMarginsScaled({-1, 0, -1, 0});
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
    const tVoiceEditPtr lAnswer = CreateAddAnswerVoice(lList);
    CreateAddQuestionVoice(lList, lAnswer);
    if (fHasResultVoice)
        CreateAddResultVoice(lList, lAnswer);
    lList.SolfegeSettings().Options.Set(tSolfegeOption::soPrefRomanTonenaming, true);
    if (auto* lEditList = dynamic_cast<tVoiceListEdit*>(&lList))
        lEditList->SetEditVoiceOption(tEditVoiceOption::soShowScaleDegrees, true);
    lList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    lList.SetPlayChoiceBaseBeat(tNoteValue::nvHalf, tNoteValue::nvWhole);
    lList.SetPlayChoice(tPlayMethodFileV6::pcHarmonic);
}

void tExcChordProgression::UpdateExerciseFromExSetup()
{
    Guarded("tExcChordProgression.UpdateExerciseFromExSetup", [&] {
        tChordExSetup* lSetup = ExerciseSetupChord();
        if (lSetup)
            lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
        tExcMultipleChoice::UpdateExerciseFromExSetup();
        CheckEditVoiceIndex("tExcChordProgression.UpdateExerciseFromExSetup");
        const tVoiceEditPtr lAnswer = AnswerVoice();
        if (lAnswer)
            lAnswer->AllowedTools().NoteValues = {};
        if (!lSetup)
            return;
        // The qualities that the checked progressions use.
        tChordQualitySet lQualities;
        const tDefinedTonesDataList& lDefined = *VGQuestionList().DefinedChords();
        for (int lIndex = 0; lIndex < lSetup->CheckedIDlist().Count(); ++lIndex)
            if (const tDefinedTonesData* lItem = lDefined.GetItemByID(lSetup->CheckedIDlist()[lIndex]);
                lItem && lItem->VariantCount() > 0)
                for (const tBasicNote& lTone : lItem->GetChordVariant(0).Tones)
                    lQualities.Set(lTone.ChordQuality, true);
        if (tVoiceListChordProg* lList = GetChordProgVoiceList())
            lList->SetChordQualitySet(lQualities);
        const auto lApply = [&](const tVoicePtr& aVoice, const char* aWhich) {
            if (!aVoice) {
                WarnInternal("tExcChordProgression.UpdateExerciseFromExSetup: %s not assigned", aWhich);
                return;
            }
            auto* lChords = dynamic_cast<tVoiceChordQuality*>(aVoice.get());
            if (!lChords) {
                WarnInternal("tExcChordProgression.UpdateExerciseFromExSetup: %s wrong type", aWhich);
                return;
            }
            lChords->SetDeepRoot(lSetup->Option(tChordExSetupOption::olChordProg_AddDeepRoot));
            lChords->SetRemove5th(lSetup->Option(tChordExSetupOption::olChordProg_Remove5th));
            lChords->SetVoicing(lSetup->ChordProg_Voicing());
        };
        lApply(lAnswer, "EditVoice");
        lApply(TheQuestionVoice(), "QuestionVoice");
    });
}

void tExcChordProgression::UpdateGUIfromExSetup()
{
    tExcMultipleChoice::UpdateGUIfromExSetup();
    if (InstrumentManager())
        InstrumentManager()->RegenerateChordQualityInstrument();
    CheckEditVoiceIndex("tExcChordProgression.UpdateGUIfromExSetup");
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->SetInputCursorVisible(false);
    else
        WarnInternal("tExcChordProgression.UpdateGUIfromExSetup: EditVoice not assigned");
    if (auto* lResult = dynamic_cast<tVoiceChordProg*>(fHasResultVoice ? ResultVoice().get() : nullptr))
        lResult->SetInputCursorVisible(false);
}

void tExcChordProgression::ResetExercise()
{
    CheckEditVoiceIndex("tExcChordProgression.ResetExercise");
    tExcMultipleChoice::ResetExercise();
}

void tExcChordProgression::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    CheckEditVoiceIndex("tExcChordProgression.StopQuestion");
    tExcMultipleChoice::StopQuestion(aStoppedByUser, aEndOfPlayback);
}

void tExcChordProgression::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    CheckEditVoiceIndex("tExcChordProgression.AddContentsToMidiPlayer");
    tExcMultipleChoice::AddContentsToMidiPlayer(aPlayItem);
}

void tExcChordProgression::NewQuestion()
{
    if (!fVoiceList) {
        WarnInternal("tExcChordProgression.NewQuestion: VoiceList not assigned");
        return;
    }
    CheckEditVoiceIndex("tExcChordProgression.NewQuestion");
    if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
        lAnswer->SetInputCursorVisible(true);
        lAnswer->SetInputCursor(0, false);
    } else {
        WarnInternal("tExcChordProgression.NewQuestion: EditVoice not assigned");
    }
    tExcMultipleChoice::NewQuestion();
}

void tExcChordProgression::MakeQuestion()
{
    Guarded("tExcChordProgression.MakeQuestion", [&] {
        tExcMultipleChoice::MakeQuestion();
        CheckEditVoiceIndex("tExcChordProgression.MakeQuestion");
        const tVoiceEditPtr lAnswer = AnswerVoice();
        const tVoicePtr lQuestion = TheQuestionVoice();
        if (!lAnswer || !lQuestion)
            return;
        // One grayed slot for each chord.
        lAnswer->BeginUpdate();
        if (!lAnswer->IsEmpty())
            WarnInternal("tExcChordProgression.MakeQuestion: Inherited MakeQuestion should have cleared the EditVoice");
        for (int lChord = 0; lChord < lQuestion->Count(); ++lChord) {
            const tNotePtr lSlot = tNote::MakeRest(tNoteValue::nvWhole);
            lSlot->SetLastIn(tLastIn::liBar);
            lSlot->SetOption(tNoteOption::opGrayed, true);
            lAnswer->AddNote(lSlot);
        }
        auto* lAnswerChords = dynamic_cast<tVoiceChordQuality*>(lAnswer.get());
        const auto* lQuestionChords = dynamic_cast<const tVoiceChordQuality*>(lQuestion.get());
        if (lAnswerChords && lQuestionChords && lQuestionChords->HarmonyVoice())
            if (const tNotePtr lLast = lQuestionChords->HarmonyVoice()->Last())
                lAnswerChords->SetToneToMatch(lLast->Tone());
        lAnswer->EndUpdate();
        lAnswer->SetInputCursor(0, false);
    });
}

void tExcChordProgression::EvaluateAnswer()
{
    auto* lEvaluator = dynamic_cast<tAEChordProgression*>(AnswerEvaluator());
    if (!lEvaluator) {
        if (AnswerEvaluator())
            WarnInternal("tExcChordProgression.EvaluateAnswer: AnswerEvaluator wrong type");
        else
            WarnInternal("tExcChordProgression.EvaluateAnswer: AnswerEvaluator not assigned");
        return;
    }
    // Named chords score a share each; a picked progression is right or wrong.
    const bool lPercent = !fControlSettings.Enabled(lsMultipleChoice) && !fControlSettings.Checked(lsMultipleChoice);
    SetOption(tExerciseOption::eoUsesPercentEvaluation, lPercent);
    lEvaluator->SetSkipFirstTone(fControlSettings.Checked(lsShowFirstTone));
    lEvaluator->SetUsePercentEvaluation(lPercent);
    tExcMultipleChoice::EvaluateAnswer();
}

void tExcChordProgression::SetShowAnswer(bool aValue)
{
    CheckEditVoiceIndex("tExcChordProgression.SetShowAnswer");
    const tVoicePtr lQuestion = TheQuestionVoice();
    const bool lWrong = aValue && !fCorrectAnswer;
    if (aValue && lQuestion) {
        lQuestion->SetStaffDestStave(0);
        if (lWrong && !fHasResultVoice) {
            CreateStaves();
            lQuestion->SetStaffDestStave(fStaffClefSetting == tCleffSettingV6::csGrandStaff ? 2 : 1);
        }
    }
    tExcMultipleChoice::SetShowAnswer(aValue);
    // A chord voice draws only its symbols; its harmony voice shows the notes. Shown as the right answer,
    // the question's own notes (one per chord) would stand beside the chord's tones.
    if (lQuestion)
        lQuestion->SetHideNotes(true);
    if (lWrong && gTonesNaming.CurrentToneNaming() != tToneNamingFileV6::tnDegreeRoman) {
        if (const tVoiceEditPtr lAnswer = AnswerVoice())
            ::SetStaveLabel(*fVoiceList, lAnswer->StaffDestStave(), GetUseranswerName(false, true, true),
                            tQuestionRelation::qrWrong);
        if (lQuestion)
            ::SetStaveLabel(*fVoiceList, lQuestion->StaffDestStave(), GetQuestionName(true, true),
                            tQuestionRelation::qrCorrect);
    }
    fStaffZoomIndex = lWrong ? tStaffZoomIndex::zixTwoGrandStaff : tStaffZoomIndex::zixTwoSingleLine;
    // The two grand staves of a wrong answer keep the zoom that the student chose for them; where they are taller
    // than the staff, it scrolls
    Guarded("tExcChordProgression.SetShowAnswer", [&] { fGUIState.SetIntegerValue(egpStaffZoom, StaffZoom()); });
    if (aValue && fVoiceList) {
        tSheetParams& lSheet = fVoiceList->SheetParams();
        lSheet.SetOption(tSheetParamsOption::soSelectedVoice, true);
        lSheet.SetOption(tSheetParamsOption::soAutoChangeSelectedVoice,
                         fVoiceList->CountVisibleVoices(GetSelectedVoiceEnabledVoiceRoles()) > 1);
        if (auto* lResult = dynamic_cast<tVoiceChordProg*>(fHasResultVoice ? ResultVoice().get() : nullptr)) {
            lResult->SetInputCursorVisible(true);
            lResult->SetInputCursor(0, false);
        }
    }
}

void tExcChordProgression::SetLimitedVoice()
{
    if (!fVoiceList)
        return;
    for (const tVoicePtr& lVoice : fVoiceList->Voices())
        lVoice->SetIncludeInLimited(false);
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->SetIncludeInLimited(true);
    if (const tVoicePtr lQuestion = TheQuestionVoice())
        lQuestion->SetIncludeInLimited(Answered() && !fCorrectAnswer);
}

tVoiceRoleSet tExcChordProgression::GetSelectedVoiceEnabledVoiceRoles() const
{
    if (HasAnsweredQuestion())
        return {tVoiceRole::vrQuestion, tVoiceRole::vrAnswer, tVoiceRole::vrAccompany};
    return {tVoiceRole::vrAnswer};
}

QString tExcChordProgression::GetQuestionExtraText() const
{
    CheckEditVoiceIndex("tExcChordProgression.GetQuestionExtraText");
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (!lAnswer)
        return {};
    bool lEntered = false;
    for (const tNotePtr& lChord : lAnswer->Notes())
        lEntered = lEntered || lChord->ChordQuality() != tChordQuality::cqNone || lChord->Tone() > 0;
    QString lText = fControlSettings.Checked(lsMultipleChoice)
                        ? ProgStr(str::PickTheProgression)
                        : ProgStr(str::NameEachChord) + QStringLiteral("\r\n") + ProgStr(str::ChooseRootAndQuality);
    if (lEntered)
        lText += QStringLiteral("\r\n") + GetSelectedToneNameList(true);
    return lText;
}

QString tExcChordProgression::GetSelectedToneNameList(bool aFormatted) const
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    const QString lList = lAnswer ? lAnswer->GetToneNameList() : QString();
    return aFormatted && !lList.isEmpty() ? ProgStr(str::YourChords, lList) : lList;
}

void tExcChordProgression::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcMultipleChoice::MakeExample(aVoiceList, aSelectedIndex);
    // Each chord of a progression has its own place and its own name; its harmony voice sounds its tones together
    if (const tVoicePtr lSymbols = aVoiceList.QuestionVoiceFirst())
        lSymbols->SetStaffBlockChords(false);
    aVoiceList.Staves().ChangeToGrandStaff();
}

// tExcIntervalSinging

tExcIntervalSinging::tExcIntervalSinging(iExerciseHost& aHost)
    : tExcQuestionList(
        aHost, tExcDefine::Create<tVGQuestionList, tAEQuestionList, tExcNonRealTimeFlow>(tExerciseID::excIntvalSing),
        {epUsesPlayStyle})
{
    fUseAdaptiveAccidentals = true;
}

void tExcIntervalSinging::ConfigVoicelist()
{
    tExcQuestionList::ConfigVoicelist();
    CheckEditVoiceIndex("tExcIntervalSinging.ConfigVoicelist");
    if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
        lAnswer->SetInputCursorVisible(false);
        lAnswer->SetStaffBlockChords(true);
        lAnswer->SetMaxTones(2);
        lAnswer->SetSorted(false);
        lAnswer->AllowedTools().Accidentals = true;
    }
    for (const tVoicePtr& lVoice : {TheQuestionVoice(), ResultVoice()})
        if (lVoice)
            lVoice->SetStaffBlockChords(true);
    tSheetParams& lSheet = fVoiceList->SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
    lSheet.SetBarMarginLeftScaled(800);
    lSheet.SetBarMarginRightScaled(50);
}

void tExcIntervalSinging::UpdateExerciseFromExSetup()
{
    if (tChordExSetup* lSetup = ExerciseSetupChord()) {
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
        lSetup->SetPlayMethodSet({tPlayMethodFileV6::pcAscending});
    }
    tExcQuestionList::UpdateExerciseFromExSetup();
}

void tExcIntervalSinging::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcQuestionList::ControlSettingChanged(aSetting, aAllowGUIupdate);
    CheckEditVoiceIndex("tExcIntervalSinging.ControlSettingChanged");
    if (aSetting != lsAutoAnswer)
        return;
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lAnswer->AllowedTools().ClearStaff = fControlSettings.AutoEvaluateType() != tAutoAnswerFileV6::aaToneCount;
    if (tMngrEditVoice* lManager = EditManager())
        lManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
}

bool tExcIntervalSinging::QuestionIsDescending() const
{
    const tVoicePtr lQuestion = TheQuestionVoice();
    return lQuestion && tVGQuestionList::GetQuestionIsDescending(*lQuestion);
}

void tExcIntervalSinging::MakeQuestion()
{
    tExcQuestionList::MakeQuestion();
    if (const tChordExSetup* lSetup = ExerciseSetupChord(); lSetup && fVoiceList)
        fVoiceList->Key().SetTwoOctaveNumbering(lSetup->GetQuestionRootIsStepI() && !QuestionIsDescending());
}

void tExcIntervalSinging::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    using enum tPlayItem;
    const bool lQuestionItem =
        aPlayItem == piQuestionAsk || aPlayItem == piQuestionAskRepeat || aPlayItem == piQuestionCorrectAnswer;
    const tVoicePtr lQuestion = TheQuestionVoice();
    // Until the answer only the given tone sounds.
    if (lQuestionItem && !Answered() && lQuestion && gMidiPlayer) {
        lQuestion->SetMute(false);
        gMidiPlayer->AddSingleVoice(*lQuestion, &fVoiceList->PlayType(), nullptr, 0, 0);
        return;
    }
    tExcQuestionList::AddContentsToMidiPlayer(aPlayItem);
}

tNotePtr tExcIntervalSinging::GetMissingRootTone() const
{
    CheckEditVoiceIndex("tExcIntervalSinging.GetMissingRootTone");
    const tVoiceEditPtr lAnswer = AnswerVoice();
    const tVoicePtr lQuestion = TheQuestionVoice();
    if (!lAnswer || !lQuestion || lAnswer->Count() != 1 || lAnswer->GetNonPreSelectedCount() != 1
        || lQuestion->Count() < 2)
        return nullptr;
    if (VGQuestionList().RootToneIndex() < 0)
        FailAssertion("_ERR_tExcIntervalSinging.GetMissingRootTone: RootToneIndex<0");
    auto lGiven = std::make_shared<tNote>(*(*lQuestion)[0]);
    const int lSung = (*lAnswer)[0]->Tone();
    const int lExpected = (*lQuestion)[1]->Tone();
    // Whole octaves, halves to the even number, so the given tone keeps its place beside the sung one. The given tone
    // sung back already lies in the singer's octave: it stays, and the answer is the unison that was sung.
    const int lOctaves = lSung == lGiven->Tone()
                             ? 0
                             : static_cast<int>(std::nearbyint((lSung - lExpected) / double{cSemitonesPerOctave}));
    lGiven->SetTone(lGiven->Tone() + cSemitonesPerOctave * lOctaves, lGiven->AbsoluteAccidental());
    return lGiven;
}

void tExcIntervalSinging::PlaceSungToneByShownTone() const
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    const tVoicePtr lQuestion = TheQuestionVoice();
    if (!lAnswer || !lQuestion || !lAnswer->VisibleFirstTone() || lAnswer->Count() != 2
        || lAnswer->GetNonPreSelectedCount() != 1 || lQuestion->Count() < 2)
        return;
    const auto lSung = std::ranges::find(lAnswer->Notes(), false, &tNote::Permanent);
    const tNotePtr& lGiven = (*lAnswer)[lSung == lAnswer->begin() ? 1 : 0];
    const int lScored = lGiven->Tone() + (*lQuestion)[1]->Tone() - (*lQuestion)[0]->Tone();
    const int lFromSung = lScored - (*lSung)->Tone();
    // The given tone sung back is the unison it is, even on an octave question
    if (lFromSung % cSemitonesPerOctave != 0 || (*lSung)->Tone() == lGiven->Tone())
        return;
    const tUpdateScope lUpdate(*lAnswer);
    (*lSung)->SetTone(lScored, (*lSung)->AbsoluteAccidental());
    SpellSungToneAsAsked(**lSung, lGiven->Tone());
}

void tExcIntervalSinging::SpellSungToneAsAsked(tNote& aSung, int aGivenTone) const
{
    const tVoicePtr lQuestion = TheQuestionVoice();
    if (!lQuestion || lQuestion->Count() < 2)
        return;
    // A sung tone comes spelled as the key spells a black key; the asked tone is written as the question writes it,
    // so that the right interval is drawn as the interval it is. Any other tone keeps its spelling.
    const tNote& lAsked = *(*lQuestion)[1];
    const bool lIsAsked = aSung.Tone() - aGivenTone == lAsked.Tone() - (*lQuestion)[0]->Tone()
                          && (aSung.Tone() - lAsked.Tone()) % cSemitonesPerOctave == 0;
    if (lIsAsked)
        aSung.SetAbsoluteAccidental(lAsked.AbsoluteAccidental());
}

void tExcIntervalSinging::EvaluateAnswer()
{
    bool lReady = false;
    Guarded("tExcIntervalSinging.EvaluateAnswer", [&] {
        CheckEditVoiceIndex("tExcIntervalSinging.EvaluateAnswer");
        const tVoiceEditPtr lAnswer = AnswerVoice();
        if (!Answered()) {
            if (const tNotePtr lGiven = GetMissingRootTone(); lGiven && lAnswer) {
                const tUpdateScope lUpdate(*lAnswer);
                lAnswer->InsertNote(0, lGiven);
                SpellSungToneAsAsked(*(*lAnswer)[1], lGiven->Tone());
            } else {
                PlaceSungToneByShownTone();
            }
        }
        lReady = true;
    });
    if (lReady)
        tExcQuestionList::EvaluateAnswer();
}

QString tExcIntervalSinging::GetRootToneName() const
{
    const tVoicePtr lQuestion = TheQuestionVoice();
    const int lIndex = VGQuestionList().RootToneIndex();
    if (!lQuestion || !lQuestion->HasIndex(lIndex))
        return {};
    const tNote& lRoot = *(*lQuestion)[lIndex];
    return fVoiceList->Key().GetToneName(lRoot.Tone(), lRoot.AbsoluteAccidental());
}

QString tExcIntervalSinging::GetQuestionText() const
{
    const QString lRoot = GetRootToneName();
    if (lRoot.isEmpty())
        return ExerciseTitle();
    const bool lDescending = QuestionIsDescending();
    int lLine = 0;
    if (fControlSettings.Checked(lsWave))
        lLine = lDescending ? str::SingIntervalDown : str::SingIntervalUp;
    else
        lLine = lDescending ? str::PlayIntervalDown : str::PlayIntervalUp;
    return ProgStr(lLine, GetQuestionName(true, false), lRoot);
}

QString tExcIntervalSinging::GetQuestionExtraText() const
{
    if (fControlSettings.Checked(lsShowFirstTone))
        return ProgStr(str::TheGivenToneIs, GetRootToneName()) + QStringLiteral("\r\n")
               + ProgStr(str::EnterTheOtherTone);
    return ProgStr(str::EnterTheOtherTone);
}

QString tExcIntervalSinging::GetQuestionPlayText() const
{
    QString lText = ProgStr(str::TheGivenTonePlays, GetRootToneName());
    if (fControlSettings.Checked(lsShowFirstTone))
        return ProgStr(str::TheGivenToneIs, GetRootToneName()) + QStringLiteral("\r\n") + lText;
    return lText;
}
