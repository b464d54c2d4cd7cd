#include "music/lists/voice_stream.h"

#include "foundation/storage/hashes.h"
#include "foundation/streams.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"

#include <unordered_map>

// The stream is a tag, a version, the CRC-32 of the body, and the body: the tonality and meter, the staves, and the
// voices with their notes. The checksum catches damage; the fields are checked all the same, because scores also
// arrive in other people's course files.

namespace {

constexpr std::uint32_t cTag = ChunkId("KLVL");
constexpr std::uint16_t cVersion = 1;

constexpr int cStaveSize = 2;
constexpr int cMinimumVoiceSize = 13;
constexpr int cNoteSize = 15;
constexpr int cMaxStavesOrVoices = 255;
constexpr int cLongestTuplet = NotesInTuplet(tNoteType::ntSeptuplet);

enum class tVoiceFlag { vfBlockChords, vfStaveShifting };
enum class tNoteFlag { nfRest, nfPercussive, nfLastInBlockChord, nfPickupRest };
using enum tVoiceFlag;
using enum tNoteFlag;

struct tStoredVoice {
    tVoicePtr Voice;  ///< still empty: its notes can only be engraved once it has the list's meter
    tNoteList Notes;
};

struct tStoredList {
    int KeySignature = 0;
    tScaleMode Scale{};
    tTimeSignature Meter;
    bool Swing8th = false;
    bool Swing16th = false;
    tSystem Staves;
    std::vector<tStoredVoice> Voices;
};

void WriteSigned(tStreamWriter& aWriter, int aValue)
{
    aWriter.Write(static_cast<std::int8_t>(Clamp(aValue, INT8_MIN, INT8_MAX)));
}

void WriteNote(tStreamWriter& aWriter, const tNote& aNote, int aTiedTo)
{
    tEnumSet<tNoteFlag> lFlags;
    lFlags.Set(nfRest, aNote.IsARest());
    lFlags.Set(nfPercussive, aNote.IsPercussive());
    lFlags.Set(nfLastInBlockChord, aNote.LastInBlockChord());
    lFlags.Set(nfPickupRest, aNote.Option(tNoteOption::opPickupRest));

    WriteSigned(aWriter, aNote.HasPitch() ? aNote.Tone() : cNoTone);
    WriteSigned(aWriter, NotationOffset(aNote.AbsoluteAccidental()));
    aWriter.WriteEnum(aNote.NoteValue());
    aWriter.WriteEnum(aNote.NoteType());
    aWriter.WriteByte(static_cast<std::uint8_t>(lFlags.Bits()));
    aWriter.WriteInteger(aTiedTo);
    WriteSigned(aWriter, aNote.PosInTuplet());
    aWriter.WriteEnum(aNote.LastIn());
    WriteSigned(aWriter, aNote.Accentuation());
    aWriter.WriteEnum(aNote.ChordQuality());
    WriteSigned(aWriter, aNote.IsSlashChord() ? aNote.ChordRootTone() : cNoTone);
    WriteSigned(aWriter, aNote.IsSlashChord() ? NotationOffset(aNote.ChordRootAccidental()) : 0);
}

void WriteVoice(tStreamWriter& aWriter, const tVoiceStaff& aVoice)
{
    tEnumSet<tVoiceFlag> lFlags;
    lFlags.Set(vfBlockChords, aVoice.StaffBlockChords());
    lFlags.Set(vfStaveShifting, aVoice.AllowStaveShifting());

    aWriter.WriteEnum(VoiceKindOf(aVoice));
    aWriter.WriteEnum(aVoice.VoiceRole());
    aWriter.WriteString(aVoice.VoiceName());
    aWriter.WriteWord(static_cast<std::uint16_t>(aVoice.StaffDestStave()));
    aWriter.WriteEnum(aVoice.StemDirection());
    aWriter.WriteEnum(aVoice.MidiProfile());
    aWriter.WriteByte(static_cast<std::uint8_t>(lFlags.Bits()));

    aWriter.WriteInteger(aVoice.Count());
    std::unordered_map<const tNote*, int> lIndexes;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const auto lTiedTo = lIndexes.find(aVoice[lIndex]->TiedNotePrev().get());
        WriteNote(aWriter, *aVoice[lIndex], lTiedTo == lIndexes.end() ? -1 : lTiedTo->second);
        lIndexes.emplace(aVoice[lIndex].get(), lIndex);
    }
}

QByteArray WriteBody(const tVoiceListStaff& aList)
{
    tStreamWriter lWriter;
    WriteSigned(lWriter, aList.Key().Signature());
    lWriter.WriteEnum(aList.Key().Scale());
    lWriter.WriteEnum(aList.TimeSignature().Index());
    lWriter.WriteEnum(aList.TimeSignature().NoTimeTempoBaseBeat());
    lWriter.WriteBoolean(aList.Swing8th());
    lWriter.WriteBoolean(aList.Swing16th());

    lWriter.WriteInteger(aList.Staves().Count());
    for (const tStave& lStave : aList.Staves()) {
        lWriter.WriteEnum(lStave.ClefType());
        lWriter.WriteEnum(lStave.GroupType());
    }

    const tVoices lVoices = aList.RealVoices();
    lWriter.WriteInteger(static_cast<int>(lVoices.size()));
    for (const tVoicePtr& lVoice : lVoices)
        WriteVoice(lWriter, *lVoice);
    return lWriter.Data();
}

[[noreturn]] void Refuse(const char* aField)
{
    throw eStreamError(OSFormat("LoadVoiceList: Invalid %s", aField));
}

void Require(bool aCondition, const char* aField)
{
    if (!aCondition)
        Refuse(aField);
}

int Checked(int aValue, int aLow, int aHigh, const char* aField)
{
    Require(InRange(aValue, aLow, aHigh), aField);
    return aValue;
}

template <class E>
tEnumSet<E> ReadFlags(tStreamReader& aReader)
{
    const auto lFlags = tEnumSet<E>::FromBits(aReader.ReadByte());
    Require(tEnumSet<E>::All().ContainsAll(lFlags), "flags");
    return lFlags;
}

tNoteValue ReadNoteValue(tStreamReader& aReader)
{
    const auto lValue = aReader.ReadEnum<tNoteValue>();
    Require(lValue != tNoteValue::nvNotSet, "note value");
    return lValue;
}

tBasicNote ReadSpelledTone(tStreamReader& aReader)
{
    const int lTone = Checked(aReader.Read<std::int8_t>(), cNoTone, cHighestMidiTone, "tone");
    const auto lAccidental = AccidentalFromOffset(aReader.Read<std::int8_t>());
    if (!lAccidental)
        Refuse("accidental");
    return tBasicNote(lTone, *lAccidental);
}

tNotePtr ReadNote(tStreamReader& aReader, int aIndex)
{
    const tBasicNote lTone = ReadSpelledTone(aReader);
    const tNoteValue lValue = ReadNoteValue(aReader);
    const auto lType = aReader.ReadEnum<tNoteType>();
    const auto lFlags = ReadFlags<tNoteFlag>(aReader);

    auto lNote = std::make_shared<tNote>(lTone.Tone, lTone.Accidental);
    lNote->SetRhythmProperties(lValue, lType, lFlags.Contains(nfRest));
    lNote->SetIsPercussive(lFlags.Contains(nfPercussive));
    lNote->SetLastInBlockChord(lFlags.Contains(nfLastInBlockChord));
    lNote->SetOption(tNoteOption::opPickupRest, lFlags.Contains(nfPickupRest));
    lNote->SetTiedNoteIndex(Checked(aReader.ReadInteger(), -1, aIndex - 1, "tie"));
    lNote->SetPosInTuplet(Checked(aReader.Read<std::int8_t>(), 0, cLongestTuplet, "tuplet position"));
    lNote->SetLastIn(aReader.ReadEnum<tLastIn>());
    lNote->SetAccentuation(aReader.Read<std::int8_t>());
    lNote->SetChordQuality(aReader.ReadEnum<tChordQuality>());
    const tBasicNote lRoot = ReadSpelledTone(aReader);
    lNote->SetChordRoot(lRoot.Tone, lRoot.Accidental);
    return lNote;
}

tStoredVoice ReadVoice(tStreamReader& aReader, int aStaveCount)
{
    const auto lKind = aReader.ReadEnum<tVoiceKind>();
    const auto lRole = aReader.ReadEnum<tVoiceRole>();
    tStoredVoice lStored{CreateVoice(lKind, lRole, aReader.ReadString()), {}};

    tVoiceStaff& lVoice = *lStored.Voice;
    lVoice.SetStaffDestStave(Checked(aReader.ReadWord(), 0, std::max(aStaveCount - 1, 0), "stave"));
    lVoice.SetStemDirection(aReader.ReadEnum<tStemDirectionSetting>());
    lVoice.SetMidiProfile(aReader.ReadEnum<tVoiceMidiProfile>());
    const auto lFlags = ReadFlags<tVoiceFlag>(aReader);
    lVoice.SetStaffBlockChords(lFlags.Contains(vfBlockChords));
    lVoice.SetAllowStaveShifting(lFlags.Contains(vfStaveShifting));

    const int lCount = Checked(aReader.ReadCount(cNoteSize), 0, cMaxNotesInVoice, "note count");
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        lStored.Notes.push_back(ReadNote(aReader, lIndex));
    return lStored;
}

void ReadStaves(tStreamReader& aReader, tSystem& aStaves)
{
    bool lGrandStaffIsOpen = false;
    for (int lLeft = Checked(aReader.ReadCount(cStaveSize), 0, cMaxStavesOrVoices, "stave count"); lLeft > 0; --lLeft) {
        const auto lClef = aReader.ReadEnum<tClefType>();
        const auto lGroup = aReader.ReadEnum<tStaveGroupType>();
        Require(lGrandStaffIsOpen == (lGroup == tStaveGroupType::sgtGrandStaffEnd), "grand staff");
        lGrandStaffIsOpen = lGroup == tStaveGroupType::sgtGrandStaffBegin;
        aStaves.AddStave(lClef, lGroup);
    }
    Require(!lGrandStaffIsOpen, "grand staff");
}

tStoredList ReadBody(tStreamReader& aReader)
{
    tStoredList lList;
    lList.KeySignature = Checked(aReader.Read<std::int8_t>(), -cMaxKeySignature, cMaxKeySignature, "key");
    lList.Scale = aReader.ReadEnum<tScaleMode>();
    lList.Meter.SetTimeSignatureIndex(aReader.ReadEnum<tTimeSignatureIndex>());
    lList.Meter.SetNoTimeTempoBaseBeat(ReadNoteValue(aReader));
    lList.Swing8th = aReader.ReadBoolean();
    lList.Swing16th = aReader.ReadBoolean();
    ReadStaves(aReader, lList.Staves);

    const int lCount = Checked(aReader.ReadCount(cMinimumVoiceSize), 0, cMaxStavesOrVoices, "voice count");
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        lList.Voices.push_back(ReadVoice(aReader, lList.Staves.Count()));
    Require(aReader.AtEnd(), "length");
    return lList;
}

void Apply(const tStoredList& aStored, tVoiceListStaff& aList)
{
    const tUpdateScope lUpdate(aList);
    aList.Clear();
    aList.Key().Reset();
    aList.Key().SetSignature(aStored.KeySignature);
    aList.Key().SetScale(aStored.Scale);
    aList.TimeSignature() = aStored.Meter;
    aList.SetSwingOptions(aStored.Swing8th, aStored.Swing16th);
    aList.PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
    aList.Staves().AssignClefs(aStored.Staves);

    for (const auto& [lVoice, lNotes] : aStored.Voices) {
        aList.Add(lVoice);
        for (const tNotePtr& lNote : lNotes)
            lVoice->AddNote(lNote);
        lVoice->TiedNoteIndexesToPointers();
    }
    aList.SheetParams().SetShortestNoteValue(aList.GetShortestNoteValue(true));
}

}  // namespace

QByteArray SaveVoiceList(const tVoiceListStaff& aVoiceList)
{
    const QByteArray lBody = WriteBody(aVoiceList);
    tStreamWriter lWriter;
    lWriter.WriteCardinal(cTag);
    lWriter.WriteWord(cVersion);
    lWriter.WriteCardinal(Crc32(lBody));
    lWriter.WriteBytes(lBody);
    return lWriter.Data();
}

void LoadVoiceList(const QByteArray& aData, tVoiceListStaff& aVoiceList)
{
    tStreamReader lReader(aData);
    Require(lReader.ReadCardinal() == cTag, "tag");
    const int lVersion = lReader.ReadWord();
    if (lVersion > cVersion)
        throw eUnsupportedFeature(OSFormat("LoadVoiceList: Unknown version %d", lVersion));
    Require(lVersion == cVersion, "version");

    const std::uint32_t lChecksum = lReader.ReadCardinal();
    tStreamReader lBody(lReader.ReadRest());
    Require(Crc32(lBody.Data()) == lChecksum, "checksum");
    Apply(ReadBody(lBody), aVoiceList);
}
