#pragma once

#include "sound/midi/midi_backend.h"

#include <QStringList>

#include <map>
#include <mutex>
#include <ostream>

/// A message as it reached a port or the synthesizer.
struct tSentMidi {
    QString Device;
    int TimeMs;  ///< since the log was last cleared
    tMidiData Message;
};

/// MIDI ports and a synthesizer that write down what they are sent. It starts with a keyboard and no output port.
class tFakeMidi final : public iMidiBackend {
public:
    static constexpr char cKeyboard[] = "Keyboard";
    /// What `tSentMidi::Device` calls the synthesizer. It has bank 0 with a piano and a violin, and drums in bank 128.
    static constexpr char cSynthesizer[] = "Synthesizer";

    tFakeMidi() { ClearSent(); }

    /// Plugs ports in and out. The program learns of it with `AwaitPoll`.
    void SetPorts(tMidiDirection aDirection, const QStringList& aNames) { fPorts[aDirection] = aNames; }
    /// Moves the clock on until the program has looked at the ports.
    static void AwaitPoll();
    /// These ports do not open.
    void SetBusy(const QStringList& aNames) { fBusy = aNames; }
    bool IsInputOpen(const QString& aPort = cKeyboard) const;

    /// A message from a keyboard, if its port is open. It arrives with `TestClock().RunPending()`. From any thread.
    void Receive(tMidiData aMessage, const QString& aPort = cKeyboard);
    void PressKey(int aTone, int aVelocity = 100) { Receive({tMidiCommand::mcNoteOn, 0, aTone, aVelocity}); }
    void ReleaseKey(int aTone) { Receive({tMidiCommand::mcNoteOff, 0, aTone}); }

    std::vector<tSentMidi> Sent() const;
    /// Empties the log, and counts its times from now.
    void ClearSent();
    /// The tones of the logged note-ons: on one channel, or on all.
    std::vector<int> StruckTones(int aChannel = -1) const;
    /// The notes in the order of their starts, with their milliseconds: "60@0-500 64@500-1000". One that still sounds
    /// has no end.
    QString Notes(int aChannel = -1) const;
    /// How many notes have been started and not ended.
    int SoundingCount() const;

    tMidiDeviceInfoList ListPorts(tMidiDirection aDirection) override;
    std::unique_ptr<iMidiInPort> OpenInput(const tMidiDeviceInfo& aPort, tReceiver aReceiver) override;
    std::unique_ptr<iMidiOutPort> OpenOutput(const tMidiDeviceInfo& aPort) override;
    std::unique_ptr<iSoundFonts> CreateSoundFonts() override;

private:
    class tInPort;
    class tOutPort;
    class tSynthesizer;

    void CheckOpens(tMidiDirection aDirection, const QString& aName) const;
    void Log(const QString& aDevice, tMidiData aMessage);

    tEnumArray<tMidiDirection, QStringList> fPorts{{QStringList{cKeyboard}, {}}};
    QStringList fBusy;
    mutable std::mutex fMutex;
    std::map<QString, tReceiver> fReceivers;
    std::vector<tSentMidi> fSent;
    int fLogStart = 0;
};

void PrintTo(tMidiData aMessage, std::ostream* aStream);
