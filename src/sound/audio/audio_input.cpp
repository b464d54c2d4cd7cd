#include "sound/audio/audio_input.h"

#include "foundation/events.h"
#include "foundation/threads.h"

std::unique_ptr<tAudioInputProcess> gAudioInput;

namespace {

QString RecordingStopped(const QString& aDetails)
{
    return "Recording stopped due to an error!\r\ntAudioInputProcess.ProcessCallback:" + aDetails;
}

}  // namespace

void tAudioInputProcess::SetOnPitchData(tPitchNotifyEvent aHandler)
{
    fOnPitchData = std::move(aHandler);
    fHasPitchListener = static_cast<bool>(fOnPitchData);
}

void tAudioInputProcess::StartProcessing()
{
    if (!std::exchange(fAudioInited, true))
        fPitchDetect.InitAudio();
    fPitchDetect.SetRealTimeDetection(ProcessingType() == tAudioProcessingType::aptPitchRealTime);
    fRhythmDetect.StartStream();
    fPitchDetect.StartStream();
}

void tAudioInputProcess::ProcessCallback(const TRecBuf& aRecBuf, int aTimeStamp)
{
    using enum tAudioProcessingType;
    switch (ProcessingType()) {
    case aptNone: break;
    case aptClaps: fRhythmDetect.Findclap(aRecBuf, aTimeStamp); break;
    case aptPitchRealTime:
    case aptPitchSlow:
        if (fHasPitchListener)
            DetectPitch(aRecBuf, aTimeStamp);
        else
            PostBuffer(aRecBuf, aTimeStamp);
    }
}

QString tAudioInputProcess::FailureContext() const
{
    return RecordingStopped(fPitchDetect.GetDebugInfo());
}

void tAudioInputProcess::DetectPitch(const TRecBuf& aRecBuf, int aTimeStamp)
{
    tArrayOfPitchData lItems;
    if (!fPitchDetect.GetMidiTone(aRecBuf, aTimeStamp, lItems))
        return;
    fPosted.Post([this, lFound = std::move(lItems)] {
        const tPitchNotifyEvent lHandler = fOnPitchData;  // it may take itself off
        if (!Guarded(RecordingStopped(" Error calling OnPitchData"), [&] { CallIfSet(lHandler, lFound); }))
            Stop();
    });
}

/// A message has no room for samples, so their copy travels through the queue just ahead of it.
void tAudioInputProcess::PostBuffer(const TRecBuf& aRecBuf, int aTimeStamp)
{
    const int lIndex = std::exchange(fRecordingBuf, (fRecordingBuf + 1) % cRecBufCount);
    fPosted.Post([this, lIndex, aRecBuf] { fRecBuf[lIndex] = aRecBuf; });
    tOSMessageHandler::PostToProgram(cRecordingBufferMessage, lIndex, aTimeStamp);
}

bool StartGlobalAudioInput(int aID, tAudioProcessingType aAudioProcessingType)
{
    if (!gAudioInput || !gAudioInput->Start(aAudioProcessingType, false))
        return false;
    gAudioInputOwnerID = aID;
    return true;
}

void StopGlobalAudioInput()
{
    if (gAudioInput)
        gAudioInput->Stop();
    gAudioInputOwnerID = 0;
}
