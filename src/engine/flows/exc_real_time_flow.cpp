#include "engine/flows/exc_real_time_flow.h"

#include "answers/managers/mngr_pitch.h"
#include "engine/exercises/base/control_settings.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/base/shared_resources.h"
#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "sound/midi/midi_player.h"

using enum tFlowSectionIdentifier;
using enum tPlayItem;
using enum tSectionBeatType;
using enum tAnswerWaitTiming;

namespace {

bool IsBarStart(tSectionBeatType aType)
{
    return aType == sbtFirstBeatOfSection || aType == sbtFirstBeatOfBar;
}

void WarnIfEventList(const tMidiPlayer* aPlayer, const char* aCaller)
{
    if (aPlayer && aPlayer->UseEventList())
        WarnInternal("tExcRealTimeFlow.%s: UseEventList not tested", QString::fromLatin1(aCaller));
}

}  // namespace

// What the flow follows

void tExcRealTimeFlow::SetVoiceList(tVoiceListQuestion* aVoiceList)
{
    auto* lRealTime = dynamic_cast<tVoiceListRealTime*>(aVoiceList);
    if (aVoiceList && !lRealTime) {
        WarnInternal("tExcRealTimeFlow.SetVoiceList: VoiceList not tVoiceListRealTime");
        return;
    }
    // The next question may come in another meter while the player goes on: its bars count from here.
    if (IsPlaying() != piNothing && fVoiceList && lRealTime
        && lRealTime->TimeSignature().Index() != fVoiceList->TimeSignature().Index()) {
        fTimeSignFromBeat = fBeatCount;
        fTimeSignFromTicks = fLastHeartBeatTicks;
    }
    tExcBaseFlow::SetVoiceList(aVoiceList);
    fNextTimeSignature.SetTimeSignatureIndex(tTimeSignatureIndex::tsNotSet);
    fRealTimeVoiceList = lRealTime;
}

void tExcRealTimeFlow::SetInstrumentManager(tMngrBase* aManager)
{
    tExcBaseFlow::SetInstrumentManager(aManager);
    fManagerPitch = dynamic_cast<tMngrPitch*>(aManager);
}

void tExcRealTimeFlow::Clear()
{
    tExcBaseFlow::Clear();
    // Back to the voice list's meter; unlike `SetNextTimeSignature` this needs no player.
    fNextTimeSignature.SetTimeSignatureIndex(tTimeSignatureIndex::tsNotSet);
    fTimeSignFromBeat = -1;
    fTimeSignFromTicks = -1;
    fBarsWaitedForAnswer = -1;
}

tAnswerWaitTiming tExcRealTimeFlow::WaitTiming() const
{
    return fRealTimeVoiceList ? fRealTimeVoiceList->AnswerWaitTiming() : uatNoWaiting;
}

bool tExcRealTimeFlow::IsWaiting() const
{
    return fRealTimeVoiceList && fRealTimeVoiceList->WaitingForAnswer();
}

const tTimeSignature& tExcRealTimeFlow::PlayingTimeSignature() const
{
    if (fNextTimeSignature.Index() != tTimeSignatureIndex::tsNotSet || !fVoiceList)
        return fNextTimeSignature;
    return fVoiceList->TimeSignature();
}

int tExcRealTimeFlow::PlayerTempo() const
{
    const tMidiPlayer* lPlayer = Player();
    return lPlayer ? lPlayer->GetTempo(false) : 0;
}

// Meters

void tExcRealTimeFlow::SetNextTimeSignature(tTimeSignatureIndex aTimeSignIndex)
{
    const tMidiPlayer* lPlayer = Player();
    WarnIfEventList(lPlayer, "SetNextTimeSignature");
    // The beats added so far are in the meter that was in force until now.
    const int lBeatLength = PlayingTimeSignature().BeatLength();
    fNextTimeSignature.SetTimeSignatureIndex(aTimeSignIndex);
    if (aTimeSignIndex == tTimeSignatureIndex::tsNotSet) {
        fTimeSignFromBeat = -1;
        fTimeSignFromTicks = -1;
        return;
    }
    fTimeSignFromBeat = std::max(fTimeSignFromBeat, 0);
    fTimeSignFromTicks = std::max(fTimeSignFromTicks, 0);
    const int lDuration = lPlayer ? lPlayer->GetLongestTrackDuration() : fTimeSignFromTicks;
    if (lBeatLength > 0)
        fTimeSignFromBeat += (lDuration - fTimeSignFromTicks) / lBeatLength;
    fTimeSignFromTicks = lDuration;
}

void tExcRealTimeFlow::SetBeatFromPlayer(tFlowSectionIdentifier aSection)
{
    const tMidiPlayer* lPlayer = Player();
    WarnIfEventList(lPlayer, "SetBeatFromPlayer");
    if (fTimeSignFromBeat <= 0 || !lPlayer) {
        tExcBaseFlow::SetBeatFromPlayer(aSection);
        return;
    }
    const int lBeats = lPlayer->GetLongestTrackBeatCount(PlayingTimeSignature().BeatLength(), fTimeSignFromTicks);
    fFlowSections.AddValues(aSection, fTimeSignFromBeat + lBeats);
}

bool tExcRealTimeFlow::IsFirstBeatOfBar() const
{
    if (fTimeSignFromBeat <= 0)
        return tExcBaseFlow::IsFirstBeatOfBar();
    const tTimeSignature* lTimeSignature = TimeSignature("IsFirstBeatOfBar");
    return lTimeSignature && lTimeSignature->IsFirstBeatOfBar(fBeatCount - fTimeSignFromBeat);
}

bool tExcRealTimeFlow::IsLastBeatOfBar() const
{
    if (fTimeSignFromBeat <= 0)
        return tExcBaseFlow::IsLastBeatOfBar();
    const tTimeSignature* lTimeSignature = TimeSignature("IsLastBeatOfBar");
    return lTimeSignature && lTimeSignature->IsLastBeatOfBar(fBeatCount - fTimeSignFromBeat);
}

bool tExcRealTimeFlow::GetPlayWithMetronome() const
{
    return fControlSettings.Checked(tControlledSetting::lsPlayQuestionWithMetro) && fVoiceList
           && fVoiceList->TimeSignature().HasRhythm();
}

bool tExcRealTimeFlow::GetRecordWithMetronome() const
{
    if (WaitTiming() != uatNoWaiting || !fRealTimeVoiceList || !fRealTimeVoiceList->PolyphonicAnswering())
        return true;
    return fControlSettings.Checked(tControlledSetting::lsPlayQuestionWithMetro);
}

// The beats

void tExcRealTimeFlow::ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                                   tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType)
{
    tExcBaseFlow::ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, aSection, aSectionBeatType);
    if (IsPlaying() != piQuestionRecordAnswer)
        return;
    HighlightBars(aSection, aSectionBeatType);
    const bool lEarly = OpensAnswerEarly();
    OpenAnswerInput(aSection, aSectionBeatType, lEarly);
    if (WaitTiming() == uatTimedWaitForBars && aSection == fbiAnswerRecordStart)
        WaitAnotherBar(aSection, aSectionBeatType);
    SetAnswerReference(aTimeStamp, aBeatsInBar, aSection, aSectionBeatType, lEarly);
}

void tExcRealTimeFlow::HighlightBars(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType)
{
    using enum tPlayingSection;
    if (aSectionBeatType == sbtFirstBeatOfSection) {
        static constexpr std::pair<tFlowSectionIdentifier, tPlayingSection> cStarts[] = {
            {fbiPlayTonicTones, psTonicTones},       {fbiFirstToneReminder, psFirstTone},
            {fbiCountInQuestion, psCountInQuestion}, {fbiQuestionPlayStart, psQuestion},
            {fbiCountInAnswer, psCountInAnswer},     {fbiAnswerRecordStart, psAnswer}};
        for (const auto& [lSection, lLights] : cStarts) {
            if (lSection == aSection)
                fGUIstate.SetBarHighlightBySection(lLights, 0);
        }
    } else if (aSectionBeatType == sbtFirstBeatOfBar) {
        static constexpr std::pair<tFlowSectionIdentifier, tPlayingSection> cBars[] = {
            {fbiCountInQuestion, psCountInQuestion},
            {fbiQuestionPlayStart, psQuestion},
            {fbiCountInAnswer, psCountInAnswer}};
        for (const auto& [lSection, lLights] : cBars) {
            if (lSection == aSection)
                fGUIstate.SetBarHighlightBySection(lLights, BarPlaying());
        }
    }
}

bool tExcRealTimeFlow::OpensAnswerEarly() const
{
    // A note sung or clapped a little early is caught, unless the answer comes first, or the microphone waits for
    // the first note anyway.
    const bool lAudioWaits = WaitTiming() != uatNoWaiting && fManagerPitch && fManagerPitch->RecordingIsAudio();
    return !(FirstSectionIs(fbiAnswerRecordStart) || lAudioWaits);
}

void tExcRealTimeFlow::OpenAnswerInput(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType, bool aEarly)
{
    const bool lOpen = aEarly ? NextBeatIsSection(fbiAnswerRecordStart)
                              : aSection == fbiAnswerRecordStart && aSectionBeatType == sbtFirstBeatOfSection;
    if (lOpen && fManager)
        fManager->SetReadOnly(false);
}

void tExcRealTimeFlow::WaitAnotherBar(tFlowSectionIdentifier /*aSection*/, tSectionBeatType aSectionBeatType)
{
    if (aSectionBeatType == sbtLastBeatOfBar && IsWaiting()) {
        CheckAddQuestionRepetition();
        if (tMidiPlayer* lPlayer = Player()) {
            lPlayer->SetMetronome(GetRecordWithMetronome());
            lPlayer->AddBarsMetro(1, PlayingTimeSignature(), true);
        }
        fRealTimeVoiceList->SetReferenceFromNextBar(true);
    } else if (IsBarStart(aSectionBeatType) && fRealTimeVoiceList) {
        fRealTimeVoiceList->SetReferenceFromNextBar(false);
    }
}

void tExcRealTimeFlow::SetAnswerReference(int aTimeStamp, int aBeatsInBar, tFlowSectionIdentifier aSection,
                                          tSectionBeatType aSectionBeatType, bool aEarly)
{
    if (!fRealTimeVoiceList)
        return;
    const int lTempo = PlayerTempo();
    if (WaitTiming() == uatNoWaiting) {
        if (aSection == fbiAnswerRecordStart && aSectionBeatType == sbtFirstBeatOfSection) {
            fRealTimeVoiceList->SetReferenceTimeStamp(aTimeStamp, lTempo);
        } else if (aEarly && NextBeatIsSection(fbiAnswerRecordStart)) {
            fRealTimeVoiceList->SetReferenceTimeStamp(aTimeStamp, lTempo);
            fRealTimeVoiceList->AdjustReferenceTimeStamp(0, 1);
        }
        return;
    }
    if (!IsWaiting())
        return;
    if (IsBarStart(aSectionBeatType)) {
        fRealTimeVoiceList->SetReferenceTimeStamp(aTimeStamp, lTempo);
    } else if (aSectionBeatType == sbtLastBeatOfBar && lTempo != fRealTimeVoiceList->RecordedTempo()
               && aBeatsInBar > 0) {
        // The tempo has changed: the bar began that much before this, its last beat.
        const int lBarMs = static_cast<int>(PlayingTimeSignature().BarLengthAtTempo(lTempo));
        fRealTimeVoiceList->SetReferenceTimeStamp(aTimeStamp - (aBeatsInBar - 1) * lBarMs / aBeatsInBar, lTempo);
    }
}

void tExcRealTimeFlow::HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType,
                                            int aBarNum)
{
    if (IsPlaying() != piQuestionRecordAnswer || aSection != fbiAnswerRecordStart || WaitTiming() == uatNoWaiting
        || !fRealTimeVoiceList) {
        tExcBaseFlow::HandleAutoBarPlaying(aSection, aSectionBeatType, aBarNum);
        return;
    }
    if (!IsBarStart(aSectionBeatType))
        return;
    if (IsWaiting()) {
        if (aSectionBeatType == sbtFirstBeatOfSection) {
            SetBarPlaying(-1, true);
            fBarsWaitedForAnswer = 0;
        } else {
            ++fBarsWaitedForAnswer;
        }
    } else if (fRealTimeVoiceList->ReferenceFromNextBar()) {
        SetBarPlaying(0, true);
    } else {
        IncBarPlaying(true);
    }
}

void tExcRealTimeFlow::PlaybackEnded(bool aAborted)
{
    if (IsPlaying() == piQuestionRecordAnswer)
        fExerciseLink.EvaluateAnswer();
    else
        tExcBaseFlow::PlaybackEnded(aAborted);
}

void tExcRealTimeFlow::PlayingStopped()
{
    tExcBaseFlow::PlayingStopped();
    if (fManager)
        fManager->SetReadOnly(true);
}

void tExcRealTimeFlow::FirstPitchReceived(int aTimeStamp, bool /*aIsAudio*/)
{
    if (!fRealTimeVoiceList) {
        WarnInternal("tExcRealTimeFlow.FirstPitchReceived: fRealTimeVoiceList not assigned");
        return;
    }
    tMidiPlayer* lPlayer = Player();
    const tTimeSignature& lTimeSignature = PlayingTimeSignature();
    switch (WaitTiming()) {
    case uatTimedWaitForBars: {
        // The metronome goes on for the rest of the answer.
        const bool lNextBar = fRealTimeVoiceList->IsTimeStampNextBar(aTimeStamp);
        int lBars = BarsInQuestion() - fRealTimeVoiceList->GetLeadingBarsWithRests() - 1;
        if (fRealTimeVoiceList->ReferenceFromNextBar() && !lNextBar)
            --lBars;
        if (lBars > 0 && lPlayer)
            lPlayer->AddBarsMetro(lBars, lTimeSignature, true);
        fRealTimeVoiceList->SetReferenceFromNextBar(lNextBar);
        if (AutoBarPlaying() && !lNextBar)
            SetBarPlaying(0, true);
        break;
    }
    case uatUntimedWait:
        // The answer restarts as a timed recording from this note.
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        if (lPlayer)
            lPlayer->ClearAll(true, true);
        Clear();
        SetBeatFromPlayer(fbiAnswerRecordStart);
        if (lPlayer) {
            lPlayer->SetMetronome(false);
            lPlayer->AddBarsMetro(std::max(BarsInQuestion(), 0), lTimeSignature, true);
        }
        SetAutoBarPlaying(true);
        if (lPlayer)
            lPlayer->PlayBuffer(true);
        break;
    case uatNoWaiting: break;
    }
    fRealTimeVoiceList->FirstInputReceived(aTimeStamp, PlayerTempo());
}

// Imitation

bool tExcImitationFlow::IsLastForcedRepetition() const
{
    const int lLimit = MaxPlayQuestion();
    return lLimit == 0 || PlayQuestionCount() >= lLimit;
}

int tExcImitationFlow::GetCountInBarsAnswer() const
{
    if (!GetHasCountInBar(false))
        return 0;
    if (fControlSettings.Available(tControlledSetting::lsCountInPos)) {
        const tCountInPositionFileV71 lPosition = fControlSettings.CountInPosition();
        if (lPosition == tCountInPositionFileV71::cipFirstQuestion
            || lPosition == tCountInPositionFileV71::cipEachQuestion)
            return 0;
    }
    return GetCountInBarsQuestion();
}

void tExcImitationFlow::ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                                    tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType)
{
    if (IsAtSectionFinish(fbiAnswerRecordStart) && !(WaitTiming() == uatTimedWaitForBars && IsWaiting())) {
        fExerciseLink.EvaluateAnswer();
        if (IsPlaying() == piNothing)
            return;
    }
    tExcRealTimeFlow::ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, aSection, aSectionBeatType);
    if (IsPlaying() != piQuestionRecordAnswer)
        return;

    if (aSection == fbiQuestionPlayStart && aSectionBeatType == sbtFirstBeatOfSection) {
        // A forced repetition begins: the last answer goes.
        if (QuestionIsAnswered())
            fExerciseLink.SetAnswered(false);
        if (RealTimeVoiceList() && RealTimeVoiceList()->UserAnswerCount() > 0) {
            RealTimeVoiceList()->ClearUserAnswerList();
            RefreshManager();
        }
    } else if (IsAtSectionFinish(fbiQuestionPlayStart)) {
        fGUIstate.NotifyGUI(tExcGuiProperty::egpStaffScrollToStart);
        if (IsLastForcedRepetition()) {
            const bool lRhythm = fVoiceList && fVoiceList->TimeSignature().HasRhythm();
            SetFlowTextOther(ProgStr(lRhythm ? str::YourTurnInTime : str::YourTurn));
        }
    }
}

void tExcImitationFlow::PlaybackEnded(bool aAborted)
{
    // Only a played question waits for its answer; a played answer ends as any playback does.
    const bool lAwaitsAnswer = WaitTiming() == uatUntimedWait && !FirstSectionIs(fbiAnswerRecordStart)
                               && IsPlaying() == piQuestionRecordAnswer;
    if (!lAwaitsAnswer) {
        tExcRealTimeFlow::PlaybackEnded(aAborted);
        return;
    }
    if (fManager)
        fManager->SetReadOnly(false);
    fGUIstate.SetBarHighlightBySection(tPlayingSection::psAnswer, 0);
    SetFlowText(AnswerRecordText());
    SetFlowTextOther(ProgStr(str::BeginWhenReady));
    SetBarPlaying(-1, true);
    if (MaxPlayQuestion() == 0 && RealTimeVoiceList()) {
        // Without a limit the question comes again after eight silent bars.
        constexpr int cSilentBars = 8;
        const double lBarMs = PlayingTimeSignature().BarLengthAtTempo(RealTimeVoiceList()->RecordedTempo());
        if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource())
            lShared->AutoRepeatQuestionTimer.SetInterval(static_cast<int>(cSilentBars * lBarMs));
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(true);
    }
}

void tExcImitationFlow::CheckAddQuestionRepetition()
{
    if (MaxPlayQuestion() != 0 || !fVoiceList)
        return;
    const int lBarsToWait = fVoiceList->TimeSignature().HasRhythm() ? 4 : 8;
    if (fBarsWaitedForAnswer + 1 < lBarsToWait)
        return;
    // The student keeps silent: the question is played again without stopping the player.
    if (QuestionPlayText().isEmpty())
        WarnInternal("tExcImitationFlow.CheckAddQuestionRepetition: QuestionPlayText is empty");
    SetFlowText(QuestionPlayText());
    // "Your turn" comes back when the melody has been heard again.
    SetFlowTextOther(QString());
    SetBeatFromPlayer(fbiQuestionPlayStart);
    if (tMidiPlayer* lPlayer = Player()) {
        lPlayer->SetMetronome(GetPlayWithMetronome());
        lPlayer->AddVoiceList(*fVoiceList, 0, tMidiPlayer::cToEnd);
    }
    SetBeatFromPlayer(fbiAnswerRecordStart);
    if (fManager)
        fManager->SetReadOnly(true);
}
