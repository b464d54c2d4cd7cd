#include "support/sound/fake_midi.h"

#include "foundation/storage/os_files.h"
#include "sound/midi/midi_devices.h"
#include "support/foundation/test_environment.h"

#include <algorithm>

namespace {

bool IsOnChannel(const tSentMidi& aSent, int aChannel)
{
    return aSent.Message.IsNote() && (aChannel < 0 || aSent.Message.GetChannel() == aChannel);
}

}  // namespace

class tFakeMidi::tInPort final : public iMidiInPort {
public:
    tInPort(tFakeMidi& aOwner, QString aName, tReceiver aReceiver) : fOwner(aOwner), fName(std::move(aName))
    {
        const std::scoped_lock lLock(fOwner.fMutex);
        fOwner.fReceivers[fName] = std::move(aReceiver);
    }

    ~tInPort() override
    {
        const std::scoped_lock lLock(fOwner.fMutex);
        fOwner.fReceivers.erase(fName);
    }

private:
    tFakeMidi& fOwner;
    QString fName;
};

class tFakeMidi::tOutPort final : public iMidiOutPort {
public:
    tOutPort(tFakeMidi& aOwner, QString aName) : fOwner(aOwner), fName(std::move(aName)) {}
    void Send(tMidiData aMessage) override { fOwner.Log(fName, aMessage); }

private:
    tFakeMidi& fOwner;
    QString fName;
};

class tFakeMidi::tSynthesizer final : public iSoundFonts {
public:
    explicit tSynthesizer(tFakeMidi& aOwner) : fOwner(aOwner) {}

    bool Open() override { return true; }
    int AudioPeriodSize() const override { return fPeriodSize; }
    void SetAudioPeriodSize(int aFrames) override { fPeriodSize = aFrames < 128 ? cDefaultAudioPeriodSize : aFrames; }
    int LoadSoundFont(const QString& aFileName) override { return OSFileExists(aFileName) ? 1 : 0; }
    bool UnloadSoundFont(const QString&) override { return true; }
    std::vector<int> ListBanks(int) const override { return {0, tMidiOut::cPercussionBank}; }

    tMidiInstrumentNames ListInstruments(int, int aBankNum) const override
    {
        return aBankNum == 0 ? tMidiInstrumentNames{{"0 - Grand Piano", 0}, {"40 - Violin", 40}}
                             : tMidiInstrumentNames{{"0 - Standard", 0}};
    }

    QString InstrumentNameByProgram(int aSFontID, int aBank, int aProgram) const override
    {
        const tMidiInstrumentNames lNames = ListInstruments(aSFontID, aBank);
        const auto lFound = std::ranges::find(lNames, aProgram, &tMidiInstrumentName::Number);
        return lFound != lNames.end() ? lFound->Name : QString();
    }

    void Send(tMidiData aMessage) override { fOwner.Log(cSynthesizer, aMessage); }

    void ProgramSelect(int aChannel, int, int, int aPresetNum) override
    {
        Send({tMidiCommand::mcProgramChange, aChannel, aPresetNum});
    }

private:
    tFakeMidi& fOwner;
    int fPeriodSize = cDefaultAudioPeriodSize;
};

void tFakeMidi::AwaitPoll()
{
    TestClock().Advance(tMidiDevices::cPollIntervalMs);
}

bool tFakeMidi::IsInputOpen(const QString& aPort) const
{
    const std::scoped_lock lLock(fMutex);
    return fReceivers.contains(aPort);
}

void tFakeMidi::Receive(tMidiData aMessage, const QString& aPort)
{
    const std::scoped_lock lLock(fMutex);
    if (const auto lReceiver = fReceivers.find(aPort); lReceiver != fReceivers.end())
        lReceiver->second(aMessage);
}

void tFakeMidi::Log(const QString& aDevice, tMidiData aMessage)
{
    const std::scoped_lock lLock(fMutex);
    fSent.push_back({aDevice, OSGetTickCount() - fLogStart, aMessage});
}

std::vector<tSentMidi> tFakeMidi::Sent() const
{
    const std::scoped_lock lLock(fMutex);
    return fSent;
}

void tFakeMidi::ClearSent()
{
    const std::scoped_lock lLock(fMutex);
    fSent.clear();
    fLogStart = OSGetTickCount();
}

std::vector<int> tFakeMidi::StruckTones(int aChannel) const
{
    std::vector<int> lTones;
    for (const tSentMidi& lSent : Sent()) {
        if (IsOnChannel(lSent, aChannel) && lSent.Message.IsNoteOn())
            lTones.push_back(lSent.Message.GetNote());
    }
    return lTones;
}

QString tFakeMidi::Notes(int aChannel) const
{
    QStringList lNotes;
    const std::vector<tSentMidi> lLog = Sent();
    for (auto lOn = lLog.begin(); lOn != lLog.end(); ++lOn) {
        if (!IsOnChannel(*lOn, aChannel) || !lOn->Message.IsNoteOn())
            continue;
        const auto lOff = std::find_if(lOn, lLog.end(), [&](const tSentMidi& aSent) {
            return aSent.Device == lOn->Device && IsOnChannel(aSent, lOn->Message.GetChannel())
                   && !aSent.Message.IsNoteOn() && aSent.Message.GetNote() == lOn->Message.GetNote();
        });
        lNotes.append(OSFormat("%d@%d-%s", lOn->Message.GetNote(), lOn->TimeMs,
                               lOff != lLog.end() ? QString::number(lOff->TimeMs) : QString()));
    }
    return lNotes.join(' ');
}

int tFakeMidi::SoundingCount() const
{
    return static_cast<int>((Notes() + ' ').count("- "));
}

tMidiDeviceInfoList tFakeMidi::ListPorts(tMidiDirection aDirection)
{
    tMidiDeviceInfoList lPorts;
    for (const QString& lName : fPorts[aDirection])
        lPorts.emplace_back(static_cast<int>(lPorts.size()), lName);
    return lPorts;
}

void tFakeMidi::CheckOpens(tMidiDirection aDirection, const QString& aName) const
{
    if (fBusy.contains(aName) || !fPorts[aDirection].contains(aName))
        throw eError("The port does not open: " + aName);
}

std::unique_ptr<iMidiInPort> tFakeMidi::OpenInput(const tMidiDeviceInfo& aPort, tReceiver aReceiver)
{
    CheckOpens(tMidiDirection::mdInput, aPort.Name);
    return std::make_unique<tInPort>(*this, aPort.Name, std::move(aReceiver));
}

std::unique_ptr<iMidiOutPort> tFakeMidi::OpenOutput(const tMidiDeviceInfo& aPort)
{
    CheckOpens(tMidiDirection::mdOutput, aPort.Name);
    return std::make_unique<tOutPort>(*this, aPort.Name);
}

std::unique_ptr<iSoundFonts> tFakeMidi::CreateSoundFonts()
{
    return std::make_unique<tSynthesizer>(*this);
}

void PrintTo(tMidiData aMessage, std::ostream* aStream)
{
    *aStream << aMessage.AsString().toStdString();
}
