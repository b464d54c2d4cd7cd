#include "engine/exercises/tones/exc_tones_id.h"

#include "answers/managers/mngr_edit_voice.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_edit.h"
#include "questions/evaluators/answer_evaluator.h"
#include "questions/generators/voice_generator.h"
#include "questions/setups/pitch_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"

tExcTonesId::tExcTonesId(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : tExcBase(aHost, aDefinition, aProperties | tExerciseProperties{epAlwaysInputSoundWhenAnswered, epCanPlayTonic})
{
    fGUIState.CtrlBtn(cBtnRepeat).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    fGUIState.CtrlBtn(cBtnPlayAnswer).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    fGUIState.CtrlBtn(cBtnEvaluate).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    Flow().SetFlowTextOnSubText(true);
}

// Parts

tMngrEditVoice* tExcTonesId::EditManager() const
{
    return ManagerAs<tMngrEditVoice>("tExcTonesId.GetManager: Manager wrong type");
}

tVoiceListEdit* tExcTonesId::GetEditVoiceList() const
{
    if (!fVoiceList)
        return nullptr;
    auto* lList = dynamic_cast<tVoiceListEdit*>(fVoiceList.get());
    if (!lList)
        WarnInternal("tExcTonesId.GetVoiceList: fVoiceList not tVoiceListEdit");
    return lList;
}

tVoiceEditPtr tExcTonesId::AnswerVoice() const
{
    const tVoiceListEdit* lList = GetEditVoiceList();
    return lList ? lList->EditVoice() : nullptr;
}

tVoicePtr tExcTonesId::ResultVoice() const
{
    tVoicePtr lResult;
    if (const tVoiceEditPtr lAnswer = AnswerVoice())
        lResult = lAnswer->RelatedResultVoice();
    if (!lResult && fHasResultVoice)
        WarnInternal("tExcTonesId.GetRelatedResultVoice: ResultVoice not assigned");
    return lResult;
}

tVoicePtr tExcTonesId::TheQuestionVoice() const
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    return GetQuestionVoice(lAnswer.get());
}

void tExcTonesId::CheckEditVoiceIndex(const char* aCaller, bool aReset, bool aWarnOnReset) const
{
    tVoiceListEdit* lList = GetEditVoiceList();
    if (!lList)
        return;
    const int lIndex = lList->EditVoiceIndex();
    if (lIndex < 0) {
        WarnInternal("%s: CheckEditVoiceIndex EditVoice not assigned EditVoiceIndex:%d", aCaller, lIndex);
        return;
    }
    if (lIndex == 0)
        return;
    const QString lName = (*lList)[lIndex]->VoiceName();
    if (!aReset) {
        WarnInternal("%s: CheckEditVoiceIndex EditVoiceIndex:%d VoiceName:%s", aCaller, lIndex, lName);
        return;
    }
    lList->SetEditVoiceIndex(0);
    if (aWarnOnReset)
        WarnInternal("tExcTonesId.ResetEditVoiceIndex: Title:%s VoiceList.EditVoiceIndex:%d (%d) VoiceName:%s", aCaller,
                     lIndex, lList->EditVoiceIndex(), lName);
}

// The voice list

std::shared_ptr<tVoiceListQuestion> tExcTonesId::CreateVoicelist()
{
    return std::make_shared<tVoiceListEdit>(ExerciseProperty(epMultipleChoiceExercise));
}

void tExcTonesId::ConfigVoicelist()
{
    tExcBase::ConfigVoicelist();
    const tVoiceEditPtr lAnswer = CreateAddAnswerVoice(*fVoiceList);
    if (fHasResultVoice)
        CreateAddResultVoice(*fVoiceList, lAnswer);
}

tVoiceEditPtr tExcTonesId::CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList)
{
    auto lAnswer = std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer, QStringLiteral("EditVoice(tExcTonesId)"));
    lAnswer->SetStaffDestStave(0);
    lAnswer->SetSorted(true);
    lAnswer->SetVisible(true);
    lAnswer->AllowedTools().Eraser = true;
    lAnswer->AllowedTools().ClearStaff = true;
    lAnswer->AllowedTools().Undo = ExerciseProperty(epCanUndo);
    // The answer voice comes first.
    aVoiceList.Insert(0, lAnswer);
    if (auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList))
        lEditList->SetEditVoice(lAnswer);
    for (const tVoicePtr& lVoice : aVoiceList.QuestionVoices()) {
        if (!lVoice->RelatedAnswerVoice())
            lAnswer->SetRelatedVoices(lVoice);
    }
    return lAnswer;
}

tVoicePtr tExcTonesId::CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice)
{
    auto lQuestion =
        std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcTonesId)"));
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetVisible(false);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedVoices(lQuestion);
    aVoiceList.Add(lQuestion);
    return lQuestion;
}

tVoicePtr tExcTonesId::CreateAddResultVoice(tVoiceListQuestion& aVoiceList, const tVoiceEditPtr& aAnswerVoice)
{
    auto lResult = std::make_shared<tVoiceStaff>(tVoiceRole::vrResult, QStringLiteral("ResultVoice(tExcTonesId)"));
    lResult->SetStaffDestStave(0);
    lResult->SetVisible(false);
    lResult->SetSorted(false);
    lResult->SetMute(true);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedResultVoices(lResult);
    aVoiceList.Add(lResult);
    return lResult;
}

void tExcTonesId::ResetVoices(tVoiceListQuestion* aVoiceList, bool aResetStaves, tVoices aVoices)
{
    if (!fNewExerciseMode) {
        aVoices.clear();
        if (const tVoicePtr lResult = fHasResultVoice ? ResultVoice() : nullptr)
            aVoices.push_back(lResult);
    }
    tExcBase::ResetVoices(aVoiceList, aResetStaves, std::move(aVoices));
}

// The manager

void tExcTonesId::ManagerChanged()
{
    tExcBase::ManagerChanged();
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(Answered());
}

void tExcTonesId::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    tExcBase::ManagerEvent(aSender, aEvent, aData, aDataInteger);
    if (&aSender != InstrumentManager())
        return;
    Guarded(OSFormat("tExcTonesId.ManagerEvent: Event:%d", Ord(aEvent)), [&] {
        if (aEvent == tManagerEvent::meVoiceChanged && !Answered())
            DoEditVoiceChanged();
        else if (aEvent == tManagerEvent::mePlayLeadIn)
            DoPlayTonic();
    });
}

void tExcTonesId::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(aValue);
}

void tExcTonesId::ConfigureMidiPlayer(bool aAllowMetronome)
{
    tExcBase::ConfigureMidiPlayer(aAllowMetronome);
    if (const auto* lSetup = dynamic_cast<const tPitchExSetup*>(ExerciseSetup().get()); lSetup && gMidiPlayer)
        gMidiPlayer->SetPlayTonicTones(lSetup->PlayTonicType() != tTonicType::tncNone);
}

void tExcTonesId::UpdateExerciseFromExSetup()
{
    tExcBase::UpdateExerciseFromExSetup();
    // Tones without rhythm.
    if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
        lAnswer->AllowedTools().NoteValues = {};
        lAnswer->AllowedTools().NoteTypes = {};
    }
}

void tExcTonesId::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcBase::ControlSettingChanged(aSetting, aAllowGUIupdate);
    AnswerSettingChanged(
        aSetting, aAllowGUIupdate, [this] { return EditManager(); }, true);
    if (aSetting == lsAutoAnswer && InstrumentManager())
        InstrumentManager()->SetMultipleChoiceDoEvaluate(fControlSettings.AutoEvaluateType()
                                                         == tAutoAnswerFileV6::aaDisabled);
}

// The first tone

void tExcTonesId::SetFirstTone(tVoiceEdit& aAnswerVoice) const
{
    if (!fControlSettings.Available(lsShowFirstTone))
        return;
    if (const tVoicePtr lQuestion = GetQuestionVoice(&aAnswerVoice))
        aAnswerVoice.SetFirstTone(fVoiceList->PlayType().PlayChoice, *lQuestion);
}

// Playing

void tExcTonesId::PlayData(tPlayItem aPlayItem)
{
    Guarded("tExcTonesId.PlayData", [&] {
        if (!fVoiceList) {
            WarnInternal("tExcTonesId.PlayData: VoiceList not assigned");
            return;
        }
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        if (tMngrEditVoice* lManager = EditManager())
            lManager->SetAudioRecordingEnabled(false);
        const bool lTonic = ClearPlayerFor(aPlayItem);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(false);
            gMidiPlayer->SetMetronomeSound(false);
        }
        const bool lCountIn = Flow().GetHasCountInBar(false);
        if (aPlayItem != piUserAnswer && (lTonic || lCountIn))
            Flow().MidiPlayerAddLeadIn(fVoiceList->TimeSignature(), aPlayItem != piLeadIn, &fVoiceList->Key(), -1);
        if (aPlayItem != piLeadIn)
            MarkQuestionPlayStart(lTonic, lCountIn);
        if (IsQuestionItem(aPlayItem) || aPlayItem == piUserAnswer)
            AddContentsToMidiPlayer(aPlayItem);
        StartPlaying(aPlayItem, GetQuestionPlayText());
    });
}

void tExcTonesId::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    for (const tVoicePtr& lVoice : fVoiceList->Voices())
        lVoice->SetMute(false);
    if (const tVoicePtr lResult = fHasResultVoice ? ResultVoice() : nullptr)
        lResult->SetMute(true);
    if (IsQuestionItem(aPlayItem)) {
        if (const tVoiceEditPtr lAnswer = AnswerVoice())
            lAnswer->SetMute(true);
    } else if (aPlayItem == piUserAnswer) {
        if (const tVoicePtr lQuestion = TheQuestionVoice())
            lQuestion->SetMute(true);
    }
    if (gMidiPlayer)
        gMidiPlayer->AddVoiceList(*fVoiceList, 0, -1);
}

void tExcTonesId::RepeatQuestion()
{
    PlayData(Answered() ? piQuestionCorrectAnswer : piQuestionAskRepeat);
}

void tExcTonesId::DoPlayTonic()
{
    if (!NoQuestionAskedYet())
        PlayData(piLeadIn);
}

void tExcTonesId::AutoNewQuestionTimerTimer()
{
    if (tMngrEditVoice* lManager = EditManager())
        lManager->ForceEndDrag(false);
    NewQuestion();
}

// The question

void tExcTonesId::NewQuestion()
{
    if (!fVoiceList) {
        WarnInternal("tExcTonesId.NewQuestion: VoiceList not assigned");
        return;
    }
    tMngrBase* lManager = InstrumentManager();
    if (!lManager) {
        WarnInternal("tExcTonesId.NewQuestion: InstrumentManager not assigned");
        return;
    }
    lManager->BeginUpdate();
    Guarded("tExcTonesId.NewQuestion", [&] {
        CheckEditVoiceIndex("tExcTonesId.NewQuestion");
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        SetAnswered(false);
        Flow().SetPlayQuestionCount(0);
        if (tMngrEditVoice* lEdit = EditManager())
            lEdit->ForceEndDrag(false);
        SetShowAnswer(false);
        MakeQuestion();
        if (tMngrEditVoice* lEdit = EditManager()) {
            tNotePtr lFirst;
            if (fControlSettings.Checked(lsShowFirstTone) && HasRhythm())
                if (const tVoicePtr lQuestion = TheQuestionVoice()) {
                    const int lIndex = lQuestion->GetFirstNonRestIndex();
                    if (lIndex < 0)
                        WarnInternal("tExcTonesId.NewQuestion: Question contains only rests");
                    lFirst = lQuestion->NoteAt(lIndex);
                }
            lEdit->ResetNotetoolbarSettings(lFirst, tNoteValue::nvNotSet);
        }
        if (const tVoiceEditPtr lAnswer = AnswerVoice())
            lAnswer->SetVisible(true);
        RefreshInstruments(false);
        UpdateInfoText();
        // In a lesson a question cannot be skipped.
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, IsCustomizedExercise());
        // The last answer is gone with its question: there is nothing to play back until the student answers anew
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, false);
        fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
        PlayData(piQuestionAsk);
        tExcBase::NewQuestion();
    });
    lManager->EndUpdate();
}

void tExcTonesId::MakeQuestion()
{
    int lStep = 1;
    try {
        ResetVoices(nullptr, true, {});
        lStep = 2;
        const tVoicePtr lQuestion = TheQuestionVoice();
        if (!lQuestion)
            FailAssertion("_ERR_tExcTonesId.MakeQuestion: QuestionVoice not assigned");
        QuestionGenerator().GenerateNew(*lQuestion, *fVoiceList);
        if (lQuestion->IsEmpty())
            FailAssertion("_ERR_tExcTonesId.MakeQuestion: QuestionVoice is empty");
        lStep = 3;
        tExcBase::MakeQuestion();
        lStep = 4;
        if (InstrumentManager())
            InstrumentManager()->SetReadOnly(Answered());
        lStep = 5;
        ForEachAnswerVoice([this](tVoiceEdit& aAnswer) { SetFirstTone(aAnswer); });
        lStep = 6;
        ShowFirstTones();
        RefreshInstruments(false);
        lStep = 7;
        UpdateToneRangeLimits(tVoiceListStaff::GetHighestAndLowestTone({lQuestion}));
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException, OSFormat("tExcTonesId.MakeQuestion: DebugStep=%d", lStep));
    }
}

void tExcTonesId::DoEditVoiceChanged()
{
    CheckEditVoiceIndex("tExcTonesId.DoEditVoiceChanged");
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (!lAnswer)
        return;
    UpdateInfoText();
    const int lCount = lAnswer->Count();
    const bool lPlayTones = InstrumentManager() && InstrumentManager()->PlayTones();
    fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, lPlayTones && lCount > 0);
    const bool lEvaluateWasEnabled = fGUIState.CtrlBtn(cBtnEvaluate).Enabled;
    fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, lCount > 0);
    if (lCount == 0 && fGUIState.CtrlBtnSettings().FocusedButtonIndex == cBtnEvaluate)
        fGUIState.SetCtrlBtnFocus(cBtnRepeat);
    else if (!lEvaluateWasEnabled && lCount > 0)
        fGUIState.SetCtrlBtnFocus(cBtnEvaluate);
    const tAutoAnswerFileV6 lAuto = fControlSettings.AutoEvaluateType();
    if (lAuto == tAutoAnswerFileV6::aaDisabled || !AnswerEvaluator())
        return;
    if (const tVoicePtr lQuestion = TheQuestionVoice();
        lQuestion && AnswerEvaluator()->CheckAutoEvaluation(lAuto, *lAnswer, *lQuestion))
        EvaluateAnswer();
}

void tExcTonesId::EvaluateAnswer()
{
    fJustEvaluated = false;
    tBasicAnswerEvaluator* lEvaluator = AnswerEvaluator();
    if (!lEvaluator) {
        WarnInternal("tExcTonesId.EvaluateAnswer: AnswerEvaluator not assigned");
        return;
    }
    int lStep = 1;
    try {
        CheckEditVoiceIndex("tExcTonesId.EvaluateAnswer");
        StopForEvaluation(lStep);
        lStep = 3;
        if (tMngrEditVoice* lEdit = EditManager())
            lEdit->ForceEndDrag(true);
        if (Answered())
            return;
        const tVoiceEditPtr lAnswer = AnswerVoice();
        if (!lAnswer)
            return;
        lStep = 4;
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, !lAnswer->IsEmpty());
        fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
        fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
        lStep = 5;
        const int lResult = lEvaluator->Evaluate(*lAnswer, *fVoiceList);
        fCorrectAnswer = lResult == cPerfectScore;
        fEvaluationText.clear();
        fEvaluationExtraText = lEvaluator->EvaluationMessage();
        lStep = 6;
        SetAnswered(true);
        fJustEvaluated = true;
        if (fSharedRes.AutoRepeatQuestionTimerEnabled())
            WarnInternal("tExcTonesId.EvaluateAnswer: fSharedRes.AutoRepeatQuestionTimerEnabled: true");
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        ShowEvaluatedAnswer(lResult, lStep);
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("tExcTonesId.EvaluateAnswer: Step:%d failed AnswerEvaluator:%s", lStep,
                                       QString::fromLatin1(typeid(*lEvaluator).name())));
    }
}

void tExcTonesId::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    Guarded("tExcTonesId.StopQuestion", [&] {
        tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
        CheckEditVoiceIndex("tExcTonesId.StopQuestion");
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        if (tMngrEditVoice* lEdit = EditManager())
            lEdit->SetAudioRecordingEnabled(fControlSettings.Checked(lsWave) && IsActive());
        ResumeWaitingForAnswer(aStoppedByUser);
        auto& lFlow = FlowAs<tExcNonRealTimeFlow>();
        const tVoiceEditPtr lAnswer = AnswerVoice();
        const bool lHasNotes = lAnswer && !lAnswer->IsEmpty();
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, lFlow.CheckAllowReplay());
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer,
                                    InstrumentManager() && InstrumentManager()->PlayTones() && lHasNotes);
        fGUIState.SetCtrlBtnFocus(Answered() ? cBtnNewQuestion : lHasNotes ? cBtnEvaluate : cBtnRepeat);
        UpdateInfoText();
    });
}

// Texts

void tExcTonesId::UpdateInfoText()
{
    Guarded("tExcTonesId.UpdateInfoText", [&] {
        ShowQuestionOrEvaluationTexts(
            Answered() && fStats.QuestionsAnswered() > 0, fEvaluationExtraText, [this] { return GetQuestionText(); },
            [this] { return GetQuestionExtraText(); });
    });
}

QString tExcTonesId::GetQuestionText() const
{
    using enum tExerciseID;
    if (Answered())
        return ExerciseTitle();
    switch (ExerciseID()) {
    case excChordId: return ProgStr(str::WhichChord);
    case excIntvalId: return ProgStr(str::WhichInterval);
    case excChordInv: return ProgStr(str::WhichInversion);
    case excScaleId: return ProgStr(str::WhichScale);
    case excMelodyDict: return ProgStr(str::WriteTheMelody);
    case excChordProg: return ProgStr(str::WhichProgression);
    default: return QStringLiteral("ERROR");
    }
}

QString tExcTonesId::GetQuestionExtraText() const
{
    CheckEditVoiceIndex("tExcTonesId.GetQuestionExtraText");
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (!lAnswer)
        return {};
    if (lAnswer->GetNonPreSelectedCount() <= 0) {
        if (fControlSettings.Checked(lsShowFirstTone)
            && fControlSettings.GetAnswerInstruments() != tAnswerInstruments{tAnswerInstrument::aiMultipleChoice})
            return ProgStr(fVoiceList->PlayType().PlayChoice == tPlayMethodFileV6::pcHarmonic
                               ? str::EnterTheTonesAbove
                               : str::EnterTheOtherTones);
        return {};
    }
    return GetSelectedToneNameList(true);
}

QString tExcTonesId::GetQuestionPlayText() const
{
    return ProgStr(str::ListenToTheQuestion);
}

QString tExcTonesId::GetUseranswerName(bool /*aCorrectAnswer*/, bool /*aAllowRootTone*/,
                                       bool /*aUseAccidentalSymbols*/) const
{
    return ProgStr(str::YourAnswer);
}

QString tExcTonesId::GetSelectedToneNameList(bool /*aFormatted*/) const
{
    const tVoiceEditPtr lAnswer = AnswerVoice();
    if (!lAnswer) {
        WarnInternal("tExcTonesId.GetSelectedToneNameList: EditVoice not assigned");
        return {};
    }
    return lAnswer->GetToneNameList();
}

// Showing the answer

void tExcTonesId::SetShowAnswer(bool aValue)
{
    Guarded("tExcTonesId.SetShowAnswer", [&] {
        if (aValue && !Answered()) {
            WarnInternal("tExcTonesId.SetShowAnswer: not Answered");
            return;
        }
        CheckEditVoiceIndex("tExcTonesId.SetShowAnswer");
        SetShowAnswerOfVoice(aValue, AnswerVoice());
    });
}

void tExcTonesId::SetShowAnswerOfVoice(bool aValue, const tVoiceEditPtr& aAnswerVoice)
{
    if (!aAnswerVoice || !fVoiceList)
        return;
    const tVoicePtr lQuestion = GetQuestionVoice(aAnswerVoice.get());
    const tVoicePtr lResult = aAnswerVoice->RelatedResultVoice();
    if (!aValue) {
        if (lResult) {
            lResult->SetVisible(false);
            lResult->Clear();
        }
        ::SetStaveLabel(*fVoiceList, aAnswerVoice->StaffDestStave(), {}, tQuestionRelation::qrNotSelected);
        if (lQuestion) {
            ::SetStaveLabel(*fVoiceList, lQuestion->StaffDestStave(), {}, tQuestionRelation::qrNotSelected);
            lQuestion->SetVisible(false);
        }
    } else if (GetCorrectAnswer(aAnswerVoice.get())) {
        ::SetStaveLabel(*fVoiceList, aAnswerVoice->StaffDestStave(), GetQuestionName(true, true),
                        tQuestionRelation::qrCorrect);
        if (lResult && lQuestion) {
            lResult->Clear();
            lResult->AddVoice(*lQuestion);
        }
    } else {
        const bool lCombined = lQuestion
                               && ((ExerciseID() == tExerciseID::excChordProg && lResult)
                                   || (ExerciseID() != tExerciseID::excChordProg && lQuestion->StaffBlockChords()));
        if (lCombined && lResult) {
            lResult->BeginUpdate();
            lResult->CombineVoices(*aAnswerVoice, *lQuestion, GetUseranswerName(false, true, false),
                                   GetQuestionName(true, true));
            lResult->EndUpdate();
            aAnswerVoice->SetVisible(false);
            lResult->SetVisible(true);
        } else if (lQuestion) {
            // A new question hid its notes; the right answer shown beside the student's must show them
            lQuestion->SetVisible(true);
            lQuestion->SetHideNotes(false);
            if (aAnswerVoice->Sorted()) {
                if (lResult) {
                    lResult->SetAutoCalculateEnabled(false);
                    lResult->CombineVoices(*aAnswerVoice, *lQuestion);
                }
                if (const tNotePtr lFirst = aAnswerVoice->First()) {
                    QString lName = GetUseranswerName(false, true, false);
                    if (lName == ProgStr(str::YourAnswer))
                        lName = QStringLiteral("?");
                    lFirst->SetNoteLabel(lName, tLabelStyle::lsWrong, true, tLabelAlignment::taLeftJustify)
                        .AlignOnStave = true;
                }
                if (const tNotePtr lFirst = lQuestion->First())
                    lFirst
                        ->SetNoteLabel(GetQuestionName(true, true), tLabelStyle::lsCorrect, true,
                                       tLabelAlignment::taLeftJustify)
                        .AlignOnStave = true;
            }
        }
        // On one stave with the student's answer, the right one would name both; their note labels tell them apart
        const bool lOneStave = lQuestion && lQuestion->StaffDestStave() == aAnswerVoice->StaffDestStave();
        ::SetStaveLabel(*fVoiceList, aAnswerVoice->StaffDestStave(), lOneStave ? QString() : ProgStr(str::YourAnswer),
                        lOneStave ? tQuestionRelation::qrNotSelected : tQuestionRelation::qrWrong);
        if (lQuestion && !lOneStave)
            ::SetStaveLabel(*fVoiceList, lQuestion->StaffDestStave(), ProgStr(str::CorrectAnswer),
                            tQuestionRelation::qrCorrect);
    }
    SetLimitedVoice();
}

// A new run

void tExcTonesId::ResetExercise()
{
    Guarded("tExcTonesId.ResetExercise", [&] {
        CheckEditVoiceIndex("tExcTonesId.ResetExercise");
        tExcBase::ResetExercise();
        for (const int lButton : {cBtnRepeat, cBtnPlayAnswer, cBtnEvaluate})
            fGUIState.SetCtrlBtnEnabled(lButton, false);
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
        if (fVoiceList) {
            fVoiceList->Key().Reset();
            fVoiceList->SetPlayChoice(tPlayMethodFileV6::pcHarmonic);
            if (const tVoicePtr lResult = fHasResultVoice ? ResultVoice() : nullptr)
                lResult->Clear();
            if (const tVoiceEditPtr lAnswer = AnswerVoice()) {
                if (tMngrEditVoice* lEdit = EditManager())
                    lEdit->CheckAndClearEditVoice(lAnswer);
                else
                    lAnswer->Clear();
            }
            if (const tVoicePtr lQuestion = TheQuestionVoice()) {
                lQuestion->Clear();
                lQuestion->SetStaffDestStave(0);
                // The tone that the last question gave goes with it, or it would stand before the next one
                if (const tVoiceEditPtr lAnswer = AnswerVoice())
                    lAnswer->SetFirstTone(fVoiceList->PlayType().PlayChoice, *lQuestion);
            }
            fVoiceList->Staves().ResetToClef(StaffClefSetting());
        }
        // A reset exercise counts as answered, and shows its title.
        SetAnswered(true);
        fCorrectAnswer = true;
        if (fVoiceList && InstrumentManager() && IsSelected()) {
            RefreshInstruments(false);
            UpdateInfoText();
        }
    });
}
