#include "engine/exercises/correction/exc_rhythm_correction.h"

#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_edit.h"
#include "questions/evaluators/answer_evaluator.h"
#include "questions/generators/rhythm_correction.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"

namespace {

constexpr tSheetParamsOptions cCorrectionSheetOptions{
    tSheetParamsOption::soShowTimeSignatures, tSheetParamsOption::soShowBarPlaying,
    tSheetParamsOption::soUseArrowCursor, tSheetParamsOption::soEnsureBarPlayingIsVisible,
    tSheetParamsOption::soShowBarlines};

/// What a found change earns, and what a note wrongly marked costs.
constexpr int cFoundScore = 100;
constexpr int cFalseMarkPenalty = 50;
constexpr int cNoHitLevel = 5;

}  // namespace

tExcRhythmCorrection::tExcRhythmCorrection(iExerciseHost& aHost)
    : tExcBase(aHost, tExcDefine::Create<tVGRhythmCorrection, void, tExcNonRealTimeFlow>(tExerciseID::excRhythmCorr),
               {epPercussiveExercise}),
      fVGRhythmCorrection(dynamic_cast<tVGRhythmCorrection&>(QuestionGenerator()))
{
    fWantedManager = tManagerID::mIdRhythmCorrection;
    fGUIState.CtrlBtn(cBtnRepeat).ImageIndex = tCtrlBtnImageKind::cbiPlayChanged;
    fGUIState.CtrlBtn(cBtnPlayOriginal).ImageIndex = tCtrlBtnImageKind::cbiPlayOriginal;
    fGUIState.CtrlBtn(cBtnEvaluate).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    fGUIState.SetVisibleElement(tVisibleElement::ewStaff, true);
    fGUIState.SetVisibleElement(tVisibleElement::ewInfoText2, true);
    Flow().SetAutoBarPlaying(true);
    Flow().SetFlowTextOnSubText(true);
    fStaffZoomIndex = tStaffZoomIndex::zixMultiTwoSingleLineRhythm;
}

void tExcRhythmCorrection::LanguageChanged()
{
    tExcBase::LanguageChanged();
    fGUIState.CtrlBtn(cBtnRepeat).Caption = ProgStr(str::PlayChanged);
    fGUIState.CtrlBtn(cBtnPlayOriginal).Caption = ProgStr(str::PlayOriginal);
    fGUIState.CtrlBtn(cBtnEvaluate).Caption = ProgStr(str::CheckAnswer);
}

tVoiceListEdit& tExcRhythmCorrection::GetEditVoiceList() const
{
    auto* lList = dynamic_cast<tVoiceListEdit*>(fVoiceList.get());
    if (!lList)
        FailAssertion("tExcRhythmCorrection.GetVoiceList: fVoiceList not tVoiceListEdit");
    return *lList;
}

std::shared_ptr<tVoiceEdit> tExcRhythmCorrection::WrittenVoice() const
{
    return fVoiceList ? GetEditVoiceList().EditVoice() : nullptr;
}

tVoicePtr tExcRhythmCorrection::ChangedVoice() const
{
    return fVoiceList ? fVoiceList->QuestionVoiceFirst() : nullptr;
}

std::shared_ptr<tVoiceListQuestion> tExcRhythmCorrection::CreateVoicelist()
{
    return std::make_shared<tVoiceListEdit>(false);
}

void tExcRhythmCorrection::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tExcBase::ConfigAVoicelist(aVoiceList);
    aVoiceList.SheetParams().SetOptions(cCorrectionSheetOptions);
    aVoiceList.Staves().AddStave(tClefType::ctPercussionLine);
    const bool lExample = QuestionGenerator().ExampleMode();
    if (lExample) {
        auto lWritten = std::make_shared<tVoiceStaff>(tVoiceRole::vrNone,
                                                      QStringLiteral("ExampleVoiceOriginal(tExcRhythmCorrection)"));
        lWritten->SetVisible(true);
        lWritten->SetNoteMarking(true);
        aVoiceList.Add(lWritten);
    } else {
        auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList);
        if (!lEditList)
            FailAssertion("tExcRhythmCorrection.ConfigAVoicelist");
        auto lWritten = std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer,
                                                     QStringLiteral("EditVoiceOriginal(tExcRhythmCorrection)"));
        lWritten->SetInputCursorVisible(false);
        lWritten->SetVisible(true);
        lWritten->SetNoteMarking(true);
        aVoiceList.Add(lWritten);
        lEditList->SetEditVoice(lWritten);
    }
    auto lChanged = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion,
                                                  QStringLiteral("QuestionVoiceModified(tExcRhythmCorrection)"));
    lChanged->SetVisible(lExample);
    aVoiceList.Add(lChanged);
    for (const tVoicePtr& lVoice : aVoiceList.Voices()) {
        lVoice->SetStaffDestStave(0);
        lVoice->SetStemDirection(tStemDirectionSetting::sdAutoFromPitch);
    }
}

void tExcRhythmCorrection::UpdateExerciseFromExSetup()
{
    if (auto* lSetup = dynamic_cast<tRhythmExSetup*>(ExerciseSetup().get()))
        lSetup->SetForcePercussive(true);
    tExcBase::UpdateExerciseFromExSetup();
    if (fVoiceList && fVoiceList->SheetParams().ShortestNoteValue() == tNoteValue::nvNotSet)
        fVoiceList->SheetParams().SetShortestNoteValue(tNoteValue::nv32nd);
}

void tExcRhythmCorrection::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    // Marks can be changed only before the evaluation.
    if (const std::shared_ptr<tVoiceEdit> lWritten = WrittenVoice())
        lWritten->SetReadOnly(aValue);
}

void tExcRhythmCorrection::MakeQuestion()
{
    ResetVoices(fVoiceList.get(), true, {});
    const std::shared_ptr<tVoiceEdit> lWritten = WrittenVoice();
    if (!lWritten)
        WarnInternal("tExcRhythmCorrection.MakeQuestion: EditVoice not assigned");
    else
        fVGRhythmCorrection.GenerateNew(*lWritten, *fVoiceList);
    SetAnswered(false);
    tExcBase::MakeQuestion();
}

void tExcRhythmCorrection::NewQuestion()
{
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    SetShowAnswer(false);
    MakeQuestion();
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
    fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
    fGUIState.SetCtrlBtnEnabled(cBtnPlayOriginal, true);
    fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
    if (fStats.QuestionsAsked() == 1)
        fGUIState.NotifyGUI(egpStaffAutoZoom2rows);
    RefreshInstruments(false);
    fGUIState.SetCtrlBtnFocus(cBtnRepeat);
    Flow().SetPlayQuestionCount(0);
    tExcBase::NewQuestion();
    PlayQuestion();
}

void tExcRhythmCorrection::PlayQuestion()
{
    PlayVersion(Answered() ? piQuestionCorrectAnswer : piQuestionAsk);
}

void tExcRhythmCorrection::PlayVersion(tPlayItem aPlayItem)
{
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
    if (aPlayItem == piQuestionAskVariant) {
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, false);
        fGUIState.SetCtrlBtnPlaying(cBtnPlayOriginal, true);
    } else {
        fGUIState.SetCtrlBtnPlaying(cBtnRepeat, true);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayOriginal, false);
    }
    Flow().SetIsPlaying(aPlayItem);
    const bool lChanged = aPlayItem == piQuestionAsk || aPlayItem == piQuestionCorrectAnswer;
    const tVoicePtr lVoice = lChanged ? ChangedVoice() : WrittenVoice();
    Flow().Clear();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    if (!lVoice)
        return;
    if (Flow().GetHasCountInBar(false)) {
        if (gMidiPlayer)
            gMidiPlayer->SetMetronome(true);
        Flow().MidiPlayerAddLeadIn(*lVoice->SharedTimeSignature(), true, nullptr, -1);
    }
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(fControlSettings.Checked(lsPlayQuestionWithMetro));
    Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    int lText = str::ChangedVersionPlays;
    if (aPlayItem == piQuestionCorrectAnswer)
        lText = str::PlayedVersion;
    else if (aPlayItem == piQuestionAskVariant)
        lText = str::WrittenVersion;
    Flow().SetQuestionPlayText(ProgStr(lText));
    if (gMidiPlayer) {
        gMidiPlayer->AddSingleVoice(*lVoice);
        gMidiPlayer->PlayBuffer(true);
    }
}

void tExcRhythmCorrection::EvaluateAnswer()
{
    if (Answered())
        return;
    Guarded("tExcRhythmCorrection.EvaluateAnswer", [&] {
        fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        SetAnswered(true);
        for (const int lButton : {cBtnRepeat, cBtnPlayOriginal, cBtnNewQuestion})
            fGUIState.SetCtrlBtnEnabled(lButton, true);
        fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, false);
        fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);

        const std::set<int>& lChangedIndexes = fVGRhythmCorrection.GetChangeIndexSet();
        int lChanged = 0;
        int lFound = 0;
        int lFalseMarks = 0;
        if (const std::shared_ptr<tVoiceEdit> lWritten = WrittenVoice()) {
            for (int lIndex = 0; lIndex < lWritten->Count(); ++lIndex) {
                tNote& lNote = *(*lWritten)[lIndex];
                const bool lWasChanged = lChangedIndexes.contains(lIndex);
                if (lWasChanged)
                    ++lChanged;
                if (lWasChanged && lNote.Marked()) {
                    ++lFound;
                    lNote.SetEvaluation(tNoteEvaluation::neCorrect);
                } else if (lWasChanged || lNote.Marked()) {
                    if (!lWasChanged)
                        ++lFalseMarks;
                    lNote.SetEvaluation(tNoteEvaluation::neWrong);
                } else {
                    lNote.SetEvaluation(tNoteEvaluation::neNotEvaluated);
                }
            }
        } else {
            WarnInternal("tExcRhythmCorrection.EvaluateAnswer: EditVoice not assigned");
        }
        const int lScore = std::max(0, lFound * cFoundScore - lFalseMarks * cFalseMarkPenalty);
        const int lResult = lChanged == 0 ? 0 : lScore / lChanged;
        fStats.QuestionIsNowAnswered(lResult);
        tExcBase::EvaluateAnswer();
        fCorrectAnswer = lResult == cPerfectScore;
        if (lResult == cPerfectScore) {
            fEvaluationText = ProgStr(str::AnswerIsCorrect);
        } else {
            fEvaluationText = ProgStr(str::ChangedNotesFound, lFound, lChanged);
            if (lResult < cNoHitLevel)
                fEvaluationText = ProgStr(str::NoNotesCorrect) + QStringLiteral("\r\n") + fEvaluationText;
        }
        SetInfoTextSub(fEvaluationText);
        ShowResult(lResult);
        NotifyQuestionAndScoreChanged();
        SetShowAnswer(true);
        if (CheckAutoNewQuestion())
            fSharedRes.SetAutoNewQuestionTimerEnabled(true);
    });
}

void tExcRhythmCorrection::SetVersionLabels(tVoiceListQuestion& aVoiceList) const
{
    aVoiceList.SheetParams().SetStaveLabel(0, ProgStr(str::WrittenVersion));
    aVoiceList.SheetParams().SetStaveLabel(1, ProgStr(str::PlayedVersion));
}

void tExcRhythmCorrection::SetShowAnswer(bool aValue)
{
    const tVoicePtr lChanged = ChangedVoice();
    if (!fVoiceList || !lChanged)
        return;
    if (aValue) {
        if (fVoiceList->Staves().Count() < 2)
            CreateStaves();
        lChanged->SetStaffDestStave(1);
        SetVersionLabels(*fVoiceList);
    } else {
        lChanged->SetStaffDestStave(0);
    }
    lChanged->SetVisible(aValue);
    // A new question hides its notes; the version shown after the answer must show them
    lChanged->SetHideNotes(!aValue);
    RefreshInstruments(false);
}

void tExcRhythmCorrection::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    ResumeWaitingForAnswer(aStoppedByUser);
    auto& lFlow = FlowAs<tExcNonRealTimeFlow>();
    fGUIState.SetCtrlBtnEnabled(cBtnRepeat, lFlow.CheckAllowReplay());
    fGUIState.SetCtrlBtnEnabled(cBtnPlayOriginal, true);
    fGUIState.SetCtrlBtnEnabled(cBtnEvaluate, !Answered());
    if (!fGUIState.SetCtrlBtnFocus(cBtnRepeat))
        fGUIState.SetCtrlBtnFocus(cBtnEvaluate);
    UpdateInfoText();
}

void tExcRhythmCorrection::UpdateInfoText()
{
    if (Answered()) {
        SetInfoTextSub(fEvaluationText);
        return;
    }
    SetInfoText(ProgStr(str::WhichNotesChanged));
    SetInfoTextSub(ProgStr(str::ListenToBoth) + QStringLiteral("\r\n") + ProgStr(str::MarkTheChangedNotes));
}

void tExcRhythmCorrection::ResetExercise()
{
    tExcBase::ResetExercise();
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
    for (const int lButton : {cBtnRepeat, cBtnPlayOriginal, cBtnEvaluate})
        fGUIState.SetCtrlBtnEnabled(lButton, false);
    if (fVoiceList) {
        if (const tVoicePtr lChanged = ChangedVoice())
            lChanged->Clear();
        else
            WarnInternal("tExcRhythmCorrection.ResetExercise: QuestionVoice not assigned");
        if (const std::shared_ptr<tVoiceEdit> lWritten = WrittenVoice())
            lWritten->Clear();
        else
            WarnInternal("tExcRhythmCorrection.ResetExercise: EditVoice not assigned");
        SetShowAnswer(false);
    }
    SetAnswered(false);
    fEvaluationText.clear();
}

void tExcRhythmCorrection::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcBase::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    if (aVoiceList.Count() > 0)
        fVGRhythmCorrection.GenerateNew(*aVoiceList[0], aVoiceList);
    SetVersionLabels(aVoiceList);
    SpaceByShortestNote(aVoiceList);
}
