#include "engine/exercises/comparison/exc_interval_comparison.h"

#include "answers/managers/mngr_base.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "questions/evaluators/comparison.h"
#include "questions/setups/chord_ex_setup.h"
#include "sound/midi/midi_player.h"

namespace {

/// A quarter of silence between the two intervals.
constexpr int cPauseBetweenIntervals = 1680;

constexpr tVisibleElements cHiddenUntilAnswered{tVisibleElement::ewStaff, tVisibleElement::ewGuitar,
                                                tVisibleElement::ewPiano, tVisibleElement::ewSolfege};

constexpr int cOptionIdB = 1;

}  // namespace

tExcIntervalComparison::tExcIntervalComparison(iExerciseHost& aHost)
    : tExcBase(aHost,
               tExcDefine::Create<tVGIntervalComparison, tAEIntervalComparison, tExcNonRealTimeFlow>(
                   tExerciseID::excIntvalComp),
               {epMultipleChoiceExercise, epUsesPlayStyle, epUsesDefinedChords, epAlwaysInputSoundWhenAnswered}),
      fVGIntvComp(dynamic_cast<tVGIntervalComparison&>(QuestionGenerator())),
      fAEIntvComp(dynamic_cast<tAEIntervalComparison*>(AnswerEvaluator()))
{
    // Option A lights up while A plays, option B while B plays.
    GetFlow().SetSelectMultipleChoice(tFlowSectionIdentifier::fbiQuestionPlayStart, 0);
    GetFlow().SetSelectMultipleChoice(tFlowSectionIdentifier::fbiQuestionSection2, cOptionIdB);
    fWantedManager = tManagerID::mIdBasic;
    fGUIState.CtrlBtn(cBtnRepeat).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    fGUIState.CtrlBtn(cBtnPlayA).ImageIndex = tCtrlBtnImageKind::cbiPlayA;
    fGUIState.CtrlBtn(cBtnPlayB).ImageIndex = tCtrlBtnImageKind::cbiPlayB;
    fGUIState.TempHiddenGroup = cHiddenUntilAnswered;
    fGUIState.TempHiddenGroupPlaceholder = tVisibleElement::ewQuestionMark;
    fGUIState.SetBooleanValue(egpTempGroupVisible, true);
}

tChordExSetup* tExcIntervalComparison::ExerciseSetupChord() const
{
    return dynamic_cast<tChordExSetup*>(ExerciseSetup().get());
}

void tExcIntervalComparison::LanguageChanged()
{
    tExcBase::LanguageChanged();
    fGUIState.CtrlBtn(cBtnPlayA).Caption = ProgStr(str::PlayIntervalA);
    fGUIState.CtrlBtn(cBtnPlayB).Caption = ProgStr(str::PlayIntervalB);
}

void tExcIntervalComparison::ManagerChanged()
{
    tExcBase::ManagerChanged();
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(false);
}

void tExcIntervalComparison::DoPrepareExercise()
{
    tExcBase::DoPrepareExercise();
    // The time limit shows on the info sub-line.
    fGUIState.SetStringValue(egpTimeLimitText, QString());
}

std::shared_ptr<tVoiceListQuestion> tExcIntervalComparison::CreateVoicelist()
{
    return std::make_shared<tVoiceListQuestion>(true);
}

void tExcIntervalComparison::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.SetSwingOptions(false, false);
    aVoiceList.Key().SetSignature(0);
    aVoiceList.Key().SetScale(tScaleMode::roMajor);
    aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    aVoiceList.SetPlayChoiceBaseBeat(tNoteValue::nvHalf, tNoteValue::nvWhole);
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
    lSheet.SetBarMarginLeftScaled(800);
    lSheet.SetBarMarginRightScaled(50);
    aVoiceList.Staves().AddStave(tClefType::ctG);
    auto lQuestion =
        std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcIntervalComparison)"));
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetStaffBlockChords(true);
    aVoiceList.Add(lQuestion);
}

void tExcIntervalComparison::UpdateExerciseFromExSetup()
{
    tExcBase::UpdateExerciseFromExSetup();
    UpdateMultipleChoice(false);
    if (const tChordExSetup* lSetup = ExerciseSetupChord(); lSetup && fVoiceList) {
        fVoiceList->PlayType().AscOrder = lSetup->PlayMethodOption(tPlayMethodFileV6::pcAscending);
        fVoiceList->PlayType().DescOrder = lSetup->PlayMethodOption(tPlayMethodFileV6::pcDescending);
    }
}

void tExcIntervalComparison::UpdateGUIfromExSetup()
{
    tExcBase::UpdateGUIfromExSetup();
    if (InstrumentManager())
        InstrumentManager()->RegenerateMultipleChoiceInstrument();
}

void tExcIntervalComparison::UpdateMultipleChoice(bool aShowIntervalNames)
{
    if (!fVoiceList || !ExerciseSetup())
        return;
    fVGIntvComp.UpdateMultipleChoice(*fVoiceList, aShowIntervalNames);
    if (InstrumentManager())
        InstrumentManager()->RegenerateMultipleChoiceInstrument();
}

// The question

void tExcIntervalComparison::NewQuestion()
{
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (!lSetup || lSetup->CheckedIDlist().Count() < 2 || !fVoiceList) {
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
        return;
    }
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    SetShowAnswer(false);
    MakeQuestion();
    const bool lNames = lSetup->Option(tChordExSetupOption::olIntvComp_ShowIntervalNames);
    UpdateMultipleChoice(lNames);
    RefreshInstruments(false);
    GetFlow().SetPlayQuestionCount(0);
    PlayQuestion();
    if (lNames)
        SetInfoText(ProgStr(str::WhichIntervalIsLargerNamed, fVGIntvComp.QuestionChord1().NamePlainText(),
                            fVGIntvComp.QuestionChord2().NamePlainText()));
    else
        SetInfoText(ProgStr(str::WhichIntervalIsLarger));
    if (AnswerTimeLimit() == 0)
        SetInfoTextSub(ProgStr(str::AnswerWithAOrB));
    // In a lesson a question cannot be skipped.
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, IsCustomizedExercise());
    tExcBase::NewQuestion();
}

void tExcIntervalComparison::MakeQuestion()
{
    if (const tVoicePtr lQuestion = QuestionVoice())
        fVGIntvComp.GenerateNew(*lQuestion, *fVoiceList);
    SetAnswered(false);
    fUserAnswerOption = tOptionIndex::biNone;
    tExcBase::MakeQuestion();
}

void tExcIntervalComparison::PlayQuestion()
{
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    const tVoicePtr lQuestion = QuestionVoice();
    if (!lQuestion)
        return;
    GetFlow().Clear();
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll(true, true);
        GetFlow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        gMidiPlayer->AddSingleVoice(*lQuestion, &fVoiceList->PlayType(), nullptr, 0, 1);
        gMidiPlayer->AddPauseToBuffer(cPauseBetweenIntervals);
        GetFlow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionSection2);
        gMidiPlayer->AddSingleVoice(*lQuestion, &fVoiceList->PlayType(), nullptr, 2, 3);
    }
    GetFlow().SetIsPlaying(piQuestionAsk);
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
    fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
    fGUIState.SetCtrlBtnPlaying(cBtnRepeat, false);
}

void tExcIntervalComparison::RepeatQuestion()
{
    PlayQuestion();
    fGUIState.SetCtrlBtnEnabled(cBtnPlayA, false);
    fGUIState.SetCtrlBtnEnabled(cBtnPlayB, false);
}

bool tExcIntervalComparison::IsOptionButtonEnabled(tOptionIndex aOption) const
{
    return fGUIState.CtrlBtn(aOption == tOptionIndex::biButtonA ? cBtnPlayA : cBtnPlayB).Enabled;
}

void tExcIntervalComparison::PlayOption(tOptionIndex aOption)
{
    const tVoicePtr lQuestion = QuestionVoice();
    if (!lQuestion || !GetFlow().CheckAllowReplay() || !IsOptionButtonEnabled(aOption))
        return;
    const bool lIsA = aOption == tOptionIndex::biButtonA;
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    fGUIState.SetCtrlBtnEnabled(cBtnRepeat, false);
    fGUIState.SetCtrlBtnPlaying(lIsA ? cBtnPlayA : cBtnPlayB, false);
    GetFlow().Clear();
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll(true, true);
        GetFlow().SetBeatFromPlayer(lIsA ? tFlowSectionIdentifier::fbiQuestionPlayStart
                                         : tFlowSectionIdentifier::fbiQuestionSection2);
        gMidiPlayer->AddSingleVoice(*lQuestion, &fVoiceList->PlayType(), nullptr, lIsA ? 0 : 2, lIsA ? 1 : 3);
    }
    // Each option counts as one play of the question.
    GetFlow().SetIsPlaying(piMultipleChoiceOption);
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
}

void tExcIntervalComparison::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    if (aStoppedByUser && MaxPlayQuestion() == 0)
        GetFlow().SetUserHasPausedReplay(true);
    if (!Answered()) {
        StartAnswerTimeLimitTimer();
        GetFlow().CheckStartAutoRepeatTimer();
    }
    fGUIState.SetCtrlBtnEnabled(cBtnRepeat, GetFlow().CheckAllowReplay());
    const bool lOptions = Answered() || MaxPlayQuestion() == 0;
    fGUIState.SetCtrlBtnEnabled(cBtnPlayA, lOptions);
    fGUIState.SetCtrlBtnEnabled(cBtnPlayB, lOptions);
    UpdateOptionMarks();
    fGUIState.SetCtrlBtnFocus(Answered() ? cBtnNewQuestion : cBtnRepeat);
}

void tExcIntervalComparison::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData,
                                          int aDataInteger)
{
    if (aEvent == tManagerEvent::meRequestEvaluate && &aSender == InstrumentManager()) {
        const tMultipleChoiceOptionPtr lOption = aData.Option();
        if (!lOption) {
            WarnInternal("tExcIntervalComparison.ManagerEvent: aDataObject not tMultipleChoiceOption");
            return;
        }
        if (lOption->Elements.empty())
            return;
        UserShowedActivity();
        const tOptionIndex lChoice =
            lOption->OptionID == cOptionIdB ? tOptionIndex::biButtonB : tOptionIndex::biButtonA;
        // After the answer the buttons play the intervals again.
        if (Answered()) {
            PlayOption(lChoice);
            return;
        }
        fUserAnswerOption = lChoice;
    }
    tExcBase::ManagerEvent(aSender, aEvent, aData, aDataInteger);
}

void tExcIntervalComparison::EvaluateAnswer()
{
    if (!fAEIntvComp) {
        WarnInternal("tExcIntervalComparison.EvaluateAnswer: fAEIntvComp not assigned");
        return;
    }
    const tVoicePtr lQuestion = QuestionVoice();
    if (Answered() || !lQuestion)
        return;
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    // A press during the playback leaves no button acting as stop.
    GetFlow().PlayingStopped();
    GetFlow().SetIsPlaying(piNothing);
    fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    for (int lButton = cBtnNewQuestion; lButton <= cBtnPlayB; ++lButton)
        fGUIState.SetCtrlBtnEnabled(lButton, true);
    fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);

    fAEIntvComp->SetQuestionOption(fVGIntvComp.LargestInterval());
    fAEIntvComp->SetUserAnswerOption(fUserAnswerOption);
    const int lResult = fAEIntvComp->Evaluate(*lQuestion, *fVoiceList);
    fCorrectAnswer = lResult == cPerfectScore;
    fEvaluationText = fAEIntvComp->EvaluationMessage();
    SetInfoText(QString());
    SetInfoTextSub(fEvaluationText);

    fStats.QuestionIsNowAnswered(lResult);
    ShowResult(lResult);
    SetAnswered(true);
    NotifyQuestionAndScoreChanged();
    SetShowAnswer(true);
    // The names of the intervals are shown after the answer.
    UpdateMultipleChoice(true);
    RefreshInstruments(false);
    fSharedRes.SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
    UpdateQuestionProgress();
}

// Display

void tExcIntervalComparison::SetShowAnswer(bool aValue)
{
    fGUIState.SetBooleanValue(egpTempGroupVisible, aValue);
    if (fVoiceList) {
        const tVoicePtr lQuestion = QuestionVoice();
        fVoiceList->SetLimitedVoice(Answered() ? lQuestion : nullptr);
        if (lQuestion) {
            lQuestion->SetVisible(aValue);
            // A new question hides its notes; shown, the intervals are seen beside their names.
            lQuestion->SetHideNotes(!aValue);
        }
    }
    UpdateOptionMarks();
    RefreshInstruments(false);
}

void tExcIntervalComparison::UpdateOptionMarks()
{
    using enum tQuestionRelation;
    if (!HasAnsweredQuestion()) {
        SetOptionMarks(qrNotSelected, qrNotSelected);
        return;
    }
    const tQuestionRelation lOther = fCorrectAnswer ? qrNotSelected : qrWrong;
    if (fVGIntvComp.LargestInterval() == tOptionIndex::biButtonA)
        SetOptionMarks(qrCorrect, lOther);
    else
        SetOptionMarks(lOther, qrCorrect);
}

void tExcIntervalComparison::SetOptionMarks(tQuestionRelation aMarkA, tQuestionRelation aMarkB)
{
    tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr;
    if (!lOptions || lOptions->Count() < 2)
        return;
    (*lOptions)[0]->QuestionRelation = aMarkA;
    (*lOptions)[1]->QuestionRelation = aMarkB;
    RefreshInstruments(false);
}

void tExcIntervalComparison::UpdateTimeLimitText()
{
    if (Answered() || AnswerTimeLimit() <= 0)
        return;
    SetInfoTextSub(ProgStr(str::SecondsToAnswer, AnswerSecondsLeft()));
}

// A new run

void tExcIntervalComparison::ResetExercise()
{
    tExcBase::ResetExercise();
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
    for (int lButton = cBtnRepeat; lButton <= cBtnPlayB; ++lButton)
        fGUIState.SetCtrlBtnEnabled(lButton, false);
    fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
    SetAnswered(true);
    if (!fVoiceList)
        return;
    if (const tVoicePtr lQuestion = QuestionVoice())
        lQuestion->Clear();
    if (tMultipleChoiceOptionList* lOptions = fVoiceList->MultipleChoice(); lOptions && lOptions->Count() == 2) {
        (*lOptions)[0]->QuestionRelation = tQuestionRelation::qrNotSelected;
        (*lOptions)[0]->Title = QStringLiteral("A");
        (*lOptions)[1]->QuestionRelation = tQuestionRelation::qrNotSelected;
        (*lOptions)[1]->Title = QStringLiteral("B");
    }
}

void tExcIntervalComparison::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcBase::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    const tVoicePtr lVoice =
        aVoiceList.QuestionVoiceSelected() ? aVoiceList.QuestionVoiceSelected() : aVoiceList.QuestionVoiceFirst();
    if (!lVoice)
        return;
    lVoice->SetVisible(true);
    if (fVoiceList)
        aVoiceList.PlayType() = fVoiceList->PlayType();
    aVoiceList.SetPlayChoice(fVGIntvComp.GetRandomPlayType());
    const auto& lDefined = fVGIntvComp.DefinedChords();
    if (aSelectedIndex < 0 || aSelectedIndex >= static_cast<int>(lDefined.size()))
        return;
    for (const tBasicNote& lTone : lDefined[static_cast<std::size_t>(aSelectedIndex)].UsedTones()) {
        tBasicNote lNote = lTone;
        lNote.Tone += cMiddleC;
        lVoice->AddBasicNote(lNote);
    }
}
