#pragma once

#include "answers/managers/mngr_base.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"

#include <optional>

class tVoiceListRhythm;
struct tPlaylistObject;
enum class tUserClapInstr : std::uint8_t;

/// The sound file of a clap, which the kernel preloads.
extern QString gClapSoundFile;

/// Turns claps from the screen, the keyboards and the microphone into the claps of a `tVoiceListRhythm`. While it is
/// read-only they are still heard, shown and reported, but not recorded.
class tMngrClap final : public tMngrBase {
public:
    /// A microphone hears no release, so its claps last this long.
    static constexpr int cMicClapMs = 100;

    tMngrClap();
    ~tMngrClap() override;

    /// Time stamps are tick counts; 0 stands for now. A clap that follows another too closely is a bounce, and dropped.
    void ClapDown(int aTimeStamp, bool aIsMicClap);
    void ClapUp(int aTimeStamp);
    void DoClapDown() { ClapDown(0, false); }
    void DoClapUp() { ClapUp(0); }
    bool ClapIsDown() const { return fClapIsDown; }
    /// Gets true when a clap goes down, and false when it goes up.
    void SetOnClapReceived(tBooleanNotifyEvent aHandler) { fOnClapReceived = std::move(aHandler); }

    /// Becoming read-only ends a clap that is held.
    void SetReadOnly(bool aValue) override;
    /// Also records the note on which each clap ends.
    bool RecordClapEndPoints() const { return fRecordEndPoints; }
    void SetRecordClapEndPoints(bool aValue) { fRecordEndPoints = aValue; }
    tUserClapInstr ClapSoundType() const { return fClapSoundType; }
    void SetClapSoundType(tUserClapInstr aValue) { fClapSoundType = aValue; }
    bool ClapIsAudible() const { return fClapIsAudible; }
    void SetClapIsAudible(bool aValue) { fClapIsAudible = aValue; }

private:
    void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList) override;
    void DoInstrumentMidiNoteOn(iInstrument&, const tMidiInputInfo&) override { DoClapDown(); }
    void DoInstrumentMidiNoteOff(iInstrument&, const tMidiInputInfo&) override { DoClapUp(); }

    bool IsBounce(int aTimeStamp);
    std::optional<int> RecordClap(int aTimeStamp);
    void RecordClapEnd(int aTimeStamp);
    void AutoClapUpTimerTimer();
    void StartClapSound();
    void StopClapSound();

    std::shared_ptr<tVoiceListRhythm> fRhythmVoiceList;
    tBooleanNotifyEvent fOnClapReceived;
    std::shared_ptr<tPlaylistObject> fLastClapPlaylistObject;
    /// Of the clap that is held, when it was recorded.
    std::optional<int> fClapTimeOffset;
    int fPreviousClapTime = -1;
    tUserClapInstr fClapSoundType;
    bool fClapIsDown = false;
    bool fClapToneIsOn = false;
    bool fClapIsAudible = false;
    bool fRecordEndPoints = false;
    tTimer fAutoClapUpTimer{[this] { AutoClapUpTimerTimer(); }};
};
