// Where each setting lies in the stored record. The gaps belong to earlier versions, which may share the file.

#include "foundation/streams.h"
#include "users/settings/file_settings.h"

namespace {

constexpr int cUserIDLowOffset = 0;
constexpr int cUserIDHighOffset = 2198;
constexpr int cMidiOffset = 1028;
constexpr int cWaveOffset = 2210;

constexpr int cWindowPositionSize = 20;
constexpr int cPathSlot = 256;
constexpr int cSoundNameSlot = 32;

// A field is a number, an enumeration, one of these two, or an array or a record of fields.
template <class Text>
struct tTextSlot {
    Text& Value;
    int Size;
};
template <class Text>
tTextSlot(Text&, int) -> tTextSlot<Text>;

template <class Stored, class Set>
struct tStoredSet {
    Set& Value;
};
template <class Stored, class Set>
tStoredSet<Stored, Set> StoredAs(Set& aSet)
{
    return {aSet};
}

template <class T, class Record>
concept tMaybeConst = std::same_as<std::remove_const_t<T>, Record>;

/// Takes a field apart, down to what aStream can read or write.
template <class Stream, class T>
void Transfer(Stream& aStream, T& aField)
{
    const auto lAll = [&](auto&... aParts) { (Transfer(aStream, aParts), ...); };
    if constexpr (std::ranges::range<T>)
        std::apply(lAll, aField);
    else if constexpr (tMaybeConst<T, tInstrumentSoundV6>)
        lAll(aField.Channel, aField.Instrument, aField.Attack, aField.Tone, aField.Bank);
    else if constexpr (tMaybeConst<T, tRect>)
        lAll(aField.Left, aField.Top, aField.Right, aField.Bottom);
    else if constexpr (tMaybeConst<T, tMidiRemoteMessage>)
        lAll(aField.Data);
    else
        aStream.Transfer(aField);
}

class tRecordReader {
public:
    explicit tRecordReader(const QByteArray& aRecord) : fStream(aRecord) {}

    /// Fields that follow each other from that offset on.
    void At(int aOffset, auto&&... aFields)
    {
        fStream.Seek(aOffset);
        (::Transfer(*this, aFields), ...);
    }
    template <tStreamField T>
    void Transfer(T& aField)
    {
        if constexpr (tEnumeration<T>)
            aField = EnumFromInt<T>(fStream.ReadByte()).value_or(aField);
        else
            aField = fStream.Read<T>();
    }
    void Transfer(tTextSlot<QString> aSlot) { aSlot.Value = fStream.ReadTextSlot(aSlot.Size); }
    template <class Stored, class Set>
    void Transfer(tStoredSet<Stored, Set> aSet)
    {
        aSet.Value = Set::FromBits(fStream.Read<Stored>());
    }

private:
    tStreamReader fStream;
};

class tRecordWriter {
public:
    explicit tRecordWriter(QByteArray aRecord) : fRecord(std::move(aRecord)) {}
    const QByteArray& Record() const { return fRecord; }

    void At(int aOffset, const auto&... aFields)
    {
        fStream = {};
        (::Transfer(*this, aFields), ...);
        fRecord.replace(aOffset, fStream.Size(), fStream.Data());
    }
    void Transfer(tStreamField auto aField) { fStream.Write(aField); }
    void Transfer(tTextSlot<const QString> aSlot) { fStream.WriteTextSlot(aSlot.Value, aSlot.Size); }
    template <class Stored, class Set>
    void Transfer(tStoredSet<Stored, Set> aSet)
    {
        fStream.Write(static_cast<Stored>(aSet.Value.Bits()));
    }

private:
    QByteArray fRecord;
    tStreamWriter fStream;
};

void MidiLayout(auto& aRecord, auto& aMidi)
{
    aRecord.At(cMidiOffset, aMidi.MidiInRemoteMessages);
    aRecord.At(cMidiOffset + 50, aMidi.Piano, aMidi.Guitar, aMidi.Metro, aMidi.Metro1beat, aMidi.RhythmInstr,
               aMidi.StringGroupInstruments, aMidi.MidiINEnabled, aMidi.AllowProgramChange, aMidi.RemoteByKeys);
    aRecord.At(cMidiOffset + 126, aMidi.MidiInOneNote);
}

void WaveLayout(auto& aRecord, auto& aWave)
{
    aRecord.At(cWaveOffset, aWave.SoundeffectsEnabled);
    aRecord.At(cWaveOffset + 2, aWave.VolumeOut, tTextSlot{aWave.CorrectSound, cSoundNameSlot},
               tTextSlot{aWave.WrongSound, cSoundNameSlot}, tTextSlot{aWave.ClapSound[0], cSoundNameSlot},
               tTextSlot{aWave.ClapSound[1], cSoundNameSlot});
    aRecord.At(cWaveOffset + 133, aWave.LowRangeDetection);
    aRecord.At(cWaveOffset + 136, aWave.RhythmSensitiv);
    aRecord.At(cWaveOffset + 138, aWave.AutoInsertDelay, aWave.ConcertPitch);
}

/// The one description of the record, for reading and for writing.
void SettingsLayout(auto& aRecord, auto& aSettings)
{
    for (const tWindowIDs lID : cEnumMembers<tWindowIDs>) {
        auto& lWindow = aSettings.WindowPositions[lID];
        aRecord.At(2 + Ord(lID) * cWindowPositionSize, lWindow.BoundsRect, lWindow.WindowState);
    }
    aRecord.At(725, aSettings.MetronomeClickType);
    aRecord.At(842, aSettings.UserfilterSelection);
    aRecord.At(955, aSettings.FilterResultsDaysBack);
    for (const tExerciseID lExercise : cAllExercises)
        aRecord.At(959 + (Ord(lExercise) - 1) * 2, StoredAs<std::uint16_t>(aSettings.Answermodes[lExercise]));
    aRecord.At(1003, aSettings.MouseControlsAccidentals);
    aRecord.At(1006, aSettings.NoteArticulation);
    aRecord.At(1011, aSettings.ToneNaming, aSettings.ToneNamingProg);
    aRecord.At(1015, aSettings.TransposingInstrument, aSettings.GuitarTuningSelection,
               aSettings.GuitarCustomStringTones.Count, aSettings.GuitarCustomStringTones.Tones,
               aSettings.GuitarCustomPlayOctaveLower, StoredAs<std::uint8_t>(aSettings.GuitarOptions));
    MidiLayout(aRecord, aSettings.Midi);
    aRecord.At(2195, aSettings.GuitarFretboard, aSettings.ToneNamingSinging, aSettings.ToneNamingScales);
    aRecord.At(2199, aSettings.ShowFirstTone, aSettings.StaffTimeNotationMode);
    aRecord.At(2203, aSettings.MetronomeSpeed, aSettings.PlayWithMetronome);
    aRecord.At(2207, aSettings.PlayLeadInToRhythm, aSettings.AutoShowRhythm, aSettings.RhythmEvaluateNotelength);
    WaveLayout(aRecord, aSettings.Wave);
    aRecord.At(2357, aSettings.AutoReplayQuestion, aSettings.AutoReplayQuestionDelay, aSettings.AnswerTimeLimit,
               aSettings.MaxPlayQuestion, aSettings.AutoNewQuestion, aSettings.AutoNewQuestionDelay,
               aSettings.AutoNewDisableIfWrong);
    aRecord.At(2366, aSettings.PrimaryProfileIsStrings);
    aRecord.At(2372, aSettings.ShowFirstToneSpecific);
    aRecord.At(2376, aSettings.UserClapInstr, tTextSlot{aSettings.LastExSetupLoadSaveDir, cPathSlot},
               tTextSlot{aSettings.LastTutorLoadSaveDir, cPathSlot});
    for (int lIndex = 0; lIndex < std::ssize(aSettings.RecentFiles); ++lIndex)
        aRecord.At(2889 + lIndex * cPathSlot, tTextSlot{aSettings.RecentFiles[lIndex], cPathSlot});
    aRecord.At(3913, StoredAs<std::uint32_t>(aSettings.Flags), aSettings.FilterResultsFrom, aSettings.FilterResultsTo);
    aRecord.At(3985, aSettings.DateAndDurationSum);
}

template <class T = std::uint8_t>
auto Values(auto... aValues)
{
    return std::array{static_cast<T>(aValues)...};
}

/// List columns: whether each is visible, three unused bytes and its width.
void WriteColumns(tRecordWriter& aRecord, int aOffset, std::string_view aVisible, std::initializer_list<int> aWidths)
{
    constexpr int cColumnSize = 8;
    for (int lColumn = 0; const int lWidth : aWidths) {
        aRecord.At(aOffset + lColumn * cColumnSize, aVisible[lColumn] == '1', Values(0, 0, 0), lWidth);
        ++lColumn;
    }
}

/// A new record's gaps, with the values that earlier versions expect there.
QByteArray LegacyDefaults()
{
    tRecordWriter lRecord(QByteArray(tFileSettingsV6::cSize, '\0'));
    lRecord.At(202, Values<std::int32_t>(0, 0, 569, 50, 1), Values(1, 1));  // the main toolbar
    WriteColumns(lRecord, 602, "11111111110000", {12, 140, 80, 120, 120, 80, 80, 120, 120, 120, 120, 120, 120, 120});
    WriteColumns(lRecord, 714, "1", {150});
    lRecord.At(722, Values(60));  // the user list's splitter
    lRecord.At(726, true);        // only the best result of a lesson
    WriteColumns(lRecord, 728, "11011001011111", {80, 80, 100, 180, 70, 70, 70, 120, 0, 80, 60, 100, 100, 100});
    lRecord.At(844, Values<std::uint16_t>(180, 120, 175, 2));  // the course list
    lRecord.At(934, std::int32_t{9});                          // font size
    lRecord.At(987, tAnswerInstrument::aiNotSet);
    for (const tExerciseID lExercise : cAllExercises)
        lRecord.At(988 + Ord(lExercise), true);                                      // note identification
    lRecord.At(1004, true, true);                                                    // key signature and key name
    lRecord.At(1007, Values(2, 2, 1, 0));                                            // clefs
    lRecord.At(1013, true);                                                          // play a tone on click
    lRecord.At(cMidiOffset + 42, Values(94, 0, 94, 0), Values(255, 255, 255, 255));  // volumes and delays
    lRecord.At(cMidiOffset + 125, true);                                             // an octave lower
    lRecord.At(cMidiOffset + 127, true, true, std::uint16_t{256});                   // thru, one output, buffer size
    lRecord.At(cMidiOffset + 1163, Values(100, 100, 100, 100));                      // SoundFont volumes
    lRecord.At(2201, true, true);                                                    // metronome visible and audible
    lRecord.At(2206, true);                                                          // wait for the answer
    lRecord.At(cWaveOffset + 137, Values(20));                                       // softest tone
    lRecord.At(2367, std::uint32_t{0xFF'FFFF}, true);                                // tool tips, intro music
    lRecord.At(2373, Values(5, 0, 25));                                              // all dates; the course editor
    return lRecord.Record();
}

}  // namespace

int tFileSettingsV6::UserIDOf(QByteArrayView aRecord)
{
    tRecordReader lRecord(aRecord.toByteArray());
    std::uint16_t lLow = 0;
    std::uint8_t lHigh = 0;
    lRecord.At(cUserIDLowOffset, lLow);
    lRecord.At(cUserIDHighOffset, lHigh);
    return lHigh << 16 | lLow;
}

tFileSettingsV6 tFileSettingsV6::FromBytes(const QByteArray& aRecord)
{
    tFileSettingsV6 lSettings;
    tRecordReader lRecord(aRecord);
    SettingsLayout(lRecord, lSettings);
    lSettings.ResetUnusableFields();
    lSettings.fUserID = UserIDOf(aRecord);
    lSettings.fStored = aRecord.left(cSize);
    return lSettings;
}

QByteArray tFileSettingsV6::ToBytes() const
{
    tRecordWriter lRecord(fStored.isEmpty() ? LegacyDefaults() : fStored);
    SettingsLayout(lRecord, *this);
    lRecord.At(cUserIDLowOffset, static_cast<std::uint16_t>(fUserID));
    lRecord.At(cUserIDHighOffset, static_cast<std::uint8_t>(fUserID >> 16));
    return lRecord.Record();
}
