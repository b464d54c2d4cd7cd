#pragma once

#include "foundation/datetime.h"
#include "music/file_vocabulary.h"
#include "users/settings/midi_remote_message.h"
#include "users/settings/profile_string.h"
#include "users/settings/settings_defs.h"
#include "users/settings/window_position.h"

#include <QByteArray>
#include <QString>

#include <array>

// The settings record of one user. The members' initial values are the defaults.

/// The user's own string instrument.
struct tStringTones {
    std::uint8_t Count = 6;
    std::array<std::uint8_t, cMaxStrings> Tones{52, 57, 62, 67, 71, 76, 76, 76};

    bool operator==(const tStringTones&) const = default;
};

/// The string instruments whose MIDI programs are stored, in the order of `StringGroupInstruments`.
inline constexpr std::array cStringGroupProfiles{tSoundProfileID::spCustomString, tSoundProfileID::spGuitar,
                                                 tSoundProfileID::spBass,         tSoundProfileID::spViolin,
                                                 tSoundProfileID::spCello,        tSoundProfileID::spBanjo};

struct tMidiV6file {
    /// The four control buttons, stop, undo and the end of a drag; the rest is not used.
    std::array<tMidiRemoteMessage, 10> MidiInRemoteMessages{
        {{0x24'0030}, {0x26'0030}, {0x28'0030}, {0x29'0030}, {0x2B'0030}, {0x2D'0030}, {0x40'1030}}};
    tInstrumentSoundV6 Piano{0, 0, 100, 60, 0};
    tInstrumentSoundV6 Guitar{1, 25, 100, 60, 0};  ///< shared by all string instruments, but for its program
    tInstrumentSoundV6 Metro{9, 0, 95, 77, 128};
    tInstrumentSoundV6 Metro1beat{9, 0, 95, 76, 128};
    std::array<tInstrumentSoundV6, 2> RhythmInstr{{{9, 0, 110, 39, 128}, {8, 0, 110, 60, 0}}};  ///< short, sustained
    std::array<std::uint16_t, cStringGroupProfiles.size()> StringGroupInstruments{24, 24, 33, 40, 42, 105};
    bool MidiINEnabled = false;
    bool AllowProgramChange = true;
    bool RemoteByKeys = false;
    bool MidiInOneNote = false;

    /// Resets all sounds but the claps. aReducedGM suits a synthesizer with only a few programs.
    void SetDefaultMidiProfile(bool aReducedGM);
};

struct tWaveV6file {
    bool SoundeffectsEnabled = true;
    std::uint16_t VolumeOut = 85;
    // Files of the media folder.
    QString CorrectSound = "Correct.wav";
    QString WrongSound = "Wrong.wav";
    std::array<QString, 2> ClapSound{"TapClap.wav", "TapPiano.wav"};  ///< short, sustained
    bool LowRangeDetection = false;
    std::uint8_t RhythmSensitiv = 2;
    std::uint16_t AutoInsertDelay = 800;
    std::uint16_t ConcertPitch = 4400;  ///< in tenths of a hertz
};

struct tFileSettingsV6 {
    static constexpr int cSize = 3993;
    /// The owner of a record that has been deleted.
    static constexpr int cFreedUserID = 0;
    /// The owner of the record that users without one of their own get.
    static constexpr int cDefaultUserID = 1;
    static constexpr int cMaxUserID = 0xFF'FFFF;

    /// From cSize bytes. A field whose value would be of no use to the program takes its default.
    static tFileSettingsV6 FromBytes(const QByteArray& aRecord);
    /// The owner of a stored record.
    static int UserIDOf(QByteArrayView aRecord);
    /// Texts are cut to their slots. What this version does not use stays as it was read.
    QByteArray ToBytes() const;

    int UserID() const { return fUserID; }
    /// Warns, and changes nothing, for an id that the record cannot hold.
    void SetUserID(int aUserID);

    // `spChords` and `spNone` are not stored: they give a warning, and read as the piano.
    tInstrumentSoundV6 GetSoundProfile(tSoundProfileID aProfileID) const;
    void SetSoundProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound);

    void SetLastTutorDir(const QString& aFolder) { LastTutorLoadSaveDir = aFolder; }

    // Windows, folders and the results screen.
    tWindowPositions WindowPositions = DefaultWindowPositions();
    QString LastExSetupLoadSaveDir;  ///< for all files but courses
    QString LastTutorLoadSaveDir;    ///< for courses
    std::array<QString, 4> RecentFiles;
    std::int16_t UserfilterSelection = -2;  ///< the class id that filters the list of students
    std::int32_t FilterResultsDaysBack = 1;
    tDateTime FilterResultsFrom = 0;
    tDateTime FilterResultsTo = -1;
    /// A date, and as its fraction the time that was practised on it.
    tDateTime DateAndDurationSum = 0;

    // Answering.
    tEnumArray<tExerciseID, tAnswerInstruments> Answermodes = DefaultAnswermodes();
    tSettingsOptions Flags{tSettingsOption::settingShowClaps, tSettingsOption::settingShowPitchCurve,
                           tSettingsOption::settingPlayFirstTone};
    bool MouseControlsAccidentals = true;
    tStaffTimeNotationMode StaffTimeNotationMode = tStaffTimeNotationMode::tnTimeProportional;
    bool ShowFirstTone = true;
    std::uint8_t ShowFirstToneSpecific = 0;  ///< bit 0: in interval singing
    bool AutoShowRhythm = true;
    bool RhythmEvaluateNotelength = false;
    tUserClapInstr UserClapInstr = tUserClapInstr::ciMidi;
    tToneNamingFileV6 ToneNaming = tToneNamingFileV6::tnStandard;
    tToneNamingFileV6 ToneNamingProg = tToneNamingFileV6::tnDegreeRoman;
    tToneNamingFileV6 ToneNamingSinging = tToneNamingFileV6::tnRelativeDo_DoMinor;
    tToneNamingFileV6 ToneNamingScales = tToneNamingFileV6::tnDegreeArabic;

    // Playing the questions.
    tNoteArticulationFileV6 NoteArticulation = tNoteArticulationFileV6::naSustained;
    tMetronomeClickTypeFileV6 MetronomeClickType = tMetronomeClickTypeFileV6::mcCompound;
    std::int16_t MetronomeSpeed = 120;
    bool PlayWithMetronome = false;
    bool PlayLeadInToRhythm = true;
    bool AutoReplayQuestion = false;
    std::uint8_t AutoReplayQuestionDelay = 12;
    std::uint8_t AnswerTimeLimit = 0;
    std::uint8_t MaxPlayQuestion = 0;
    bool AutoNewQuestion = false;
    std::uint8_t AutoNewQuestionDelay = 4;
    bool AutoNewDisableIfWrong = true;

    // Instruments and sounds.
    bool PrimaryProfileIsStrings = false;
    std::int8_t TransposingInstrument = 0;
    tStringScheme GuitarTuningSelection = tStringScheme::stGuitar6Str;
    tStringTones GuitarCustomStringTones;
    bool GuitarCustomPlayOctaveLower = true;
    tGuitarSettings GuitarOptions{tGuitarSetting::goShowDots};
    tStringFretboard GuitarFretboard = tStringFretboard::sfDarkWood;
    tMidiV6file Midi;
    tWaveV6file Wave;

private:
    static tEnumArray<tExerciseID, tAnswerInstruments> DefaultAnswermodes();
    void ResetUnusableFields();

    int fUserID = cDefaultUserID;
    QByteArray fStored;  ///< the record that the fields were read from; empty for a new one
};
