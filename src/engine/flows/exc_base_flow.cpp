#include "engine/flows/exc_base_flow.h"

#include "answers/managers/mngr_base.h"
#include "engine/exercises/base/control_settings.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/base/shared_resources.h"
#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_question.h"
#include "music/theory/key.h"
#include "sound/midi/midi_player.h"

using enum tFlowSectionIdentifier;
using enum tPlayItem;
using enum tSectionBeatType;

namespace {

constexpr tFlowSectionIdSet cCountInSections{fbiCountInQuestion, fbiCountInAnswer};
/// The plays of these count against the replay limit.
constexpr tPlayItemSet cCountedPlays{piQuestionAsk, piQuestionAskRepeat, piQuestionRecordAnswer,
                                     piMultipleChoiceOption};

}  // namespace

tExcBaseFlow::tExcBaseFlow(const tFlowContext& aContext)
    : fExerciseLink(aContext.Exercise), fControlSettings(aContext.ControlSettings), fGUIstate(aContext.GUIState),
      fSharedRes(aContext.SharedRes), fAllowedPlayItems(aContext.AllowedPlayItems)
{
    fSelectMultipleChoiceAtID.fill(-1);
}

tMidiPlayer* tExcBaseFlow::Player()
{
    return gMidiPlayer.get();
}

int tExcBaseFlow::MaxPlayQuestion() const
{
    return fControlSettings.IntegerValue(tControlledSetting::lsMaxPlayQuestion);
}

void tExcBaseFlow::RefreshManager() const
{
    if (fManager)
        fManager->Refresh(false);
}

const tTimeSignature* tExcBaseFlow::TimeSignature(const char* aCaller) const
{
    if (!fVoiceList) {
        WarnInternal("tExcBaseFlow.%s: fVoiceList not assigned", QString::fromLatin1(aCaller));
        return nullptr;
    }
    return &fVoiceList->TimeSignature();
}

// Laying out a playback

void tExcBaseFlow::Clear()
{
    fBeatCount = -1;
    fLastHeartBeatTicks = -1;
    fBarPlaying = -1;
    fCountInText.clear();
    fQuestionPlayText.clear();
    fAnswerRecordText.clear();
    fFlowSections.Clear();
    fCurrentSection = fbiNotSet;
    fCurrentSectionBeatType = sbtNotSet;
}

void tExcBaseFlow::SetBeatFromPlayer(tFlowSectionIdentifier aSection)
{
    const tTimeSignature* lTimeSignature = TimeSignature("SetBeatFromPlayer");
    const tMidiPlayer* lPlayer = Player();
    if (!lTimeSignature || !lPlayer)
        return;
    fFlowSections.AddValues(aSection, lPlayer->GetLongestTrackBeatCount(lTimeSignature->BeatLength()));
}

void tExcBaseFlow::MidiPlayerAddLeadIn(const tTimeSignature& aTimeSignature, bool aAllowCountIn, tKey* aKey,
                                       int aFirstMidiTone)
{
    tMidiPlayer* lPlayer = Player();
    if (!lPlayer)
        return;
    const int lCountInBars = aAllowCountIn ? GetCountInBarsQuestion() : 0;
    const tLeadInBeatMap lBeats = lPlayer->AddLeadIn(aTimeSignature, lCountInBars, aKey, aFirstMidiTone);
    const std::pair<tFlowSectionIdentifier, int> cSections[] = {{fbiPlayTonicTones, lBeats.PlayTonicTones},
                                                                {fbiShowTonicTones, lBeats.ShowTonicTones},
                                                                {fbiFirstToneReminder, lBeats.FirstToneReminder},
                                                                {fbiCountInQuestion, lBeats.CountIn}};
    for (const auto& [lSection, lBeat] : cSections) {
        if (lBeat >= 0)
            fFlowSections.AddValues(lSection, lBeat);
    }
}

void tExcBaseFlow::CloneSection(tFlowSectionIdentifier aSource, tFlowSectionIdentifier aDestination)
{
    if (fFlowSections.IsEmpty()) {
        WarnInternal("tExcBaseFlow.CloneSection: Count:0");
        return;
    }
    if (fFlowSections.Last().Section != aSource) {
        WarnInternal("tExcBaseFlow.CloneSection: Source is not last");
        return;
    }
    fFlowSections.AddValues(aDestination, fFlowSections.Last().Beat);
}

void tExcBaseFlow::SetIsPlaying(tPlayItem aValue)
{
    if (aValue != piNothing && !fAllowedPlayItems.Contains(aValue))
        WarnInternal("tExcBaseFlow.SetIsPlaying: IsPlaying:%d", Ord(aValue));
    fIsPlaying = aValue;
}

void tExcBaseFlow::SetPlayQuestionCount(int aValue)
{
    fPlayQuestionCount = aValue;
    UpdatePlayQuestionLimitText();
}

// Texts and displays

void tExcBaseFlow::SetFlowText(const QString& aValue)
{
    fGUIstate.SetStringValue(fFlowTextOnSubText ? tExcGuiProperty::egpInfoTextSub : tExcGuiProperty::egpInfoText,
                             aValue);
}

void tExcBaseFlow::SetFlowTextOther(const QString& aValue)
{
    fGUIstate.SetStringValue(fFlowTextOnSubText ? tExcGuiProperty::egpInfoText : tExcGuiProperty::egpInfoTextSub,
                             aValue);
}

void tExcBaseFlow::SetTonicTonesShowing(bool aShow, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar)
{
    fIsPlayingTonicTones = aShow;
    if (fVoiceList) {
        if (aShow)
            fVoiceList->Key().ShowTonicTones(true, aBarNum, aBarLength, aBeatInBar, aBeatsInBar);
        else
            fVoiceList->Key().ShowTonicTones(false);
    }
    RefreshManager();
    if (aShow)
        SetFlowText(ProgStr(str::KeyPlays));
}

void tExcBaseFlow::SetCountInShowing(bool aShow)
{
    fIsPlayingCountIn = aShow;
    if (fVoiceList)
        fVoiceList->ShowCountIn(aShow);
    RefreshManager();
}

void tExcBaseFlow::UpdatePlayQuestionLimitText()
{
    const int lLimit = MaxPlayQuestion();
    QString lText;
    if (lLimit > 0 && !fQuestionIsAnswered)
        lText = ProgStr(str::PlaysLeft, std::max(0, lLimit - fPlayQuestionCount));
    fGUIstate.SetStringValue(tExcGuiProperty::egpPlayQuestionLimitText, lText);
}

void tExcBaseFlow::CheckSelectMultipleChoice(tFlowSectionIdentifier aSection)
{
    if (!IsAtBeat(aSection))
        WarnInternal("tExcBaseFlow.CheckSelectMultipleChoice: not at beat");
    const int lOptionID = fSelectMultipleChoiceAtID[aSection];
    if (lOptionID < 0)
        return;
    tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr;
    if (!lOptions) {
        WarnInternal("tExcBaseFlow.CheckSelectMultipleChoice: fVoiceList.MultipleChoice not assigned");
        return;
    }
    if (lOptions->SetSelectedID(lOptionID))
        RefreshManager();
}

// The beats

void tExcBaseFlow::HeartBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aCurrentTicks)
{
    if (fIsPlaying == piNothing)
        return;
    ++fBeatCount;
    UpdateFlowFromBarNumCheck(aBarNum);
    fLastHeartBeatTicks = aCurrentTicks;
    if (aCurrentBeat == cBeatFinished || aCurrentBeat == cBeatAborted) {
        PlaybackEnded(aCurrentBeat == cBeatAborted);
        return;
    }
    // Sections that start at the same beat are all served, in their order.
    bool lMore = true;
    while (lMore) {
        lMore = DetectSection().More;
        if (fAutoBarPlaying)
            HandleAutoBarPlaying(fCurrentSection, fCurrentSectionBeatType, aBarNum);
        ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, fCurrentSection, fCurrentSectionBeatType);
        // A handler may have stopped the playback, and with it cleared the sections.
        if (fIsPlaying == piNothing)
            return;
    }
}

tSectionAtBeat tExcBaseFlow::DetectSection()
{
    tSectionAtBeat lDetected = fFlowSections.DetectSectionAndBeat(fBeatCount);
    if (lDetected.BeatType == sbtNotSet) {
        if (IsFirstBeatOfBar())
            lDetected.BeatType = sbtFirstBeatOfBar;
        else if (IsLastBeatOfBar())
            lDetected.BeatType = sbtLastBeatOfBar;
        else
            lDetected.BeatType = sbtOther;
    }
    fCurrentSection = lDetected.Section;
    fCurrentSectionBeatType = lDetected.BeatType;
    return lDetected;
}

void tExcBaseFlow::UpdateFlowFromBarNumCheck(int aBarNum)
{
    if (!fUpdateFlowFromBarNum || aBarNum < 0 || !cLeadInSections.Contains(fFlowSections.GetCurrentSection()))
        return;
    if (const int lBeat = fFlowSections.SetCurrentSectionIndex(fbiQuestionPlayStart); lBeat >= 0)
        fBeatCount = lBeat;
}

void tExcBaseFlow::ProcessBeat(int /*aTimeStamp*/, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                               tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType)
{
    const bool lCountIn = cCountInSections.Contains(aSection);
    const tTimeSignature* lTimeSignature = fVoiceList ? &fVoiceList->TimeSignature() : nullptr;
    // The displays follow the tonic tones and the count-in beat by beat.
    if (aSection == fbiPlayTonicTones) {
        if (lTimeSignature) {
            SetTonicTonesShowing(true, aBarNum, lTimeSignature->BarLength(), aCurrentBeat, aBeatsInBar);
            return;
        }
        WarnInternal("tExcBaseFlow.ProcessBeat: TimeSignature not assigned");
    }
    if (lCountIn) {
        if (lTimeSignature)
            SetCountInShowing(true);
        else
            WarnInternal("tExcBaseFlow.ProcessBeat: TimeSignature not assigned");
    }
    if (aSectionBeatType != sbtFirstBeatOfSection)
        return;

    if (aSection != fbiShowTonicTones && fIsPlayingTonicTones)
        SetTonicTonesShowing(false);
    else if (!lCountIn && fIsPlayingCountIn)
        SetCountInShowing(false);

    switch (aSection) {
    case fbiPlayTonicTones: SetTonicTonesShowing(true); break;
    case fbiShowTonicTones: SetTonicTonesShowing(false); break;
    case fbiFirstToneReminder: SetFlowText(ProgStr(str::FirstTonePlays)); break;
    case fbiCountInQuestion:
    case fbiCountInAnswer: SetFlowText(fCountInText.isEmpty() ? ProgStr(str::CountIn) : fCountInText); break;
    case fbiQuestionPlayStart:
        if (Ord(fIsPlaying) >= Ord(piQuestionAsk) && Ord(fIsPlaying) <= Ord(piQuestionRecordAnswer)) {
            if (!fQuestionPlayText.isEmpty())
                SetFlowText(fQuestionPlayText);
        } else if (fIsPlaying == piQuestionCorrectAnswer) {
            SetFlowText(fQuestionPlayText.isEmpty() ? ProgStr(str::CorrectAnswerPlays) : fQuestionPlayText);
        } else if (fIsPlaying == piUserAnswer) {
            SetFlowText(ProgStr(str::YourAnswerPlays));
        }
        CheckSelectMultipleChoice(fbiQuestionPlayStart);
        if (cCountedPlays.Contains(fIsPlaying))
            SetPlayQuestionCount(fPlayQuestionCount + 1);
        break;
    case fbiQuestionSection2:
        CheckSelectMultipleChoice(fbiQuestionSection2);
        // Only the second part is played: that counts as a play of its own.
        if (FirstSectionIs(fbiQuestionSection2))
            SetPlayQuestionCount(fPlayQuestionCount + 1);
        break;
    case fbiAnswerRecordStart:
        if (!fAnswerRecordText.isEmpty())
            SetFlowText(fAnswerRecordText);
        break;
    case fbiNotSet: break;
    }
}

void tExcBaseFlow::PlaybackEnded(bool aAborted)
{
    // A tone that the student played cut the lead-in short: only its display ends.
    if (aAborted && fIsPlayingTonicTones)
        SetTonicTonesShowing(false);
    else if (aAborted && fIsPlayingCountIn)
        SetCountInShowing(false);
    else
        fExerciseLink.StopQuestion(false, true);
}

void tExcBaseFlow::SetBarPlaying(int aBarNum, bool aUpdateManager)
{
    fBarPlaying = aBarNum;
    if (aUpdateManager && fManager)
        fManager->SetBarPlaying(aBarNum);
}

void tExcBaseFlow::AdvanceBarPlaying(tSectionBeatType aSectionBeatType, int aBarNum, bool aUpdateManager)
{
    if (fUpdateFlowFromBarNum)
        SetBarPlaying(aBarNum, aUpdateManager);
    else if (aSectionBeatType == sbtFirstBeatOfSection)
        SetBarPlaying(0, aUpdateManager);
    else if (aSectionBeatType == sbtFirstBeatOfBar)
        IncBarPlaying(aUpdateManager);
}

void tExcBaseFlow::HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType, int aBarNum)
{
    if (aSection == fbiQuestionPlayStart || aSection == fbiAnswerRecordStart) {
        AdvanceBarPlaying(aSectionBeatType, aBarNum, true);
        if (fIsPlaying != piUserAnswer && fBarPlaying >= fBarsInQuestion)
            WarnInternal("tExcBaseFlow.HandleAutoBarPlaying: Section:%s SectionBeatType:%s BarNum:%d BarPlaying:%d >= "
                         "BarsInQuestion:%d",
                         EnumName(aSection), EnumName(aSectionBeatType), aBarNum, fBarPlaying, fBarsInQuestion);
        return;
    }
    if (aSectionBeatType == sbtFirstBeatOfSection && fBarPlaying >= 0)
        SetBarPlaying(-1, true);
    if (cCountInSections.Contains(aSection))
        AdvanceBarPlaying(aSectionBeatType, aBarNum, false);
}

void tExcBaseFlow::PlayingStopped()
{
    SetIsPlaying(piNothing);
    Clear();
    SetBarPlaying(-1, true);
    fGUIstate.SetCtrlBtnPlaying(tExGuiState::cNoButton, true);
    if (fIsPlayingTonicTones)
        SetTonicTonesShowing(false);
    if (fIsPlayingCountIn)
        SetCountInShowing(false);
    fGUIstate.NotifyGUI(tExcGuiProperty::egpStaffScrollToStart);
}

// Where the playback is

bool tExcBaseFlow::IsAtBeat(tFlowSectionIdentifier aSection) const
{
    if (fBeatCount < 0) {
        WarnInternal("tExcBaseFlow.GetIsAtBeat: BeatCount < 0");
        return false;
    }
    return fFlowSections.GetCurrentSection() == aSection && fCurrentSectionBeatType == sbtFirstBeatOfSection;
}

bool tExcBaseFlow::IsAtSectionFinish(tFlowSectionIdentifier aSection) const
{
    return fCurrentSectionBeatType == sbtFirstBeatOfSection && fFlowSections.CurrentIndex() > 0
           && fFlowSections.GetPreviousSection() == aSection;
}

bool tExcBaseFlow::NextBeatIsSection(tFlowSectionIdentifier aSection) const
{
    return fBeatCount >= 0 && fFlowSections.CheckNextBeatIsSection(fBeatCount + 1, aSection);
}

bool tExcBaseFlow::IsInSection(tFlowSectionIdSet aSections) const
{
    return fIsPlaying != piNothing && aSections.Contains(fFlowSections.GetCurrentSection());
}

bool tExcBaseFlow::FirstSectionIs(tFlowSectionIdentifier aSection) const
{
    if (fFlowSections.IsEmpty() || fFlowSections.At(0).Section != aSection)
        return false;
    if (fFlowSections.At(0).Beat != 0)
        WarnInternal("tExcBaseFlow.FirstSectionIs: FirstSection BeatValue<>0");
    return true;
}

bool tExcBaseFlow::IsFirstBeatOfBar() const
{
    const tTimeSignature* lTimeSignature = TimeSignature("IsFirstBeatOfBar");
    return lTimeSignature && lTimeSignature->IsFirstBeatOfBar(fBeatCount);
}

bool tExcBaseFlow::IsLastBeatOfBar() const
{
    const tTimeSignature* lTimeSignature = TimeSignature("IsLastBeatOfBar");
    return lTimeSignature && lTimeSignature->IsLastBeatOfBar(fBeatCount);
}

// Replays and count-in

bool tExcBaseFlow::CheckAllowReplay() const
{
    const int lLimit = MaxPlayQuestion();
    return fQuestionIsAnswered || lLimit == 0 || fPlayQuestionCount < lLimit;
}

bool tExcBaseFlow::GetHasCountInBar(bool aOnContinousRepetition) const
{
    using enum tControlledSetting;
    const bool lOffered =
        fControlSettings.Available(lsPlayCountIn) || fControlSettings.ForcedOnDefaultSet().Contains(lsPlayCountIn);
    const bool lCountIn = lOffered && fControlSettings.Checked(lsPlayCountIn);
    if (aOnContinousRepetition && lCountIn && fControlSettings.Available(lsCountInPos))
        return fControlSettings.CountInPosition() != tCountInPositionFileV71::cipFirstQuestion;
    return lCountIn;
}

int tExcBaseFlow::GetCountInBarsQuestion() const
{
    if (!GetHasCountInBar(false))
        return 0;
    return fControlSettings.Available(tControlledSetting::lsCountInBars) ? fControlSettings.CountInBars() : 1;
}

// The flow of the exercises that are answered after the playback

void tExcNonRealTimeFlow::Clear()
{
    tExcBaseFlow::Clear();
    fUserHasPausedReplay = false;
}

void tExcNonRealTimeFlow::CheckStartAutoRepeatTimer()
{
    if (!fControlSettings.Checked(tControlledSetting::lsAutoReplayQuestion))
        return;
    const int lLimit = MaxPlayQuestion();
    // A pause by the student ends the repetitions even without a limit.
    if ((lLimit != 0 || fUserHasPausedReplay) && PlayQuestionCount() >= lLimit)
        return;
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(true);
}
