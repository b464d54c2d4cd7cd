#include "sound/midi/ports/sf2_midi_out.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

tSF2MidiOut::tSF2MidiOut(iSoundFonts& aSoundFonts, const QString& aFileName, tMidiOutType aDeviceType)
    : tMidiOut(aSoundFonts.GetNextSoundFontID(), -1, OSRemoveExtension(ExtractFileName(aFileName)), aDeviceType),
      fSoundFonts(aSoundFonts), fSFFileName(aFileName)
{
    if (!IsSoundFont())
        WarnInternal("tSF2MidiOut.Create: Unsupported aDeviceType:%s", MidiOutTypeName(aDeviceType));
}

bool tSF2MidiOut::Open()
{
    if (!Opened()) {
        const int lSFontID = fSoundFonts.LoadSoundFont(fSFFileName);
        if (lSFontID <= 0)
            return false;
        fSFontID = lSFontID;
    }
    BeginTransmitting();
    return true;
}

bool tSF2MidiOut::Close()
{
    if (!Opened())
        return true;
    EndTransmitting();
    return fSoundFonts.UnloadSoundFont(fSFFileName);
}

tMidiInstrumentNames tSF2MidiOut::ListInstruments(int aBankNum) const
{
    return fSoundFonts.ListInstruments(fSFontID, aBankNum);
}

QString tSF2MidiOut::InstrumentNameByProgram(int aProgram) const
{
    const QString lName = fSoundFonts.InstrumentNameByProgram(fSFontID, InstrumentBank(), aProgram);
    return lName.isEmpty() ? tMidiOut::InstrumentNameByProgram(aProgram) : lName;
}

void tSF2MidiOut::ProgramSelect(int aChannel, int aBankNum, int aPresetNum)
{
    SetInstrumentBank(aBankNum);
    if (Opened())
        fSoundFonts.ProgramSelect(aChannel, fSFontID, aBankNum, aPresetNum);
}
