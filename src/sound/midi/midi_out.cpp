#include "sound/midi/midi_out.h"

#include "foundation/events.h"
#include "sound/midi/ports/general_midi.h"

using enum tMidiCommand;

namespace {

constexpr int cBankHighController = 0;
constexpr int cVolumeController = 7;
constexpr int cBankLowController = 32;
constexpr int cDataMask = cMidiValueCount - 1;
constexpr int cFullVolume = 100;
constexpr double cControllerStepsPerPercent = 1.27;

QString GeneralMidiName(int aProgram)
{
    return InRange(aProgram, 0, cDataMask) ? OSFormat("%d - %s", aProgram, cGeneralMidiInstruments[aProgram])
                                           : QString();
}

}  // namespace

QString MidiOutTypeName(tMidiOutType aType)
{
    return EnumName(aType).mid(2);
}

tMidiOut::tMidiOut(int aDeviceID, int aDeviceIndex, QString aDeviceName, tMidiOutType aDeviceType)
    : fDeviceID(aDeviceID), fDeviceIndex(aDeviceIndex), fDeviceName(std::move(aDeviceName)), fDeviceType(aDeviceType)
{
}

void tMidiOut::BeginTransmitting()
{
    fOpened = true;
    CallIfSet(fOnDeviceOpen);
}

void tMidiOut::EndTransmitting()
{
    const std::scoped_lock lLock(fMutex);
    if (fOpened)
        SilenceLocked();
    fOpened = false;
}

void tMidiOut::NotifyClosed() const
{
    CallIfSet(fOnDeviceClose);
}

void tMidiOut::SendMidiEvent(tMidiData aMidiEvent)
{
    const std::scoped_lock lLock(fMutex);
    if (!fOpened)
        return;
    if (aMidiEvent.IsNote())
        BookLocked(aMidiEvent.GetChannel(), aMidiEvent.GetNote(), aMidiEvent.IsNoteOn());
    Transmit(aMidiEvent);
}

void tMidiOut::MidiSendNoteOn(int aChannel, int aTone, int /*aVelocity*/)
{
    const std::scoped_lock lLock(fMutex);
    BookLocked(aChannel, aTone, true);
}

void tMidiOut::MidiSendNoteOff(int aChannel, int aTone)
{
    const std::scoped_lock lLock(fMutex);
    BookLocked(aChannel, aTone, false);
}

void tMidiOut::BookLocked(int aChannel, int aTone, bool aIsSounding)
{
    if (InRange(aChannel, 0, cMidiChannelCount - 1) && InRange(aTone, 0, cDataMask))
        fMidiNotesOn[aChannel][aTone] = aIsSounding;
}

void tMidiOut::AllNotesOff()
{
    const std::scoped_lock lLock(fMutex);
    // A closed port has nothing to send with: its notes stay booked.
    if (fOpened)
        SilenceLocked();
}

void tMidiOut::SilenceLocked()
{
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel) {
        auto& lNotes = fMidiNotesOn[lChannel];
        for (int lTone = 0; lNotes.any(); lNotes.reset(lTone++)) {
            if (lNotes[lTone])
                Transmit({mcNoteOff, lChannel, lTone});
        }
    }
}

void tMidiOut::NoteOn(int aChannel, int aTone, int aVelocity)
{
    SendMidiEvent({mcNoteOn, aChannel, aTone, aVelocity});
}

void tMidiOut::NoteOff(int aChannel, int aTone)
{
    SendMidiEvent({mcNoteOff, aChannel, aTone});
}

void tMidiOut::ControlChange(int aChannel, int aControl, int aValue)
{
    SendMidiEvent({mcControlChange, aChannel, aControl, aValue});
}

void tMidiOut::KeyPressure(int aChannel, int aKey, int aValue)
{
    SendMidiEvent({mcKeyPressure, aChannel, aKey, aValue});
}

void tMidiOut::ChannelPressure(int aChannel, int aValue)
{
    SendMidiEvent({mcChannelPressure, aChannel, aValue});
}

void tMidiOut::PitchBend(int aChannel, int aMSB, int aLSB)
{
    // The low seven bits travel first.
    SendMidiEvent({mcPitchBend, aChannel, aLSB & cDataMask, aMSB & cDataMask});
}

void tMidiOut::ProgramChange(int aChannel, int aProgram)
{
    SendMidiEvent({mcProgramChange, aChannel, aProgram});
}

void tMidiOut::ProgramSelect(int aChannel, int aBankNum, int aPresetNum)
{
    fInstrumentBank = aBankNum;
    ControlChange(aChannel, cBankLowController, aBankNum & cDataMask);
    ControlChange(aChannel, cBankHighController, aBankNum / cMidiValueCount & cDataMask);
    ProgramChange(aChannel, aPresetNum & cDataMask);
}

void tMidiOut::SetVolume(int aPercent)
{
    fVolume = Clamp(aPercent, 0, cFullVolume);
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
        ControlChange(lChannel, cVolumeController, Round(fVolume * cControllerStepsPerPercent));
}

tMidiInstrumentNames tMidiOut::ListInstruments(int aBankNum) const
{
    if (aBankNum >= cPercussionBank)
        return {{"0 - Standard", 0}};
    tMidiInstrumentNames lNames;
    for (int lProgram = 0; lProgram < cMidiValueCount; ++lProgram)
        lNames.push_back({GeneralMidiName(lProgram), lProgram});
    return lNames;
}

QString tMidiOut::InstrumentNameByProgram(int aProgram) const
{
    return GeneralMidiName(aProgram);
}
