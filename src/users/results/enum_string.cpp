#include "users/results/enum_string.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "library/tones/predefined_tones.h"
#include "music/theory/tones_naming.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/setup_texts.h"
#include "questions/strings.h"
#include "users/strings.h"

#include <algorithm>

using enum tExSetupSettingID;

namespace {

constexpr char cUnknown[] = "ERROR";

/// The text of the line at that place in the list.
QString LineAt(int aIndex, std::initializer_list<int> aLines, const char* aOtherwise = cUnknown)
{
    return aIndex >= 0 && aIndex < std::ssize(aLines) ? ProgStr(aLines.begin()[aIndex]) : QString(aOtherwise);
}

QString ToneRangeName(tToneRangeOption aValue)
{
    using enum tToneRangeOption;
    const auto lInstrument = [](int aLine) { return tProgStr::LineNoAccel(aLine) + " - " + ProgStr(str::RangeFull); };
    switch (aValue) {
    case trCustom: return ProgStr(str::RangeCustom) + tProgStr::GetColon();
    case trInstPiano: return lInstrument(str::InstrumentPiano);
    case trInstGuitar: return lInstrument(str::InstrumentGuitar);
    case trInstBass: return lInstrument(str::ProfileBass);
    default:
        return LineAt(Ord(aValue), {str::RangeOneOctave, str::RangeTwoOctaves, str::RangeThreeOctaves, str::RangeCustom,
                                    str::RangeUserVoice, str::VoiceSoprano, str::VoiceAlto, str::VoiceTenor,
                                    str::VoiceBass, str::VoiceAlto, str::VoiceMezzoSoprano, str::VoiceContralto,
                                    str::VoiceCountertenor, str::VoiceBaritone});
    }
}

enum class tLineForm { Plain, NoColon, NoAccel };

struct tSettingCaption {
    tExSetupSettingID Setting;
    int Line;
    tLineForm Form = tLineForm::Plain;
};

constexpr tSettingCaption cSettingCaptions[] = {{ecsQuestionCount, str::QuestionCountLabel, tLineForm::NoColon},
                                                {ecsPitchRange, str::SetupPitchRange},
                                                {ecsGRPExecution, str::SetupExecution},
                                                {ecsExecSimultan, str::PlayHarmonic, tLineForm::NoAccel},
                                                {ecsExecAsc, str::PlayAscending, tLineForm::NoAccel},
                                                {ecsExecDesc, str::PlayDescending, tLineForm::NoAccel},
                                                {ecsExecRandom, str::PlayRandomOrder, tLineForm::NoAccel},
                                                {ecsTranspChordRoot, str::SetupRootInKey},
                                                {ecsNewKeyEachQuestion, str::SetupNewKeyEachQuestion},
                                                {ecsGRPMusicalMaterial, str::SetupMusicalMaterial},
                                                {ecsMelodyLibrary, str::SourceScoreLibrary},
                                                {ecsGeneratedRhythm, str::SourceGeneratedRhythm},
                                                {ecsLibraryQuestionList, str::SetupQuestionList},
                                                {ecsLibraryOptions, str::SetupOptions},
                                                {ecsGRPTimingModifiers, str::SetupOptions},
                                                {ecsGRPOptions, str::SetupOptions},
                                                {ecsLibraryShowAccompanying, str::SetupShowAccompanying},
                                                {ecsLibraryConvToRhythm, str::SetupConvertToRhythm},
                                                {ecsImitShowStaffBefore, str::SetupShowStaffBefore},
                                                {ecsEmphasizeEvaluated, str::SetupEmphasizeEvaluated},
                                                {ecsGRPMelodyGenerator, str::SetupMelodyGenerator},
                                                {ecsScale, str::SetupMelodyGenerator},
                                                {ecsCustomScaleMode, str::SetupScaleModeLabel, tLineForm::NoColon},
                                                {ecsTempo, str::SetupTempo},
                                                {ecsBars, str::SetupBars},
                                                {ecsTones, str::SetupTones},
                                                {ecsLargestInterval, str::SetupLargestInterval},
                                                {ecsAmbit, str::SetupAmbit},
                                                {ecsFirstLastTone, str::FirstAndLastTone},
                                                {ecsTimeSignature, str::SetupTimeSignature},
                                                {ecsNoteValues, str::SetupNoteValues},
                                                {ecsEvaluationLevel, str::SetupEvaluationLevel},
                                                {ecsErrorCount, str::SetupErrorCount},
                                                {ecsTies, str::SetupTies},
                                                {ecsSwing8, str::SetupSwing8},
                                                {ecsSwing16, str::SetupSwing16},
                                                {ecsPlayTonic, str::SetupPlayTonic},
                                                {ecsChordVoicing, str::SetupVoicing, tLineForm::NoAccel},
                                                {ecsChordProgVoicing, str::SetupVoicing, tLineForm::NoAccel},
                                                {ecsCommonTone, str::SetupCommonTone},
                                                {ecsShowIntervalNames, str::SetupShowIntervalNames},
                                                {ecsAddDeepRoot, str::SetupAddDeepRoot},
                                                {ecsRemove5th, str::SetupRemove5th}};

QString ListedCaption(tExSetupSettingID aSetting)
{
    const auto* lCaption = std::ranges::find(cSettingCaptions, aSetting, &tSettingCaption::Setting);
    if (lCaption == std::end(cSettingCaptions))
        return cUnknown;
    if (lCaption->Form == tLineForm::NoColon)
        return tProgStr::LineNoColon(lCaption->Line);
    return lCaption->Form == tLineForm::NoAccel ? tProgStr::LineNoAccel(lCaption->Line) : ProgStr(lCaption->Line);
}

QString GeneratedCaption(tMelodySource aSource)
{
    return OSFormat("%s (%s)", tEnumString::MelodySource(aSource), ProgStr(str::SourceGenerated));
}

/// Throws when the number is no member.
template <tEnumeration E>
E Member(int aValue, const char* aName)
{
    const auto lMember = EnumFromInt<E>(aValue);
    Assert(lMember.has_value(), "tEnumString.ExSetupSettingEnums: %s", aName);
    return *lMember;
}

/// The interval that spans so many steps of the major scale; 0 sets no limit.
QString IntervalLimitText(int aSteps)
{
    constexpr std::array cSemitones{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
    if (aSteps < 0 || aSteps >= std::ssize(cSemitones)) {
        WarnInternal("tEnumString.ExSetupSettingEnums: ecsLargestInterval, ecsAmbit");
        return {};
    }
    return aSteps == 0 ? ProgStr(str::NoIntervalLimit) : tPredefinedTones::Interval(cSemitones[aSteps]).Name;
}

QString FirstLastToneText(int aValue)
{
    using enum tFirstLastToneLimits;
    const auto lLimit = EnumFromInt<tFirstLastToneLimits>(aValue);
    if (!lLimit) {
        WarnInternal("tEnumString.ExSetupSettingEnums: ecsFirstLastTone");
        return {};
    }
    const bool lIsFirst = lLimit == fltFirstToneRoot || lLimit == fltFirstTone135;
    const bool lIsRoot = lLimit == fltFirstToneRoot || lLimit == fltLastToneRoot;
    return ProgStr(lIsFirst ? str::FirstTone : str::LastTone) + tProgStr::GetColon(1)
           + (lIsRoot ? ProgStr(str::RootTone) + " (1)" : ProgStr(str::ScaleDegrees) + " 1, 3, 5");
}

QString EvaluationLevelText(int aLevel)
{
    const auto lLines = {str::EvaluationLenient, str::EvaluationNormal, str::EvaluationStrict};
    if (aLevel < 0 || aLevel >= std::ssize(lLines))
        WarnInternal("tEnumString.ExSetupSettingEnums(ecsEvaluationLevel) out of range");
    return LineAt(aLevel, lLines);
}

}  // namespace

QString tEnumString::ChordProgVoicing(tChordProgVoicingFileV5 aValue)
{
    return LineAt(Ord(aValue), {str::VoicingAllRoot, str::VoicingLastIsRoot, str::VoicingRandomInversion});
}

QString tEnumString::ChordVoicing(tChordVoicingFileV6 aValue)
{
    return LineAt(Ord(aValue), {str::VoicingRoot, str::VoicingClosed, str::VoicingOpen});
}

QString tEnumString::CommonToneOption(tCommonToneOptionsFileV6 aValue)
{
    return LineAt(Ord(aValue), {str::FirstTone, str::FirstAndLastTone, str::NearbyTones});
}

QString tEnumString::KeySignatureCycle(tKeySignCycleFileV6 aValue)
{
    return LineAt(Ord(aValue), {str::KeyCycleRandom, str::KeyCycleClockwise, str::KeyCycleCounterclockwise});
}

QString tEnumString::ChordRootOption(tChordRootOptions aValue)
{
    return LineAt(Ord(aValue),
                  {str::RootAllTones, str::RootScaleTones, str::RootStep145, str::RootDiatonic, str::RootTonicOfKey});
}

QString tEnumString::MelodySource(tMelodySource aValue)
{
    return LineAt(Ord(aValue),
                  {str::SourceScoreLibrary, str::SourceGeneratedPitch, str::SourceGeneratedRhythm,
                   str::SourceGeneratedPitchRhythm},
                  "");
}

QString tEnumString::StringFretboard(tStringFretboard aValue)
{
    return LineAt(Ord(aValue), {str::FretboardDarkWood, str::FretboardLightWood});
}

QString tEnumString::TempoEnum(tTempoEnum aValue)
{
    return LineAt(Ord(aValue),
                  {str::SpeedVerySlow, str::SpeedSlow, str::SpeedMedium, str::SpeedFast, str::SpeedVeryFast}, "");
}

QString tEnumString::TonicType(tTonicType aValue)
{
    return LineAt(Ord(aValue) - Ord(tTonicType::tncRootTones),
                  {str::TonicRootTones, str::TonicCadence, str::TonicChord, str::TonicAscDesc, str::TonicAscendingChord,
                   str::TonicScale});
}

QString tEnumString::NoteSpacing(tStaffTimeNotationMode aValue)
{
    return LineAt(Ord(aValue),
                  {str::SpacingProportional, str::SpacingProportional, str::SpacingCompact, str::SpacingFixed});
}

QString tEnumString::NoteValueShort(tNoteValue aValue)
{
    return NoteValueShortStr(aValue);
}

QString tEnumString::PlayingOption(bool aAscending, tPlayCombinationFileV6 aOption)
{
    if (aAscending)
        return LineAt(Ord(aOption), {str::OrderUp, str::OrderUpDown, str::OrderUpHarmonic, str::OrderHarmonicUp}, "");
    return LineAt(Ord(aOption), {str::OrderDown, str::OrderDownUp, str::OrderDownHarmonic, str::OrderHarmonicDown}, "");
}

QString tEnumString::RootAndKey(tRootNKeyFileV7 aValue, bool aIsScoreLibExSetup)
{
    if (aValue == tRootNKeyFileV7::rnkRandom && !aIsScoreLibExSetup)
        return tProgStr::LineNoAccel(str::TransposeRandomRoot);
    return LineAt(Ord(aValue), {str::TransposeRandomKey, str::TransposeChosenKeys, str::TransposeKeyOfScore,
                                str::TransposeNot, str::TransposeChosenRoots});
}

QString tEnumString::ClefType(tClefType aValue)
{
    if (aValue == tClefType::ctG_8vb)
        return ProgStr(str::ClefG) + " 8vb";
    return LineAt(Ord(aValue), {str::ClefG, str::ClefF, str::ClefC}, "");
}

QString tEnumString::ClefSetting(tCleffSettingV6 aValue)
{
    switch (aValue) {
    case tCleffSettingV6::csGrandStaff: return ProgStr(str::ClefGrandStaff);
    case tCleffSettingV6::csAutoGF: return ProgStr(str::ClefAutomatic);
    case tCleffSettingV6::csTextOnly: return ProgStr(str::ClefTextOnly);
    default: return ClefType(ClefOfSetting(aValue));
    }
}

QString tEnumString::ToneRangeOption(tToneRangeOption aValue)
{
    QString lText = ToneRangeName(aValue);
    if (const tClefType lClef = FixedToneRangeClef(aValue); lClef != tClefType::ctNoClef)
        lText += " (" + ClefType(lClef) + ")";
    if (aValue <= tToneRangeOption::tr3octaves) {
        const tToneRange lRange = FixedToneRange(aValue);
        lText += OSFormat(" [%s-%s]", gTonesNaming.GetStdToneNameWoctave(lRange.Lo, false),
                          gTonesNaming.GetStdToneNameWoctave(lRange.Hi, false));
    }
    return lText;
}

QString tEnumString::ToneDefinitionType(tToneDefinitionType aValue)
{
    return LineAt(Ord(aValue) - Ord(tToneDefinitionType::tdtInterval),
                  {str::TypeHeardIntervals, str::TypeSungIntervals, str::TypeChords, str::TypeInversions,
                   str::TypeProgressions, str::TypeScales});
}

QString tEnumString::ToneDefinitionBaseType(tToneDefinitionType aValue)
{
    return LineAt(Ord(aValue) - Ord(tToneDefinitionType::tdtInterval),
                  {str::TypeIntervals, str::TypeIntervals, str::TypeChords, str::TypeChords, str::TypeProgressions,
                   str::TypeScales});
}

QString tEnumString::NewCustomToneDefinition(tToneDefinitionType aValue)
{
    using enum tToneDefinitionType;
    switch (aValue) {
    case tdtInterval: return ProgStr(str::NewCustomInterval);
    case tdtChord: return ProgStr(str::NewCustomChord);
    case tdtChordInversion: return ProgStr(str::NewCustomInversion);
    case tdtChordProgression: return ProgStr(str::NewCustomProgression);
    case tdtScale: return ProgStr(str::NewCustomScale);
    default: return {};
    }
}

QString tEnumString::ExSetupSetting(tExSetupSettingID aSetting, tExerciseID aExerciseID)
{
    switch (aSetting) {
    case ecsMultipleChoice: return ToneDefinitionBaseType(ToneDefinitionTypeOf(aExerciseID));
    case ecsGRPTransposition:
        if (ExerciseSetupTypeOf(aExerciseID) == tExerciseSetupType::xstMelody)
            return tProgStr::WithFallBack({str::SetupKeys, str::SetupKeysAndRoots});
        return ProgStr(str::SetupKeysAndRoots);
    case ecsMelodyGeneratedPitch: return GeneratedCaption(tMelodySource::msGeneratedPitch);
    case ecsMelodyGeneratedPitchRhythm: return GeneratedCaption(tMelodySource::msGeneratedPitchRhythm);
    case ecsCommonToneDistance: return ProgStr(str::SetupCommonToneDistance) + tProgStr::GetColon();
    default: return ListedCaption(aSetting);
    }
}

QString tEnumString::ExSetupSettingEnums(tExSetupSettingID aSetting, int aValue, bool aIsScoreLibExSetup)
{
    switch (aSetting) {
    case ecsPitchRange: return ToneRangeOption(Member<tToneRangeOption>(aValue, "ecsPitchRange"));
    case ecsExecAscOptions:
    case ecsExecDescOptions:
        return PlayingOption(aSetting == ecsExecAscOptions,
                             Member<tPlayCombinationFileV6>(aValue, "ecsExecAscOptions, ecsExecDescOptions"));
    case ecsGRPTransposition:
        return RootAndKey(Member<tRootNKeyFileV7>(aValue, "ecsGRPTransposition"), aIsScoreLibExSetup);
    case ecsKeyCycle: return KeySignatureCycle(Member<tKeySignCycleFileV6>(aValue, "ecsKeyCycle"));
    case ecsTranspChordRoot: return ChordRootOption(Member<tChordRootOptions>(aValue, "tChordRootOptions"));
    case ecsGRPMusicalMaterial: return MelodySource(Member<tMelodySource>(aValue, "tMelodySource"));
    case ecsTempoSource:
        return LineAt(Ord(Member<tTempoSourceFileV7>(aValue, "ecsTempo")), {str::TempoOfScore, str::TempoFixed});
    case ecsGRPMelodyGenerator:
        return LineAt(Ord(Member<tMelodyGeneratedTypeFileV6>(aValue, "tMelodySource")),
                      {str::GeneratorScale, str::GeneratorProgression, str::CustomScale});
    case ecsScale: return tPredefinedTones::Scale(aValue).NamePlainText();
    case ecsCustomScaleMode: return tPredefinedTones::Scale(aValue).Name;
    case ecsLargestInterval:
    case ecsAmbit: return IntervalLimitText(aValue);
    case ecsFirstLastTone: return FirstLastToneText(aValue);
    case ecsEvaluationLevel: return EvaluationLevelText(aValue);
    case ecsPlayTonic: return TonicType(Member<tTonicType>(aValue, "ecsPlayTonic"));
    case ecsChordVoicing: return ChordVoicing(Member<tChordVoicingFileV6>(aValue, "tChordVoicing"));
    case ecsChordProgVoicing: return ChordProgVoicing(Member<tChordProgVoicingFileV5>(aValue, "tChordProgVoicing"));
    case ecsCommonToneOption:
        return CommonToneOption(Member<tCommonToneOptionsFileV6>(aValue, "tCommonToneOptionsList"));
    case ecsCommonToneDistance: return tPredefinedTones::Interval(aValue).Name;
    default: return {};
    }
}
