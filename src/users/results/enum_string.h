#pragma once

#include "music/file_vocabulary.h"
#include "questions/setups/ex_setup_setting.h"
#include "users/settings/settings_defs.h"

#include <QString>

enum class tChordRootOptions : std::uint8_t;
enum class tMelodySource : std::uint8_t;

/// The steps in which the speed of an exercise is offered.
enum class tTempoEnum : std::uint8_t { teSuperSlow, teSlow, teMedium, teFast, teTooFast };

/// What the user reads for the values of setups, preferences and the library, in the loaded language.
/// A value that has no text gives "ERROR", or nothing.
class tEnumString {
public:
    tEnumString() = delete;

    static QString ChordProgVoicing(tChordProgVoicingFileV5 aValue);
    static QString ChordVoicing(tChordVoicingFileV6 aValue);
    static QString CommonToneOption(tCommonToneOptionsFileV6 aValue);
    static QString KeySignatureCycle(tKeySignCycleFileV6 aValue);
    static QString ChordRootOption(tChordRootOptions aValue);
    static QString MelodySource(tMelodySource aValue);
    static QString StringFretboard(tStringFretboard aValue);
    static QString TempoEnum(tTempoEnum aValue);
    static QString TonicType(tTonicType aValue);
    static QString NoteSpacing(tStaffTimeNotationMode aValue);
    /// As the exercise setups write it.
    static QString NoteValueShort(tNoteValue aValue);
    static QString PlayingOption(bool aAscending, tPlayCombinationFileV6 aOption);
    static QString RootAndKey(tRootNKeyFileV7 aValue, bool aIsScoreLibExSetup);
    static QString ClefType(tClefType aValue);
    static QString ClefSetting(tCleffSettingV6 aValue);
    /// With its clef or its tones: "Tenor (G clef 8vb)".
    static QString ToneRangeOption(tToneRangeOption aValue);

    static QString ToneDefinitionType(tToneDefinitionType aValue);
    /// Sung intervals count as intervals here, and inversions as chords.
    static QString ToneDefinitionBaseType(tToneDefinitionType aValue);
    static QString NewCustomToneDefinition(tToneDefinitionType aValue);

    /// The caption of a setting in the setup editor.
    static QString ExSetupSetting(tExSetupSettingID aSetting, tExerciseID aExerciseID);
    /// The text of one of its values; empty for a setting whose values have none. A value outside the setting's range
    /// is reported, and for most settings throws.
    static QString ExSetupSettingEnums(tExSetupSettingID aSetting, int aValue, bool aIsScoreLibExSetup);
};
