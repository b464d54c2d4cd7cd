#include "music/lists/voice_list_real_time.h"

#include "foundation/clock.h"

void tVoiceListRealTime::VoiceAdded(tVoiceStaff& aVoice)
{
    tVoiceListQuestion::VoiceAdded(aVoice);
    aVoice.SetPlayedTempo(fRecordedTempo);
}

void tVoiceListRealTime::SetRecordedTempo(int aTempo)
{
    if (aTempo < 1)
        return WarnInternal("tVoiceListRealTime.SetRecordedTempo: Tempo:%d", aTempo);
    fRecordedTempo = aTempo;
    for (const tVoicePtr& lVoice : *this)
        lVoice->SetPlayedTempo(aTempo);
}

int tVoiceListRealTime::Milliseconds(int aTicks) const
{
    return Round(TicksToMilliseconds(aTicks, fRecordedTempo));
}

int tVoiceListRealTime::FirstNoteTicks() const
{
    const tVoicePtr lVoice = QuestionVoiceSelected();
    return lVoice && lVoice->ContainsNotes() ? lVoice->GetNoteAbsolutePlayedPosition(lVoice->GetFirstNonRestIndex())
                                             : 0;
}

int tVoiceListRealTime::GetLeadingBarsWithRests() const
{
    return FirstNoteTicks() / TimeSignature().BarLength();
}

void tVoiceListRealTime::SetReferenceTimeStamp(int aTimeStamp, int aRecordedTempo)
{
    SetRecordedTempo(aRecordedTempo);
    fReferenceTimeStamp = (aTimeStamp == 0 ? OSGetTickCount() : aTimeStamp) + fInputDelay;
    if (fWaitingForAnswer)
        AdjustReferenceTimeStamp(-GetLeadingBarsWithRests(), 0);
}

void tVoiceListRealTime::AdjustReferenceTimeStamp(int aBars, int aBeats)
{
    fReferenceTimeStamp += Milliseconds(aBars * TimeSignature().BarLength() + aBeats * TimeSignature().BeatLength());
}

void tVoiceListRealTime::ResetReferenceTimeStamp()
{
    fReferenceTimeStamp = 0;
    fReferenceFromNextBar = true;
}

bool tVoiceListRealTime::IsTimeStampNextBar(int aTimeStamp) const
{
    if (!IsReferenceTimeStampValid())
        return false;
    const int lBar = TimeSignature().BarLength();
    const int lElapsed = aTimeStamp - fReferenceTimeStamp;
    if (lElapsed >= Milliseconds((GetLeadingBarsWithRests() + 2) * lBar))
        WarnInternal("tVoiceListRealTime.IsTimeStampNextBar: %d ms is after the next bar", lElapsed);
    return lElapsed > Milliseconds(FirstNoteTicks() + lBar - TimeSignature().BeatLength());
}

void tVoiceListRealTime::FirstInputReceived(int aTimeStamp, int aRecordedTempo)
{
    if (!std::exchange(fWaitingForAnswer, false))
        return;
    if (fAnswerWaitTiming == tAnswerWaitTiming::uatUntimedWait || !IsReferenceTimeStampValid()) {
        SetRecordedTempo(aRecordedTempo);
        fReferenceTimeStamp = aTimeStamp - Milliseconds(FirstNoteTicks());
    } else if (fReferenceFromNextBar) {
        AdjustReferenceTimeStamp(1, 0);
    }
}
