#include "engine/exercises/dictation/exc_dictation.h"

#include "answers/managers/mngr_timed_cursor.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "library/scores/lib_score.h"
#include "library/scores/score_reference.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_edit_rhythm.h"
#include "questions/evaluators/melody_dictation.h"
#include "questions/evaluators/rhythm_dictation.h"
#include "questions/generators/melody_questions.h"
#include "questions/generators/rhythm_questions.h"
#include "questions/setups/pitch_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"

namespace {

constexpr int cBtnPlayAnswer = 2;
constexpr int cBtnEvaluate = 3;
/// A longer list of tone names is shown as it is.
constexpr int cFormattedToneNamesLength = 70;
constexpr int cAnswerAttackOffset = -20;

constexpr tSheetParamsOptions cRhythmSheetOptions{
    tSheetParamsOption::soShowKeySignatures, tSheetParamsOption::soShowTimeSignatures,
    tSheetParamsOption::soShowBarPlaying, tSheetParamsOption::soEnsureBarPlayingIsVisible,
    tSheetParamsOption::soShowBarlines};

}  // namespace

tExcDictation::tExcDictation(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : tExcBase(aHost, aDefinition, aProperties)
{
    fNewExerciseMode = true;
    fWantedManager = tManagerID::mIdTimedCursor;
    fGUIState.CtrlBtn(cBtnRepeat).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    fGUIState.CtrlBtn(cBtnPlayAnswer).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    fGUIState.CtrlBtn(cBtnEvaluate).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    if (IsMelodicDictation()) {
        fGUIState.LargeStaffRequested = true;
        fStaffZoomIndex = tStaffZoomIndex::zixMultiTwoSingleLineMelody;
    } else {
        fGUIState.SetVisibleElement(tVisibleElement::ewStaff, true);
        fStaffZoomIndex = tStaffZoomIndex::zixMultiTwoSingleLineRhythm;
    }
    Flow().SetFlowTextOnSubText(true);
    Flow().SetAutoBarPlaying(true);
}

void tExcDictation::AfterConstruction()
{
    tExcBase::AfterConstruction();
    CheckCreateVoicelist();
    fVoiceList->SetNewVoiceListMode(true);
}

tMngrTimedCursor* tExcDictation::TimedManager() const
{
    return ManagerAs<tMngrTimedCursor>("tExcDictation.GetManager: Manager wrong type");
}

tVoiceListEdit* tExcDictation::GetEditVoiceList() const
{
    if (!fVoiceList) {
        WarnInternal("tExcDictation.GetVoiceList: fVoiceList not assigned");
        return nullptr;
    }
    auto* lList = dynamic_cast<tVoiceListEdit*>(fVoiceList.get());
    if (!lList)
        WarnInternal("tExcDictation.GetVoiceList: fVoiceList wrong type");
    return lList;
}

// The voices

std::shared_ptr<tVoiceListQuestion> tExcDictation::CreateVoicelist()
{
    return std::make_shared<tVoiceListEdit>(false);
}

void tExcDictation::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.SetCanHaveMultiVoiceEvaluation(true);
    aVoiceList.SetShowPickupRests(true);
    if (IsMelodicDictation()) {
        aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowKeySignatures, true);
        aVoiceList.PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
        aVoiceList.TimeSignature().SetNoTimeTempoBaseBeat(tNoteValue::nvWhole);
        if (OSIsSmallScreen())
            aVoiceList.SheetParams().SetSystemMarginsScaled({-1, 80, -1, 40});
        aVoiceList.Staves().ResetToClef(StaffClefSetting());
    } else {
        aVoiceList.SheetParams().SetOptions(cRhythmSheetOptions);
        aVoiceList.Staves().AddStave(tClefType::ctPercussionLine);
    }
}

tVoicePtr tExcDictation::CreateQuestionVoice() const
{
    auto lQuestion =
        std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcDictation)"));
    lQuestion->SetNewNotationInputMode(true);
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetVisible(false);
    if (IsMelodicDictation()) {
        lQuestion->SetSelectedItemEnabled(ExerciseProperty(epUsesSelectedItem));
        lQuestion->SetSelectedItemIndex(0);
        lQuestion->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    } else {
        lQuestion->SetStemDirection(tStemDirectionSetting::sdAlwaysUp);
        lQuestion->SetMidiProfile(tVoiceMidiProfile::vmpClap);
    }
    return lQuestion;
}

std::shared_ptr<tVoiceEdit> tExcDictation::CreateAnswerVoice() const
{
    const bool lRhythm = HasRhythm();
    std::shared_ptr<tVoiceEdit> lAnswer;
    if (lRhythm)
        lAnswer = std::make_shared<tVoiceEditRhythm>(tVoiceRole::vrAnswer,
                                                     QStringLiteral("AnswerRhythmVoice(tExcDictation)"));
    else
        lAnswer =
            std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer, QStringLiteral("AnswerPitchOnlyVoice(tExcDictation)"));
    lAnswer->SetNewNotationInputMode(true);
    lAnswer->SetInputCursorIsBeforeAllowed(!lRhythm);
    lAnswer->SetStaffDestStave(0);
    lAnswer->SetVisible(true);
    if (IsMelodicDictation()) {
        lAnswer->SetInputCursorVisible(true);
        lAnswer->SetInputCursor(0, false);
        lAnswer->SetSorted(false);
        lAnswer->SetStaffBlockChords(false);
        lAnswer->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    } else {
        lAnswer->SetStemDirection(tStemDirectionSetting::sdAlwaysUp);
        lAnswer->SetMidiProfile(tVoiceMidiProfile::vmpClap);
    }
    SetAnswerVoiceTools(*lAnswer, false);
    lAnswer->SetSelectedItemEnabled(ExerciseProperty(epUsesSelectedItem) && lRhythm);
    return lAnswer;
}

void tExcDictation::SetAnswerVoiceTools(tVoiceEdit& aAnswerVoice, bool aToolsOnly) const
{
    tVoiceAllowedInputTools& lTools = aAnswerVoice.AllowedTools();
    if (!aToolsOnly) {
        lTools.ClearStaff = true;
        lTools.Eraser = true;
        lTools.PlayCursor = ExerciseProperty(epUsesPlayCursor);
        lTools.Undo = ExerciseProperty(epCanUndo);
    }
    // A rhythm is written on a percussion line, where a note has no pitch for a sign to alter.
    lTools.Accidentals = !IsRhythmDictation();
    if (!HasRhythm()) {
        lTools.NoteValues = {tNoteValue::nvWhole};
        lTools.NoteTypes = {};
        return;
    }
    if (UsesScoreLibrary()) {
        lTools.NoteTypes = tNoteTypeSet::All();
    } else {
        const auto* lSetup = dynamic_cast<const tRhythmGenerateExSetup*>(ExerciseSetup().get());
        lTools.NoteTypes = lSetup ? lSetup->NoteTypesInUse() : tNoteTypeSet{};
    }
    tNoteValue lShortest = tNoteValue::nvNotSet;
    if (UsesScoreLibrary() && fVoiceList)
        lShortest = fVoiceList->SheetParams().ShortestNoteValue();
    else if (const auto* lRhythm = dynamic_cast<const tVGRhythm*>(&QuestionGenerator()))
        lShortest = lRhythm->ShortestNoteValue();
    else if (const auto* lMelody = dynamic_cast<const tVGMelody*>(&QuestionGenerator()))
        lShortest = lMelody->ShortestNoteValue();
    if (lShortest == tNoteValue::nvNotSet)
        lShortest = tNoteValue::nv32nd;
    tNoteValueSet lValues;
    for (int lValue = Ord(lShortest); lValue <= Ord(tNoteValue::nvWhole); ++lValue)
        lValues.Set(static_cast<tNoteValue>(lValue), true);
    lTools.NoteValues = lValues;
}

void tExcDictation::SetAnswerVoiceBarCount(tVoiceEdit& aAnswerVoice) const
{
    if (auto* lRhythm = dynamic_cast<tVoiceEditRhythm*>(&aAnswerVoice))
        lRhythm->SetBarCountFixed(Flow().BarsInQuestion());
}

void tExcDictation::CreateAnswerVoices()
{
    tVoiceListEdit* lList = GetEditVoiceList();
    if (!lList)
        return;
    for (const tVoicePtr& lQuestion : lList->QuestionVoices()) {
        const std::shared_ptr<tVoiceEdit> lAnswer = CreateAnswerVoice();
        lAnswer->SetRelatedVoices(lQuestion);
        lList->Insert(lList->IndexOf(lQuestion), lAnswer);
        lAnswer->SetStaffDestStave(lQuestion->StaffDestStave());
        if (IsRhythmDictation() && lList->Staves().HasIndex(lQuestion->StaffDestStave()))
            lList->Staves()[lQuestion->StaffDestStave()].SetClefType(tClefType::ctPercussionLine);
        SetAnswerVoiceBarCount(*lAnswer);
        if (IsMelodicDictation()) {
            if (HasRhythm())
                lAnswer->UpdateLeadingRests(lList->PlayType().PlayChoice);
            if (fControlSettings.Available(lsShowFirstTone))
                lAnswer->SetFirstTone(lList->PlayType().PlayChoice, *lQuestion);
        }
        if (!lList->EditVoice())
            lList->SetEditVoice(lAnswer);
        lAnswer->SetMidiAttackOffset(cAnswerAttackOffset);
    }
}

void tExcDictation::ResetVoices(tVoiceListQuestion* aVoiceList, bool aResetStaves, tVoices aVoices)
{
    tVoiceListQuestion* lList = aVoiceList ? aVoiceList : fVoiceList.get();
    if (lList) {
        lList->SetSoloSelectedVoice(false);
        if (IsMelodicDictation()) {
            lList->Staves().ResetToClef(StaffClefSetting());
            lList->Key().SetSignature(0);
            lList->Key().SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamMelodic);
            lList->SetPlayChoice(tPlayMethodFileV6::pcAscending);
            lList->PlayType().AscOrder = tPlayCombinationFileV6::poForw;
        } else {
            lList->Staves().ResetToClef(tCleffSettingV6::csPercussion);
        }
    }
    tExcBase::ResetVoices(aVoiceList, aResetStaves, std::move(aVoices));
}

// The manager

void tExcDictation::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    tExcBase::ManagerEvent(aSender, aEvent, aData, aDataInteger);
    if (&aSender != InstrumentManager())
        return;
    Guarded(OSFormat("tExcDictation.ManagerEvent: Event:%d", Ord(aEvent)), [&] {
        if (IsMelodicDictation()) {
            if (aEvent == tManagerEvent::meVoiceChanged && !Answered())
                DoAnswerVoiceChanged();
            else if (aEvent == tManagerEvent::mePlayLeadIn)
                DoPlayTonic();
        }
        if (aEvent == tManagerEvent::meSoloSelectedVoiceChanged)
            StopQuestion(false, false);
        else if (aEvent == tManagerEvent::meStopPlaybackAnswer)
            StopPlaybackAnswer();
    });
}

void tExcDictation::ManagerChanged()
{
    tExcBase::ManagerChanged();
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(Answered());
}

void tExcDictation::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    if (fVoiceList) {
        if (aValue)
            fVoiceList->SetSelectedVoice(fVoiceList->AnswerVoiceFirst());
        fVoiceList->SetSoloSelectedVoice(false);
    }
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(Answered());
}

void tExcDictation::PlayTonesChanged()
{
    fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer,
                                !NoQuestionAskedYet() && InstrumentManager() && InstrumentManager()->PlayTones());
}

bool tExcDictation::GetCorrectAnswer(const tVoiceStaff* aAnswerVoice) const
{
    if (IsRhythmDictation())
        return fStats.LastResult() == cPerfectScore;
    return tExcBase::GetCorrectAnswer(aAnswerVoice);
}

void tExcDictation::SetSelectedItemEnabled(bool aValue)
{
    tExcBase::SetSelectedItemEnabled(aValue && (HasRhythm() || HasAnsweredQuestion()));
}

void tExcDictation::ConfigureMidiPlayer(bool aAllowMetronome)
{
    tExcBase::ConfigureMidiPlayer(aAllowMetronome);
    if (IsRhythmDictation() && gMidiPlayer)
        gMidiPlayer->SetDefaultMainProfile(tMainProfileID::ptPrimary);
}

void tExcDictation::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcBase::ControlSettingChanged(aSetting, aAllowGUIupdate);
    AnswerSettingChanged(
        aSetting, aAllowGUIupdate, [this] { return TimedManager(); }, IsMelodicDictation());
}

// The setup

void tExcDictation::UpdateExerciseFromExSetup()
{
    Guarded("tExcDictation.UpdateExerciseFromExSetup", [&] {
        if (!fVoiceList) {
            WarnInternal("tExcDictation.UpdateExerciseFromExSetup: VoiceList not assigned");
            return;
        }
        tExcBase::UpdateExerciseFromExSetup();
        if (IsRhythmDictation()) {
            const auto* lSetup = dynamic_cast<const tRhythmGenerateExSetup*>(ExerciseSetup().get());
            fRequireSustainedRhythm = lSetup && lSetup->HasRests();
            ForEachAnswerVoice([this](tVoiceEdit& aAnswer) { SetAnswerVoiceTools(aAnswer, true); });
        }
        UpdateVoiceListFromExSetup();
    });
}

void tExcDictation::UpdateVoiceListFromExSetup()
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get());
    if (!lSetup)
        return;
    if (UsesScoreLibrary() && lSetup->ScoreReferenceList().IsEmpty())
        WarnInternal("tExcDictation.UpdateVoiceListFromExSetup: IsSourceScoreLibrary:%d ScoreReferenceList.Count:%d", 1,
                     0);
    if (UsesScoreLibrary() && !lSetup->ScoreReferenceList().IsEmpty()) {
        // The meter and the swing of the first score.
        if (const std::shared_ptr<tLibScore>& lScore = lSetup->ScoreReferenceList()[0]->GetScore()) {
            const tVoiceListEdit& lScoreVoices = lScore->GetVoiceList();
            fVoiceList->SetSwingOptions(lScoreVoices.Swing8th(), lScoreVoices.Swing16th());
            fVoiceList->TimeSignature().SetTimeSignatureIndex(lScore->TimeSignature());
        } else {
            WarnInternal("tExcDictation.UpdateVoiceListFromExSetup: lScoreRef.Score not assigned");
        }
    } else if (!UsesScoreLibrary()) {
        fVoiceList->UpdateStavesContentsInfo(true);
        fVoiceList->SetSwingOptions(lSetup->Swing8th(), lSetup->Swing16th());
        fVoiceList->TimeSignature().SetTimeSignatureIndex(lSetup->TimeSignature());
    }
    ForEachAnswerVoice([this](tVoiceEdit& aAnswer) { SetAnswerVoiceBarCount(aAnswer); });
}

void tExcDictation::UpdateGUIfromExSetup()
{
    tExcBase::UpdateGUIfromExSetup();
    tMngrTimedCursor* lManager = TimedManager();
    if (!lManager)
        WarnInternal("tExcDictation.UpdateGUIfromExSetup: InstrumentManager not assigned");
    else if (IsRhythmDictation())
        lManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
}

// The question

void tExcDictation::MakeQuestion()
{
    Guarded("tExcDictation.MakeQuestion", [&] {
        if (IsMelodicDictation())
            fVoiceList->Staves().ResetToClef(StaffClefSetting());
        ResetVoices(nullptr, true, {});
        QuestionGenerator().GenerateNew(*fVoiceList, [this] { return CreateQuestionVoice(); });
        const tVoices lQuestions = fVoiceList->QuestionVoices();
        fVoiceList->SheetParams().SetShortestNoteValue(HasRhythm() ? fVoiceList->GetShortestNoteValue(true)
                                                                   : tNoteValue::nvWhole);
        Flow().SetBarsInQuestion(tVoiceListStaff::GetBarCount(lQuestions));
        CreateAnswerVoices();
        SetAnswered(false);
        ReduceScoreAccompaniment();
        tExcBase::MakeQuestion();
        if (!IsMelodicDictation())
            return;
        if (InstrumentManager())
            InstrumentManager()->SetReadOnly(Answered());
        UpdateToneRangeLimits(tVoiceListStaff::GetHighestAndLowestTone(lQuestions));
        UpdateLimitedVoices();
        ShowFirstTones();
        RefreshInstruments(false);
        // A score without key signature is spelled as its question is.
        const auto* lMelody = dynamic_cast<const tVGMelody*>(&QuestionGenerator());
        const std::shared_ptr<tLibScore> lScore =
            UsesScoreLibrary() && lMelody ? lMelody->ScoreLibGenerator().CurrentScore() : nullptr;
        tKey& lKey = fVoiceList->Key();
        if (lScore && lScore->Key() == 0) {
            lKey.SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamCustom);
            lKey.ResetCustomAccidentals(tPreferedAccidentalMethod::pamMelodic, -1);
            ForEachAnswerVoice([&](tVoiceEdit& aAnswer) {
                if (const tVoicePtr lQuestion = aAnswer.RelatedQuestionVoice())
                    lKey.DetectAndSetCustomAccidentals(lQuestion->Notes());
            });
        } else {
            lKey.SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamMelodic);
        }
        // One tone alone gives nothing to be shown first.
        fHost.CtrlSettingTempForceValue(lsShowFirstTone, !tVoiceListStaff::CheckNonRestCount(lQuestions, 2), false);
    });
}

void tExcDictation::NewQuestion()
{
    if (!fVoiceList) {
        WarnInternal("tExcDictation.NewQuestion: VoiceList not assigned");
        return;
    }
    if (!InstrumentManager()) {
        WarnInternal("tExcDictation.NewQuestion: InstrumentManager not assigned");
        return;
    }
    Guarded("tExcDictation.NewQuestion", [&] {
        tVoiceListEdit* lList = GetEditVoiceList();
        tMngrTimedCursor* lManager = TimedManager();
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        if (IsMelodicDictation()) {
            SetAnswered(false);
            Flow().SetPlayQuestionCount(0);
            fGUIState.SetCtrlBtnPlaying(-1, false);
            if (lManager)
                lManager->ForceEndDrag(false);
            SetShowAnswer(false);
            MakeQuestion();
            const tVoiceEditPtr lEdit = lList ? lList->EditVoice() : nullptr;
            const tVoicePtr lQuestion = lEdit ? lEdit->RelatedQuestionVoice() : nullptr;
            tNotePtr lFirst;
            if (fControlSettings.Checked(lsShowFirstTone) && HasRhythm() && lQuestion) {
                lFirst = lQuestion->NoteAt(lQuestion->GetFirstNonRestIndex());
                if (!lFirst)
                    WarnInternal("tExcDictation.NewQuestion: Question contains only rests");
            }
            if (lManager)
                lManager->ResetNotetoolbarSettings(lFirst, tNoteValue::nvNotSet);
            if (lEdit)
                lEdit->SetVisible(true);
            RefreshInstruments(false);
            UpdateInfoText();
            tExcBase::NewQuestion();
            fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, IsCustomizedExercise());
            fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
            PlayData(piQuestionAsk);
        } else {
            fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, IsCustomizedExercise());
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, MaxPlayQuestion() == 0 || MaxPlayQuestion() > 1);
            fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, true);
            Flow().SetPlayQuestionCount(0);
            SetShowAnswer(false);
            MakeQuestion();
            const tVoiceEditPtr lEdit = lList ? lList->EditVoice() : nullptr;
            if (const tVoicePtr lQuestion = lEdit ? lEdit->RelatedQuestionVoice() : nullptr;
                lQuestion && lManager && !lQuestion->IsEmpty())
                lManager->ResetNotetoolbarSettings(lQuestion->First(), tNoteValue::nvNotSet);
            UpdateInfoText();
            tExcBase::NewQuestion();
            if (fStats.QuestionsAsked() == 1)
                fGUIState.NotifyGUI(egpStaffAutoZoom2rows);
            PlayData(piQuestionAsk);
        }
    });
}

void tExcDictation::SetupMetronome(tPlayItem aPlayItem, bool aForLeadIn)
{
    if (!gMidiPlayer)
        return;
    gMidiPlayer->SetMetronome(false);
    if (IsQuestionItem(aPlayItem) || aPlayItem == piUserAnswer || aPlayItem == piLeadIn) {
        if (HasRhythm())
            gMidiPlayer->SetMetronome(aForLeadIn ? Flow().GetHasCountInBar(false)
                                                 : fControlSettings.Checked(lsPlayQuestionWithMetro));
        gMidiPlayer->SetMetronomeSound(true);
    } else {
        gMidiPlayer->SetMetronomeSound(false);
    }
}

void tExcDictation::PlayData(tPlayItem aPlayItem)
{
    Guarded("tExcDictation.PlayData", [&] {
        if (!fVoiceList) {
            WarnInternal("tExcDictation.PlayData: VoiceList not assigned");
            return;
        }
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        const bool lQuestionItem = IsQuestionItem(aPlayItem);
        const bool lCountIn = Flow().GetHasCountInBar(false);
        if (IsMelodicDictation()) {
            if (tMngrTimedCursor* lManager = TimedManager())
                lManager->SetAudioRecordingEnabled(false);
            const bool lTonic = ClearPlayerFor(aPlayItem);
            if (aPlayItem == piQuestionAsk || aPlayItem == piLeadIn) {
                if (lTonic || lCountIn) {
                    SetupMetronome(aPlayItem, true);
                    Flow().MidiPlayerAddLeadIn(fVoiceList->TimeSignature(), aPlayItem != piLeadIn, &fVoiceList->Key(),
                                               -1);
                }
            } else if (lCountIn) {
                SetupMetronome(aPlayItem, true);
                Flow().MidiPlayerAddLeadIn(fVoiceList->TimeSignature(), true, nullptr, -1);
            }
            if (aPlayItem != piLeadIn) {
                SetupMetronome(aPlayItem, false);
                MarkQuestionPlayStart(lTonic, lCountIn);
            }
            if (lQuestionItem || aPlayItem == piUserAnswer)
                AddContentsToMidiPlayer(aPlayItem);
            else if (aPlayItem == piLeadIn && gMidiPlayer && gMidiPlayer->UseEventList())
                gMidiPlayer->EventListToBufferPlayer(false, true);
            StartPlaying(aPlayItem, GetQuestionPlayText());
            return;
        }
        Flow().Clear();
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        Flow().SetIsPlaying(aPlayItem);
        if (lCountIn) {
            if (gMidiPlayer)
                gMidiPlayer->SetMetronome(true);
            Flow().MidiPlayerAddLeadIn(fVoiceList->TimeSignature(), true, nullptr, -1);
        }
        if (gMidiPlayer)
            gMidiPlayer->SetMetronome(fControlSettings.Checked(lsPlayQuestionWithMetro));
        Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        if (lQuestionItem || aPlayItem == piUserAnswer) {
            AddContentsToMidiPlayer(aPlayItem);
            if (gMidiPlayer)
                gMidiPlayer->PlayBuffer(true);
        }
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
        if (!lQuestionItem) {
            fGUIState.SetCtrlBtnPlaying(cBtnPlayAnswer, false);
        } else {
            if (aPlayItem != piQuestionCorrectAnswer)
                Flow().SetQuestionPlayText(ProgStr(str::ListenAndWriteDown));
            // It stops what plays, also when the question may not be heard again
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
            fGUIState.SetCtrlBtnPlaying(cBtnRepeat, false);
        }
        fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
    });
}

void tExcDictation::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    if (!fVoiceList) {
        WarnInternal("tExcDictation.AddContentsToMidiPlayer: VoiceList not assigned");
        return;
    }
    ReduceScoreAccompaniment();
    const tVoiceRole lSilent = aPlayItem == piUserAnswer ? tVoiceRole::vrQuestion : tVoiceRole::vrAnswer;
    for (const tVoicePtr& lVoice : fVoiceList->Voices())
        lVoice->SetMute(lVoice->VoiceRole() == tVoiceRole::vrResult || lVoice->VoiceRole() == lSilent);
    int lEndBar = -1;
    // Without a meter every tone is a bar.
    if (fVoiceList->TimeSignature().Index() == tTimeSignatureIndex::tsNoTime) {
        const tVoiceEditPtr lAnswer =
            fVoiceList->AnswerVoiceSelected() ? fVoiceList->AnswerVoiceSelected() : fVoiceList->AnswerVoiceFirst();
        if (!lAnswer)
            WarnInternal("tExcDictation.AddContentsToMidiPlayer: AnswerVoice not assigned");
        if (aPlayItem == piUserAnswer && lAnswer && lAnswer->Count() > 0)
            lEndBar = lAnswer->Count() - 1;
        else
            lEndBar = Flow().BarsInQuestion() - 1;
    }
    if (gMidiPlayer)
        gMidiPlayer->AddVoiceList(*fVoiceList, 0, lEndBar);
}

void tExcDictation::RepeatQuestion()
{
    PlayData(Answered() ? piQuestionCorrectAnswer : piQuestionAskRepeat);
}

void tExcDictation::DoPlayTonic()
{
    if (ExerciseProperty(epCanPlayTonic) && !NoQuestionAskedYet())
        PlayData(piLeadIn);
}

void tExcDictation::AutoNewQuestionTimerTimer()
{
    if (IsMelodicDictation())
        if (tMngrTimedCursor* lManager = TimedManager())
            lManager->ForceEndDrag(false);
    NewQuestion();
}

void tExcDictation::StopPlaybackAnswer()
{
    if (Flow().IsPlaying() == piUserAnswer)
        StopQuestion(false, false);
}

bool tExcDictation::HasEnteredNotes() const
{
    return fVoiceList && tVoiceListStaff::CheckNonGrayedCount(fVoiceList->AnswerVoices(), 1);
}

void tExcDictation::DoAnswerVoiceChanged()
{
    UpdateInfoText();
    const bool lEnough = HasEnteredNotes();
    PlayTonesChanged();
    const bool lWasEnabled = fGUIState.CtrlBtn(cBtnEvaluate).Enabled;
    fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, lEnough);
    if (!lEnough && fGUIState.CtrlBtnSettings().FocusedButtonIndex == cBtnEvaluate)
        fGUIState.SetCtrlBtnFocus(cBtnRepeat);
    else if (!lWasEnabled && lEnough)
        fGUIState.SetCtrlBtnFocus(cBtnEvaluate);
    const tAutoAnswerFileV6 lAuto = fControlSettings.AutoEvaluateType();
    if (HasRhythm() || lAuto == tAutoAnswerFileV6::aaDisabled || !AnswerEvaluator())
        return;
    const tVoiceEditPtr lAnswer =
        fVoiceList->AnswerVoiceSelected() ? fVoiceList->AnswerVoiceSelected() : fVoiceList->AnswerVoiceFirst();
    if (!lAnswer) {
        WarnInternal("tExcDictation.DoAnswerVoiceChanged: AnswerVoice not assigned");
        return;
    }
    const tVoicePtr lQuestion = lAnswer->RelatedQuestionVoice();
    if (!lQuestion) {
        WarnInternal("tExcDictation.DoAnswerVoiceChanged: QuestionVoice not assigned");
        return;
    }
    if (AnswerEvaluator()->CheckAutoEvaluation(lAuto, *lAnswer, *lQuestion))
        EvaluateAnswer();
}

void tExcDictation::EvaluateAnswer()
{
    auto* lMelodic = dynamic_cast<tAEMelodyDictation*>(AnswerEvaluator());
    auto* lRhythm = dynamic_cast<tAERhythmDictation*>(AnswerEvaluator());
    if (!AnswerEvaluator()) {
        WarnInternal("tExcDictation.EvaluateAnswer: AnswerEvaluator not assigned");
        return;
    }
    if ((IsMelodicDictation() && !lMelodic) || (IsRhythmDictation() && !lRhythm)) {
        WarnInternal("tExcDictation.EvaluateAnswer: AnswerEvaluator wrong type");
        return;
    }
    int lStep = 0;
    try {
        ResetPlayCursor();
        if (IsMelodicDictation()) {
            StopForEvaluation(lStep);
            lStep = 3;
            if (tMngrTimedCursor* lManager = TimedManager())
                lManager->ForceEndDrag(true);
            if (Answered())
                return;
            lStep = 4;
            fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
            fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
            fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
            PlayTonesChanged();
            lStep = 5;
            lMelodic->SetNoteIdentification(tNoteIdentificationFileV6::niAnyOctave);
            lMelodic->SetSkipFirstTone(false);
            const int lResult = lMelodic->Evaluate(*fVoiceList);
            fCorrectAnswer = lResult == cPerfectScore;
            fEvaluationText.clear();
            fEvaluationExtraText = lMelodic->EvaluationMessage();
            lStep = 6;
            SetAnswered(true);
            if (fSharedRes.AutoRepeatQuestionTimerEnabled())
                WarnInternal("tExcDictation.EvaluateAnswer: fSharedRes.AutoRepeatQuestionTimerEnabled: true");
            fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
            ShowEvaluatedAnswer(lResult, lStep);
            return;
        }
        if (Answered())
            return;
        lStep = 1;
        fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, true);
        fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
        SetAnswered(true);
        lStep = 2;
        lRhythm->SetEvaluateNoteLength(fControlSettings.Checked(lsEvaluateLength));
        const int lResult = lRhythm->Evaluate(*fVoiceList);
        fEvaluationText = lRhythm->EvaluationMessage();
        lStep = 3;
        fStats.QuestionIsNowAnswered(lResult);
        tExcBase::EvaluateAnswer();
        SetInfoTextSub(fEvaluationText);
        lStep = 4;
        SetShowAnswer(true);
        ShowResult(fStats.LastResult());
        NotifyQuestionAndScoreChanged();
        if (CheckAutoNewQuestion())
            fSharedRes.SetAutoNewQuestionTimerEnabled(true);
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("tExcDictation.EvaluateAnswer: Step:%d failed", lStep));
    }
}

void tExcDictation::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    Guarded("tExcDictation.StopQuestion", [&] {
        tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        if (IsMelodicDictation())
            if (tMngrTimedCursor* lManager = TimedManager())
                lManager->SetAudioRecordingEnabled(fControlSettings.Checked(lsWave) && IsActive());
        ResumeWaitingForAnswer(aStoppedByUser);
        auto& lFlow = FlowAs<tExcNonRealTimeFlow>();
        if (IsMelodicDictation()) {
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, lFlow.CheckAllowReplay());
            fGUIState.SetCtrlBtnFocus(Answered() ? cBtnNewQuestion : HasEnteredNotes() ? cBtnEvaluate : cBtnRepeat);
        } else {
            fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion,
                                        Answered() || fStats.QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, lFlow.CheckAllowReplay());
            fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, !Answered());
            if (!fGUIState.SetCtrlBtnFocus(cBtnRepeat))
                fGUIState.SetCtrlBtnFocus(cBtnEvaluate);
        }
        PlayTonesChanged();
        UpdateInfoText();
    });
}

// Texts

void tExcDictation::UpdateInfoText()
{
    Guarded("tExcDictation.UpdateInfoText", [&] {
        if (IsMelodicDictation()) {
            ShowQuestionOrEvaluationTexts(
                HasAnsweredQuestion(), fEvaluationExtraText, [this] { return GetQuestionText(); },
                [this] { return GetQuestionExtraText(); });
            return;
        }
        if (Answered()) {
            SetInfoTextSub(fEvaluationText);
        } else {
            SetInfoText(ProgStr(str::WriteTheRhythm));
            SetInfoTextSub(ProgStr(str::ListenAndWriteDown) + QStringLiteral("\r\n") + ProgStr(str::EnterTheNotes));
        }
    });
}

QString tExcDictation::GetQuestionText() const
{
    if (Answered())
        return ExerciseTitle();
    return ProgStr(IsMelodicDictation() ? str::WriteTheMelody : str::WriteTheRhythm);
}

QString tExcDictation::GetQuestionExtraText() const
{
    return IsMelodicDictation() ? ProgStr(str::EnterTheNotes) : QString();
}

QString tExcDictation::GetQuestionPlayText() const
{
    if (!IsMelodicDictation())
        return {};
    QString lText = ProgStr(str::ListenToTheDictation);
    if (const QString lExtra = GetQuestionExtraText(); !lExtra.isEmpty())
        lText += QStringLiteral("\r\n") + lExtra;
    return lText;
}

QString tExcDictation::GetSelectedToneNameList() const
{
    const tVoiceListEdit* lList = GetEditVoiceList();
    const tVoiceEditPtr lEdit = lList ? lList->EditVoice() : nullptr;
    if (!lEdit) {
        WarnInternal("tExcDictation.GetSelectedToneNameList: EditVoice not assigned");
        return {};
    }
    const QString lNames = lEdit->GetToneNameList();
    return lNames.size() < cFormattedToneNamesLength ? ProgStr(str::YouHaveEntered, lNames) : lNames;
}

void tExcDictation::UpdateLimitedVoices()
{
    if (!fVoiceList)
        return;
    const bool lShowsWrong = Answered() && !fCorrectAnswer;
    for (const tVoicePtr& lVoice : fVoiceList->Voices())
        lVoice->SetIncludeInLimited(lVoice->VoiceRole() == tVoiceRole::vrAnswer
                                    || (lVoice->VoiceRole() == tVoiceRole::vrQuestion && lShowsWrong));
}

// Showing the answer

void tExcDictation::SetShowAnswer(bool aValue)
{
    Guarded("tExcDictation.SetShowAnswer", [&] {
        if (aValue && !Answered()) {
            WarnInternal("tExcDictation.SetShowAnswer: not Answered");
            return;
        }
        if (!fVoiceList)
            return;
        for (const tVoicePtr& lVoice : fVoiceList->AnswerVoices())
            SetShowAnswerOfVoice(aValue, std::dynamic_pointer_cast<tVoiceEdit>(lVoice));
        RefreshInstruments(false);
        if (IsMelodicDictation())
            UpdateLimitedVoices();
    });
    // Shown, a wrong answer and its correction stand on staves of their own.
    if (aValue && Answered())
        UpdateSheetOptions();
}

void tExcDictation::SetShowAnswerOfVoice(bool aValue, const tVoiceEditPtr& aAnswerVoice)
{
    if (!aAnswerVoice) {
        WarnInternal("tExcDictation.SetShowAnswer: AnswerVoice not assigned");
        return;
    }
    const tVoicePtr lQuestion = aAnswerVoice->RelatedQuestionVoice();
    if (!lQuestion) {
        WarnInternal("tExcDictation.SetShowAnswer: QuestionVoice not assigned");
        return;
    }
    tSystem& lStaves = fVoiceList->Staves();
    const auto lLabel = [&](int aStave, const QString& aCaption, tQuestionRelation aRelation) {
        SetStaveLabel(*fVoiceList, aStave, aCaption, aRelation);
    };
    if (!aValue) {
        lLabel(aAnswerVoice->StaffDestStave(), {}, tQuestionRelation::qrNotSelected);
        lLabel(lQuestion->StaffDestStave(), {}, tQuestionRelation::qrNotSelected);
        lQuestion->SetVisible(false);
    } else if (GetCorrectAnswer(aAnswerVoice.get())) {
        lLabel(aAnswerVoice->StaffDestStave(), ProgStr(str::CorrectAnswer), tQuestionRelation::qrCorrect);
    } else {
        // The right answer goes onto a stave of its own below the answer; an answer on a grand staff gets a grand
        // staff below it, the right answer on the same one of its two staves.
        const int lStave = aAnswerVoice->StaffDestStave();
        const bool lOnGrandStaff =
            IsMelodicDictation() && lStaves.HasIndex(lStave) && lStaves[lStave].IsPartOfGrandStaff();
        const int lBelow = lOnGrandStaff ? lStaves.LowerStaveIndex(lStave) + 1 : lStave + 1;
        if (lOnGrandStaff) {
            lStaves.InsertStave(lBelow, tClefType::ctG, tStaveGroupType::sgtGrandStaffBegin);
            lStaves.InsertStave(lBelow + 1, tClefType::ctF, tStaveGroupType::sgtGrandStaffEnd);
        } else {
            tClefType lClef = tClefType::ctG;
            if (IsRhythmDictation())
                lClef = lQuestion->MidiProfile() == tVoiceMidiProfile::vmpClap ? tClefType::ctPercussionLine
                                                                               : tClefType::ctG;
            else if (lStaves.HasIndex(lStave))
                lClef = lStaves[lStave].ClefType();
            lStaves.InsertStave(lBelow, lClef);
        }
        const int lAdded = lOnGrandStaff ? 2 : 1;
        for (const tVoicePtr& lVoice : fVoiceList->Voices())
            if (lVoice != lQuestion && lVoice->Visible() && lVoice->StaffDestStave() >= lBelow)
                lVoice->SetStaffDestStave(lVoice->StaffDestStave() + lAdded);
        const int lCorrection = lBelow + (lOnGrandStaff ? lStave - lStaves.UpperStaveIndex(lStave) : 0);
        lQuestion->SetStaffDestStave(lCorrection);
        if (IsRhythmDictation() && lQuestion->MidiProfile() != tVoiceMidiProfile::vmpClap) {
            fVoiceList->UpdateStavesContentsInfo(true);
            fVoiceList->AutoSetClefOfStaves(tClefType::ctNoClef, -1);
        }
        lQuestion->SetVisible(true);
        if (IsMelodicDictation() && aAnswerVoice->Sorted())
            WarnInternal("tExcDictation.SetShowAnswer: AnswerVoice is Sorted");
        lLabel(lStave, ProgStr(str::YourAnswer), tQuestionRelation::qrWrong);
        lLabel(lCorrection, ProgStr(str::CorrectAnswer), tQuestionRelation::qrCorrect);
    }
    // An answer on show can be changed, but not made longer.
    aAnswerVoice->SetModifyOnly(aValue);
}

// A new run

void tExcDictation::ResetExercise()
{
    Guarded("tExcDictation.ResetExercise", [&] {
        tExcBase::ResetExercise();
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        for (const int lButton : {cBtnRepeat, cBtnPlayAnswer, cBtnEvaluate})
            fGUIState.SetCtrlBtnEnabled(lButton, false);
        fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
        fCorrectAnswer = false;
        ResetVoices(nullptr, true, {});
        ResetPlayCursor();
        SetAnswered(true);
        if (IsMelodicDictation()) {
            if (IsSelected())
                RefreshInstruments(false);
            if (fVoiceList)
                fVoiceList->Staves().ResetToClef(StaffClefSetting());
        }
        SetShowAnswer(false);
    });
}

void tExcDictation::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcBase::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    QuestionGenerator().GenerateNew(aVoiceList, [this] { return CreateQuestionVoice(); });
    if (const tVoicePtr lQuestion =
            aVoiceList.QuestionVoiceSelected() ? aVoiceList.QuestionVoiceSelected() : aVoiceList.QuestionVoiceFirst())
        lQuestion->SetVisible(true);
    SpaceByShortestNote(aVoiceList);
}

// The two dictations

tExcMelodicDictation::tExcMelodicDictation(iExerciseHost& aHost)
    : tExcDictation(aHost,
                    tExcDefine::Create<tVGMelody, tAEMelodyDictation, tExcNonRealTimeFlow>(tExerciseID::excMelodyDict),
                    {epAlwaysInputSoundWhenAnswered, epCanPlayTonic, epCanUndo, epCanAddIntervals, epUsesPlayCursor,
                     epUsesSelectedItem, epUsesMidiPlayerEventList})
{
}

tExcRhythmDictation::tExcRhythmDictation(iExerciseHost& aHost)
    : tExcDictation(aHost,
                    tExcDefine::Create<tVGRhythm, tAERhythmDictation, tExcNonRealTimeFlow>(tExerciseID::excRhythmDict),
                    {epPercussiveExercise, epAlwaysInputSoundWhenAnswered, epCanUndo, epUsesPlayCursor,
                     epUsesSelectedItem, epUsesMidiPlayerEventList})
{
}
