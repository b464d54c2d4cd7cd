#pragma once

#include "sound/midi/midi_backend.h"
#include "sound/midi/midi_out.h"

// The SoundFonts that may come with the program, without folder and extension.
inline constexpr char cFullSoundFontName[] = "FluidR3 GM Kelvorane";
inline constexpr char cReducedSoundFontName[] = "FluidR3 Kelvorane";

/// One SoundFont file, played by the synthesizer. Once it has been open it can list its instruments, also when closed.
class tSF2MidiOut final : public tMidiOut {
public:
    /// The synthesizer must live as long as the device is open or asked for its instruments.
    tSF2MidiOut(iSoundFonts& aSoundFonts, const QString& aFileName, tMidiOutType aDeviceType);

    bool Open() override;
    bool Close() override;
    /// Whether the file is the smaller of the program's two SoundFonts.
    static bool IsReducedDefaultSoundfont(const QString& aSoundFontName)
    {
        return aSoundFontName.contains(cReducedSoundFontName);
    }
    bool IsReducedDefaultSoundfont() const override { return IsReducedDefaultSoundfont(fSFFileName); }

    std::vector<int> ListBanks() const override { return fSoundFonts.ListBanks(fSFontID); }
    tMidiInstrumentNames ListInstruments(int aBankNum) const override;
    QString InstrumentNameByProgram(int aProgram) const override;
    void ProgramSelect(int aChannel, int aBankNum, int aPresetNum) override;

private:
    void Transmit(tMidiData aMessage) override { fSoundFonts.Send(aMessage); }

    iSoundFonts& fSoundFonts;
    const QString fSFFileName;
    int fSFontID = 0;
};
