#include "engine/exercises/shared/exercise_steps.h"

#include "engine/exercises/base/gui_state.h"
#include "engine/flows/exc_base_flow.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "sound/midi/midi_player.h"
#include "users/settings/user_settings.h"

namespace {

constexpr int cBtnNewQuestion = 0;
constexpr int cBtnRepeat = 1;

}  // namespace

void MarkNotEvaluated(const tVoicePtr& aVoice)
{
    if (aVoice)
        for (const tNotePtr& lNote : aVoice->Notes())
            lNote->SetEvaluation(tNoteEvaluation::neNotEvaluated);
}

void SetStaveLabel(tVoiceListQuestion& aVoiceList, int aStave, const QString& aCaption, tQuestionRelation aRelation)
{
    tSystem& lStaves = aVoiceList.Staves();
    if (!lStaves.HasIndex(aStave))
        return;
    aVoiceList.SheetParams().SetStaveLabel(aStave, aCaption);
    if (!aCaption.isEmpty())
        lStaves[aStave].GetStaveLabelObject().TextColor = QuestionRelationColor(aRelation);
}

void AddHearing(tExcBaseFlow& aFlow, const tVoiceListQuestion& aVoiceList, const tHearing& aHearing)
{
    if (aHearing.CountInBars > 0) {
        aFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiCountInQuestion);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(aHearing.CountInClicks);
            gMidiPlayer->AddBarsMetro(aHearing.CountInBars, aVoiceList.TimeSignature(), true);
        }
    }
    aFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    if (!gMidiPlayer)
        return;
    gMidiPlayer->SetMetronome(aHearing.Clicks);
    if (aHearing.AlignTracks)
        gMidiPlayer->AlignTrackLengths();
    gMidiPlayer->AddVoiceList(aVoiceList, 0, -1);
    if (aHearing.AlignTracks)
        gMidiPlayer->AlignTrackLengths();
}

int RepetitionSign(int aMaxPlayQuestion, bool aCountInOnRepetition)
{
    if (aMaxPlayQuestion <= 1)
        return 0;
    return aCountInOnRepetition ? 1 : 2;
}

QString HearingsText(int aLine, int aMaxPlayQuestion, bool aBeforeFirstQuestion)
{
    // The count stands inside a sentence here, where its list form's capital would be wrong.
    QString lCount = tProgStr::GetReplayQuestionLimit(std::max(1, aMaxPlayQuestion));
    if (!lCount.isEmpty())
        lCount[0] = lCount[0].toLower();
    const QString lText = ProgStr(aLine, lCount);
    return aBeforeFirstQuestion ? ProgStr(str::PressNewQuestion) + QStringLiteral("\r\n") + lText : lText;
}

void EnableAfterPerformance(tExGuiState& aGUIState, bool aAnswered, bool aRepeated, bool aFreePractice,
                            bool aLessonDone)
{
    aGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, aAnswered || aRepeated || aFreePractice);
    aGUIState.SetCtrlBtnEnabled(cBtnRepeat, !(aAnswered && aLessonDone));
}

bool AutoShowStaffAfterAnswer()
{
    return gSettings && gSettings->D.AutoShowRhythm;
}

void SetUpPerformanceButtons(tExGuiState& aGUIState, tCtrlBtnImageKind aButton1, tCtrlBtnImageKind aButton3)
{
    aGUIState.CtrlBtn(1).ImageIndex = aButton1;
    aGUIState.CtrlBtn(2).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    aGUIState.CtrlBtn(3).ImageIndex = aButton3;
    aGUIState.SetVisibleElement(tVisibleElement::ewBarLights, true);
}
