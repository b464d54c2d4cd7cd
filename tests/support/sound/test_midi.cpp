#include "support/sound/test_midi.h"

#include "foundation/system/paths.h"

tTestMidi::tTestMidi(const QStringList& aOutputPorts) : fOwnsProfiles(!gProfiles)
{
    Ports.SetPorts(tMidiDirection::mdOutput, aOutputPorts);
    if (fOwnsProfiles)
        gProfiles = std::make_unique<tProfiles>();
    gMidiDevices = std::make_unique<tMidiDevices>(Ports, gPath.ProgramFolder());
    gMidiDevices->Output().SetUserChosenPitchDevice({});
    gMidiDevices->Output().SetUserChosenPercussionDevice({});

    gMidiPlayer = std::make_unique<tMidiPlayer>(gMidiDevices->Output(), *gProfiles);
    gMidiPlayer->BufferPlayer().SetOnPlayerCallback([this](std::uint64_t aWord, int aTimeStamp) {
        const tPlayerBeat lBeat = tMidiPlayer::UnpackCallbackData(aWord);
        Beats.push_back(lBeat);
        BeatTimeStamps.push_back(aTimeStamp);
        if (const auto lListener = gMidiPlayer->OnPlayerNotification(); lBeat.CallingID == tExerciseID::excNone)
            CallIfSet(lListener, aTimeStamp, lBeat.BarNum, lBeat.BeatsInBar, lBeat.CurrentBeat);
    });
}

tTestMidi::~tTestMidi()
{
    gMidiPlayer.reset();
    gMidiDevices.reset();
    if (fOwnsProfiles)
        gProfiles.reset();
}

void tTestMidi::PlayToEnd()
{
    Clock().WaitUntil([] { return !gMidiPlayer->IsPlaying(); }, iClock::cNoTimeout);
    Clock().Wait(gMidiPlayer->BufferPlayer().CallbackDelay());
}

QString tTestMidi::BeatsText() const
{
    QStringList lWords;
    for (const tPlayerBeat& lBeat : Beats) {
        lWords.append(lBeat.CurrentBeat == cBeatFinished  ? "end"
                      : lBeat.CurrentBeat == cBeatAborted ? "aborted"
                                                          : OSFormat("%d.%d", lBeat.BarNum, lBeat.CurrentBeat));
    }
    return lWords.join(' ');
}
