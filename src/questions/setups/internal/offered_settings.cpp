#include "questions/setups/internal/offered_settings.h"

using enum tControlledSetting;
using enum tExerciseID;
using enum tExSetupSettingID;

namespace {

tExSetupSettings ChordSettings(tExerciseID aExerciseID)
{
    using tSet = tExSetupSettings;
    constexpr tSet cCommon{ecsQuestionCount, ecsMultipleChoice, ecsPitchRange};
    constexpr tSet cExecution{ecsGRPExecution, ecsExecSimultan, ecsExecAsc, ecsExecDesc};
    constexpr tSet cPlayOrders{ecsExecAscOptions, ecsExecDescOptions};
    constexpr tSet cKeys{ecsGRPTransposition, ecsTranspDefKey, ecsTranspDefRoot, ecsKeyCycle, ecsNewKeyEachQuestion};
    constexpr tSet cRootInKey{ecsTranspChordRoot, ecsPlayTonic};
    constexpr tSet cIdentification = cCommon | cExecution | cPlayOrders | cKeys;

    switch (aExerciseID) {
    case excChordId: return cIdentification | cRootInKey | tSet{ecsExecRandom, ecsChordVoicing};
    case excChordInv: return cIdentification | cRootInKey | tSet{ecsExecRandom};
    case excIntvalId: return cIdentification | cRootInKey;
    case excScaleId: return cIdentification | tSet{ecsExecRandom};
    case excIntvalSing: return cCommon | cKeys | cRootInKey;
    case excIntvalComp:
        return cCommon | cExecution | cPlayOrders
               | tSet{ecsCommonTone, ecsCommonToneOption, ecsCommonToneDistance, ecsGRPOptions, ecsShowIntervalNames};
    case excChordProg:
        return cCommon | cExecution | cKeys
               | tSet{ecsPlayTonic, ecsChordProgVoicing, ecsGRPOptions, ecsAddDeepRoot, ecsRemove5th};
    default: return cCommon;
    }
}

constexpr tExSetupSettings cRhythmAndMelodySettings{
    ecsQuestionCount, ecsGRPMusicalMaterial, ecsMelodyLibrary,      ecsTempo,  ecsBars,
    ecsTimeSignature, ecsNoteValues,         ecsGRPTimingModifiers, ecsSwing8, ecsSwing16};

tExSetupSettings RhythmSettings(tExerciseID aExerciseID)
{
    using tSet = tExSetupSettings;
    constexpr tSet cCommon = cRhythmAndMelodySettings | tSet{ecsGeneratedRhythm, ecsLibraryQuestionList, ecsTies};

    switch (aExerciseID) {
    case excRhythmImit:
        return cCommon
               | tSet{ecsLibraryShowAccompanying, ecsImitShowStaffBefore, ecsEmphasizeEvaluated, ecsEvaluationLevel};
    case excRhythmRead: return cCommon | tSet{ecsLibraryShowAccompanying, ecsEvaluationLevel};
    case excRhythmCorr: return cCommon | tSet{ecsErrorCount};
    case excRhythmDict:
        return cCommon | tSet{ecsLibraryShowAccompanying, ecsEmphasizeEvaluated, ecsLibraryMultiVoiceEvaluation};
    default: return cCommon;
    }
}

tExSetupSettings MelodySettings(tExerciseID aExerciseID)
{
    using tSet = tExSetupSettings;
    constexpr tSet cKeys{ecsGRPTransposition, ecsTranspDefKey, ecsNewKeyEachQuestion, ecsPlayTonic};
    constexpr tSet cGenerator{ecsMelodyGeneratedPitch, ecsMelodyGeneratedPitchRhythm, ecsGRPMelodyGenerator, ecsScale,
                              ecsTones};
    constexpr tSet cCommon = cRhythmAndMelodySettings | cKeys | cGenerator | tSet{ecsLibraryShowAccompanying};

    switch (aExerciseID) {
    case excMelodyDict: return cCommon | tSet{ecsEmphasizeEvaluated, ecsLibraryMultiVoiceEvaluation};
    case excMelodyRead: return cCommon | tSet{ecsLibraryChordVoiceEvaluation};
    case excMelodyImit: return cCommon | tSet{ecsImitShowStaffBefore, ecsEmphasizeEvaluated, ecsGRPOptions};
    default: return cCommon;
    }
}

using tControls = tControlledSettings;

constexpr tControls cToneInstruments{lsPiano, lsGuitar, lsStaff, lsSolfege};
constexpr tControls cReadingAids{lsInstToneNames, lsInstToneLadder};
constexpr tControls cInputs{lsMidiIn, lsWave};
constexpr tControls cBeatControls{
    lsAutoNewQuestion, lsAutoNewQuestionThreshold, lsPlayQuestionWithMetro, lsPlayCountIn, lsCountInBars, lsTempo,
    lsMetronome};
/// For the exercises that are answered at leisure rather than in time.
constexpr tControls cPacingControls{lsAutoNewQuestion,         lsAutoNewQuestionDelay, lsAutoReplayQuestion,
                                    lsAutoReplayQuestionDelay, lsMaxPlayQuestion,      lsAnswerTimeLimit};

tExerciseControls ChordControls(tExerciseID aExerciseID)
{
    constexpr tControls cCommon = cPacingControls | tControls{lsTempo, lsNoteArticulation, lsToneNaming};
    constexpr tControls cToneByTone =
        cCommon | cToneInstruments | cInputs | tControls{lsShowFirstTone, lsPlayToneOnClick, lsAutoAnswer};

    switch (aExerciseID) {
    case excScaleId: return {.Available = cToneByTone | tControls{lsMultipleChoice}, .ForcedOff = cReadingAids};
    case excIntvalSing: return {.Available = cToneByTone, .ForcedOff = cReadingAids | tControls{lsMultipleChoice}};
    case excIntvalComp:
        return {.Available = cCommon | cToneInstruments | tControls{lsNoteArticulationSustained},
                .ForcedOn = {lsMultipleChoice},
                .ForcedOff = cReadingAids | cInputs | tControls{lsShowFirstTone, lsAutoAnswer}};
    case excChordProg:
        return {.Available = cCommon
                             | tControls{lsMultipleChoice, lsStaff, lsSolfege, lsMidiIn, lsPlayToneOnClick,
                                         lsAutoAnswer, lsNoteArticulationSustained},
                .ForcedOn = {lsStaff},
                .ForcedOff = cReadingAids | tControls{lsPiano, lsGuitar, lsWave, lsShowFirstTone}};
    default:
        return {.Available = cToneByTone | tControls{lsMultipleChoice, lsNoteArticulationSustained},
                .ForcedOff = cReadingAids};
    }
}

tExerciseControls RhythmControls(tExerciseID aExerciseID)
{
    constexpr tControls cClapping = cInputs | tControls{lsClap};
    constexpr tControls cClapped = cBeatControls | cClapping | tControls{lsShowClaps, lsEvaluateLength, lsVoiceSoloing};
    constexpr tControls cPitched = cReadingAids | cAllowedUpperAndLower | tControls{lsMultipleChoice, lsAutoAnswer};

    switch (aExerciseID) {
    case excRhythmImit:
        return {.Available = cClapped | tControls{lsCountInPos, lsMaxPlayQuestion},
                .ForcedOn = {lsStaff, lsPlayToneOnClick},
                .ForcedOff = cPitched};
    case excRhythmRead:
        return {.Available = cClapped | tControls{lsAutoNewQuestionDelay},
                .ForcedOn = {lsStaff, lsPlayToneOnClick},
                .ForcedOff = cPitched | tControls{lsAutoReplayQuestion, lsMaxPlayQuestion},
                .Fixed = {lsPlayCountIn}};
    case excRhythmCorr:
        return {.Available = cBeatControls | cPacingControls,
                .ForcedOn = {lsStaff},
                .ForcedOff = cPitched | cClapping | tControls{lsEvaluateLength}};
    default:
        return {.Available =
                    cBeatControls | cPacingControls | tControls{lsEvaluateLength, lsPlayToneOnClick, lsVoiceSoloing},
                .ForcedOn = {lsStaff},
                .ForcedOff = cPitched | cClapping};
    }
}

tExerciseControls MelodyControls(tExerciseID aExerciseID)
{
    constexpr tControls cCommon =
        cBeatControls | cToneInstruments | cInputs | tControls{lsPlayToneOnClick, lsVoiceSoloing, lsToneNaming};
    constexpr tControls cSung = cCommon | cReadingAids | tControls{lsShowPitchCurve, lsPlayFirstTone};

    switch (aExerciseID) {
    case excMelodyRead:
        return {.Available = cSung | tControls{lsAutoNewQuestionDelay},
                .ForcedOff = {lsMultipleChoice, lsAutoReplayQuestion, lsMaxPlayQuestion, lsAutoAnswer}};
    case excMelodyImit:
        return {.Available = cSung | tControls{lsCountInPos, lsMaxPlayQuestion},
                .ForcedOff = {lsMultipleChoice, lsAutoAnswer}};
    default:
        return {.Available = cCommon | cPacingControls | tControls{lsShowFirstTone},
                .ForcedOn = {lsStaff},
                .ForcedOff = cReadingAids | tControls{lsMultipleChoice}};
    }
}

}  // namespace

tExSetupSettings FixedSettingsOf(tExerciseID aExerciseID, tExerciseSetupType aSetupType)
{
    switch (aSetupType) {
    case tExerciseSetupType::xstChord: return ChordSettings(aExerciseID);
    case tExerciseSetupType::xstRhythm: return RhythmSettings(aExerciseID);
    case tExerciseSetupType::xstMelody: return MelodySettings(aExerciseID);
    default: return {};
    }
}

tExerciseControls ControlsOf(tExerciseID aExerciseID)
{
    switch (ExerciseSetupTypeOf(aExerciseID)) {
    case tExerciseSetupType::xstChord: return ChordControls(aExerciseID);
    case tExerciseSetupType::xstRhythm: return RhythmControls(aExerciseID);
    case tExerciseSetupType::xstMelody: return MelodyControls(aExerciseID);
    default: return {};
    }
}
