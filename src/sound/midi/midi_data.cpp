#include "sound/midi/midi_data.h"

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/numeric.h"

#include <algorithm>

using enum tMidiDataType;
using enum tMidiCommand;

namespace {

/// In the order of `tMidiDataType`.
constexpr std::array cCommands{mcNoteOn, mcNoteOff, mcControlChange, mcProgramChange};

}  // namespace

tMidiData tMidiData::Make(tMidiDataType aType, int aChannel, int aData1, int aData2)
{
    return {TypeToValue(aType) + aChannel, aData1, aData2};
}

int tMidiData::TypeToValue(tMidiDataType aDataType)
{
    if (aDataType != mtOther)
        return Ord(cCommands.at(Ord(aDataType)));
    WarnInternal("tMidiDataHelper.TypeToValue: aDataType = mtOther is not handled");
    return 0;
}

tMidiDataType tMidiData::GetDataType() const
{
    return static_cast<tMidiDataType>(std::ranges::find(cCommands, Command()) - cCommands.begin());
}

void tMidiData::SetDataType(tMidiDataType aDataType)
{
    fWord = (fWord & ~0xF0U) | TypeToValue(aDataType);
}

int tMidiData::GetNote() const
{
    WarnUnless(IsNote(), "GetNote: not a note");
    return Data1();
}

int tMidiData::GetVelocity() const
{
    WarnUnless(IsNote(), "GetVelocity: not a note");
    return Data2();
}

int tMidiData::GetController() const
{
    Assert(Command() == mcControlChange, "tMidiDataHelper.GetController: not a controller");
    return Data1();
}

int tMidiData::GetControllerValue() const
{
    WarnUnless(Command() == mcControlChange, "GetControllerValue: not a controlchange");
    return Data2();
}

int tMidiData::GetProgram() const
{
    WarnUnless(Command() == mcProgramChange, "GetProgram: not a programchange");
    return Data1();
}

void tMidiData::SetNote(int aNote)
{
    Assert(InRange(aNote, 0, cMidiValueCount - 1), "tMidiDataHelper.SetNote: out of range %d", aNote);
    fWord = (fWord & ~0xFF00U) | aNote << 8;
}

QString tMidiData::AsString() const
{
    const QString lChannel = OSFormat("CH %d ", GetChannel() + 1);
    switch (GetDataType()) {
    case mtNoteOn: return lChannel + OSFormat("NOTE ON %d %d", Data1(), Data2());
    case mtNoteOff: return lChannel + OSFormat("NOTE OFF %d", Data1());
    case mtControlChange: return lChannel + OSFormat("CTRL CHG %d %d", Data1() + 1, Data2());
    case mtProgramChange: return lChannel + OSFormat("PROG CHG %d", Data1() + 1);
    default: return lChannel + "OTHER " + AsHex();
    }
}

void tMidiData::WarnUnless(bool aIsRightKind, const char* aComplaint) const
{
    if (!aIsRightKind)
        WarnInternal("tMidiDataHelper.%s:%s", aComplaint, AsHex());
}

QString tMidiData::AsHex() const
{
    return QString::asprintf("%06X", fWord);
}
