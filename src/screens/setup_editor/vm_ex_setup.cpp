#include "screens/setup_editor/vm_ex_setup.h"

#include "courses/catalog/course_icons.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "library/scores/score_reference.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/time_signature.h"
#include "music/theory/tones_naming.h"
#include "music/theory/variant_chord.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/enum_string.h"
#include "users/strings.h"

#include <array>

using enum tExSetupSettingID;
using enum tPlayMethodFileV6;

namespace {

constexpr int cNoTopic = -1;
constexpr int cTempoWithoutScore = 90;
/// Longer lists of keys or roots do not fit on a line of the master list.
constexpr int cLongestKeyList = 50;
constexpr int cLongestRootDetail = 20;

QString Joined(const QStringList& aParts, const QString& aSeparator)
{
    return aParts.join(aSeparator);
}

/// The names of those settings that are checked.
QString CheckedNames(const tExSetupBase& aSetup, std::initializer_list<tExSetupSettingID> aSettings)
{
    QStringList lNames;
    for (const tExSetupSettingID lSetting : aSettings) {
        if (aSetup.GetIsSettingSupported(lSetting) && aSetup.GetSettingChecked(lSetting))
            lNames << tEnumString::ExSetupSetting(lSetting, tExerciseID::excNone);
    }
    return Joined(lNames, ", ");
}

/// The member of a set of meters when it has exactly one.
tTimeSignatureIndex SingleTimeSignature(tTimeSignatureIndexSet aSet)
{
    const tTimeSignatureIndexSet lMeters = aSet & cAllMeters;
    return lMeters.Count() == 1 ? *lMeters.begin() : tTimeSignatureIndex::tsNotSet;
}

struct tHintLine {
    tExSetupSettingID Setting;
    int Line;
};

// The help of each setting; the two that depend on the kind of exercise are decided in GetHintProgStr.
constexpr std::array cHintLines{
    tHintLine{ecsPitchRange, str::HintPitchRange},
    tHintLine{ecsGRPExecution, str::HintExecution},
    tHintLine{ecsNoTranspose, str::HintNoTranspose},
    tHintLine{ecsLibraryDefinedKey, str::HintLibraryDefinedKey},
    tHintLine{ecsTranspRandom, str::HintTranspRandom},
    tHintLine{ecsTranspDefKey, str::HintTranspDefKey},
    tHintLine{ecsTranspDefRoot, str::HintTranspDefRoot},
    tHintLine{ecsTranspChordRoot, str::HintTranspChordRoot},
    tHintLine{ecsNewKeyEachQuestion, str::HintNewKeyEachQuestion},
    tHintLine{ecsGRPMusicalMaterial, str::HintMusicalMaterial},
    tHintLine{ecsMelodyLibrary, str::HintMelodyLibrary},
    tHintLine{ecsMelodyGeneratedPitch, str::HintGeneratedPitch},
    tHintLine{ecsGeneratedRhythm, str::HintGeneratedRhythm},
    tHintLine{ecsMelodyGeneratedPitchRhythm, str::HintGeneratedPitchRhythm},
    tHintLine{ecsLibraryQuestionList, str::HintLibraryQuestionList},
    tHintLine{ecsGRPOptions, str::HintOptions},
    tHintLine{ecsShowIntervalNames, str::HintShowIntervalNames},
    tHintLine{ecsAddDeepRoot, str::HintAddDeepRoot},
    tHintLine{ecsLibraryOptions, str::HintLibraryOptions},
    tHintLine{ecsLibraryShowAccompanying, str::HintShowAccompanying},
    tHintLine{ecsLibraryConvToRhythm, str::HintConvToRhythm},
    tHintLine{ecsEmphasizeEvaluated, str::HintEmphasizeEvaluated},
    tHintLine{ecsGRPMelodyGenerator, str::HintMelodyGenerator},
    tHintLine{ecsTempo, str::HintTempoSetting},
    tHintLine{ecsBars, str::HintBars},
    tHintLine{ecsTones, str::HintTones},
    tHintLine{ecsLargestInterval, str::HintLargestInterval},
    tHintLine{ecsAmbit, str::HintAmbit},
    tHintLine{ecsFirstLastTone, str::HintFirstLastTone},
    tHintLine{ecsTimeSignature, str::HintTimeSignature},
    tHintLine{ecsNoteValues, str::HintNoteValues},
    tHintLine{ecsEvaluationLevel, str::HintEvaluationLevel},
    tHintLine{ecsErrorCount, str::HintErrorCount},
    tHintLine{ecsGRPTimingModifiers, str::HintTimingModifiers},
    tHintLine{ecsPlayTonic, str::HintPlayTonic},
    tHintLine{ecsChordVoicing, str::HintChordVoicing},
    tHintLine{ecsChordProgVoicing, str::HintChordProgVoicing},
    tHintLine{ecsCommonTone, str::HintCommonTone},
    tHintLine{ecsRemove5th, str::HintRemove5th},
};

}  // namespace

// Base

void tVMExSetupBase::PrepareToShow(const std::shared_ptr<tExSetupBase>& aExSetup, tExSetupShowMode aShowMode)
{
    fShowMode = aShowMode;
    if (aShowMode == tExSetupShowMode::exmCourseEditor) {
        // The lesson's own setup: every change goes straight into the lesson.
        fOwnsExerciseSetup = false;
        fExerciseSetup = aExSetup;
    } else {
        if (!fOwnsExerciseSetup)
            fExerciseSetup.reset();  // never write a preset into a lesson's setup
        fOwnsExerciseSetup = true;
        if (aExSetup != nullptr) {
            SetExerciseID(aExSetup->ExerciseID());
            fExerciseSetup->Assign(*aExSetup);
        }
    }
    if (fExerciseSetup != nullptr)
        BindTypedSetup();
}

void tVMExSetupBase::SetExerciseID(tExerciseID aExerciseID)
{
    if (!fOwnsExerciseSetup) {
        WarnInternal("tVMExSetupBase.SetExerciseID: fOwnsExerciseSetup=false");
        return;
    }
    fExerciseID = aExerciseID;
    if (fExerciseSetup != nullptr && fExerciseSetup->ExerciseID() != aExerciseID)
        fExerciseSetup.reset();
    if (fExerciseSetup == nullptr)
        fExerciseSetup = tExSetupBase::CreateType(aExerciseID);
}

QString tVMExSetupBase::CustomizedPresetName() const
{
    if (!fOwnsExerciseSetup || fExerciseSetup == nullptr) {
        WarnInternal("tVMExSetupBase.GetCustomizedPresetName: fOwnsExerciseSetup=false");
        return {};
    }
    return fExerciseSetup->CustomizedPresetName();
}

void tVMExSetupBase::SetCustomizedPresetName(const QString& aName)
{
    if (!fOwnsExerciseSetup || fExerciseSetup == nullptr) {
        WarnInternal("tVMExSetupBase.SetCustomizedPresetName: fOwnsExerciseSetup=false");
        return;
    }
    fExerciseSetup->SetCustomizedPresetName(aName);
}

bool tVMExSetupBase::IsScoreLib() const
{
    return fExerciseSetup != nullptr && fExerciseSetup->ExerciseSetupType() != tExerciseSetupType::xstChord;
}

int tVMExSetupBase::RootKeySignature(int aPitchClass)
{
    static constexpr std::array<int, cSemitonesPerOctave> cRootKeys{0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};
    return cRootKeys.at(FloorMod(aPitchClass, cSemitonesPerOctave));
}

QString tVMExSetupBase::GetKeySignatureList() const
{
    const auto* lPitch = dynamic_cast<const tPitchExSetup*>(fExerciseSetup.get());
    if (lPitch == nullptr)
        return {};
    QStringList lKeys;
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey) {
        if (lPitch->GetKeySignatureSetting(lKey))
            lKeys << gTonesNaming.GetKeyNameMajorMinor(lKey);
    }
    return Joined(lKeys, " ");
}

QString tVMExSetupBase::GetRootToneList() const
{
    const auto* lChord = dynamic_cast<const tChordExSetup*>(fExerciseSetup.get());
    if (lChord == nullptr)
        return {};
    const std::uint16_t lRoots = lChord->KeySignaturesAsRootToneSet();
    QStringList lNames;
    for (int lPitchClass = 0; lPitchClass < cSemitonesPerOctave; ++lPitchClass) {
        if ((lRoots >> lPitchClass) & 1)
            lNames << gTonesNaming.GetKeyName(RootKeySignature(lPitchClass), tScaleMode::roMajor);
    }
    return Joined(lNames, " ");
}

QString tVMExSetupBase::GetMasterListSettingStr(tExSetupSettingID aSetting) const
{
    tExSetupBase& lSetup = *fExerciseSetup;
    auto* lPitch = dynamic_cast<tPitchExSetup*>(&lSetup);
    auto* lScoreLib = dynamic_cast<tScoreLibExSetup*>(&lSetup);
    switch (aSetting) {
    case ecsTempo:
        if (lScoreLib != nullptr && lScoreLib->MelodySource() == tMelodySource::msScoreLibrary
            && lScoreLib->TempoSource() == tTempoSourceFileV7::tsScoreLib)
            return ProgStr(str::TempoOfScore);
        [[fallthrough]];
    case ecsQuestionCount:
    case ecsBars:
    case ecsTones: return QString::number(lSetup.GetSettingInteger(aSetting));
    case ecsPitchRange: {
        if (lPitch == nullptr)
            return {};
        QString lText = tEnumString::ToneRangeOption(lPitch->ToneRangeOption());
        if (lPitch->ToneRangeOption() == tToneRangeOption::trCustom) {
            const tToneRange lRange = lPitch->ToneRangeCustom();
            lText += " " + gTonesNaming.GetStdToneNameWoctave(lRange.Lo, true) + " - "
                     + gTonesNaming.GetStdToneNameWoctave(lRange.Hi, true);
        }
        return lText;
    }
    case ecsGRPTransposition: {
        if (lPitch == nullptr)
            return {};
        QString lList;
        if (lPitch->RootNKey() == tRootNKeyFileV7::rnkSpecificKey)
            lList = GetKeySignatureList();
        else if (lPitch->RootNKey() == tRootNKeyFileV7::rnkSpecificRoot)
            lList = GetRootToneList();
        if (lList.isEmpty() || lList.size() > cLongestKeyList)
            return tEnumString::RootAndKey(lPitch->RootNKey(), IsScoreLib());
        return lList;
    }
    case ecsPlayTonic:
        if (lPitch == nullptr)
            return {};
        return lPitch->PlayTonic() ? tEnumString::TonicType(lPitch->PlayTonicType()) : ProgStr(str::ChoiceOff);
    case ecsLibraryQuestionList: {
        if (lScoreLib == nullptr)
            return {};
        const tLessonScoreRefList& lReferences = lScoreLib->ScoreReferenceList();
        const int lCount = lReferences.Count();
        QString lText = ProgStr(lCount == 1 ? str::OneQuestion : str::QuestionCount, lCount);
        if (lCount >= 2 && lScoreLib->RandomOrder())
            lText += OSFormat(" (%s)", ProgStr(str::RandomOrder));
        if (lReferences.CountScores() == 1 && lReferences[0]->GetScore() != nullptr)
            lText += " - \"" + lReferences[0]->GetScore()->Title() + "\"";
        return lText;
    }
    case ecsLibraryOptions:
        return lScoreLib != nullptr && lScoreLib->ShowAllVoices() ? ProgStr(str::SetupShowAccompanying) : QString();
    default: return {};
    }
}

QString tVMExSetupBase::GetDetailListSettingStr(tExSetupSettingID aSetting) const
{
    const auto* lChord = dynamic_cast<const tChordExSetup*>(fExerciseSetup.get());
    if (lChord == nullptr)
        return {};
    switch (aSetting) {
    case ecsTranspDefKey: return GetKeySignatureList();
    case ecsTranspDefRoot: {
        const QString lRoots = GetRootToneList();
        return lRoots.size() >= cLongestRootDetail ? QString() : lRoots;
    }
    case ecsKeyCycle: return tEnumString::KeySignatureCycle(lChord->KeySignatureCycle());
    case ecsTranspChordRoot: return tEnumString::ChordRootOption(lChord->ChordRootSelection());
    case ecsCommonTone: return tPredefinedTones::Interval(lChord->CommonToneSemitones()).NamePlainText();
    default: return tEnumString::ExSetupSettingEnums(aSetting, fExerciseSetup->GetSettingInteger(aSetting), false);
    }
}

int tVMExSetupBase::GetHintProgStr(tExSetupSettingID aSetting, int aSubValue) const
{
    tExSetupSettingID lSetting = aSetting;
    if (aSubValue >= 0) {
        static constexpr std::array cTransposition{ecsTranspRandom, ecsTranspDefKey, ecsLibraryDefinedKey,
                                                   ecsNoTranspose, ecsTranspDefRoot};
        static constexpr std::array cMaterial{ecsMelodyLibrary, ecsMelodyGeneratedPitch, ecsGeneratedRhythm,
                                              ecsMelodyGeneratedPitchRhythm};
        if (aSetting == ecsGRPTransposition) {
            if (aSubValue >= static_cast<int>(cTransposition.size())) {
                WarnInternal("tVMExSetupBase.GetHintProgStr: ecsGRPTransposition: Unsupported aEnumValue:%d",
                             aSubValue);
            } else {
                lSetting = cTransposition[aSubValue];
            }
        } else if (aSetting == ecsGRPMusicalMaterial) {
            if (aSubValue >= static_cast<int>(cMaterial.size())) {
                WarnInternal("tVMExSetupBase.GetHintProgStr: ecsGRPMusicalMaterial: Unsupported aEnumValue:%d",
                             aSubValue);
            } else {
                lSetting = cMaterial[aSubValue];
            }
        } else {
            return cNoTopic;
        }
    }
    const bool lIsChoice = fExerciseSetup != nullptr && fExerciseSetup->GetIsSettingSupported(ecsMultipleChoice);
    int lLine = cNoTopic;
    if (lSetting == ecsQuestionCount)
        lLine = lIsChoice ? str::HintQuestionCountChoice : str::HintQuestionCount;
    else if (lSetting == ecsGRPTransposition)
        lLine = lIsChoice ? str::HintTranspositionChoice : str::HintTransposition;
    else if (lSetting == ecsMultipleChoice)
        lLine = aSubValue < 0 ? str::HintMultipleChoice : cNoTopic;
    else {
        for (const tHintLine& lHint : cHintLines) {
            if (lHint.Setting == lSetting)
                lLine = lHint.Line;
        }
    }
    return lLine != cNoTopic && !ProgStr(lLine).isEmpty() ? lLine : cNoTopic;
}

bool tVMExSetupBase::CanPlayExample(tExSetupSettingID, int) const
{
    return false;
}

void tVMExSetupBase::PlayExample(tExSetupSettingID aSetting, int aSubValue)
{
    auto* lPitch = dynamic_cast<tPitchExSetup*>(fExerciseSetup.get());
    switch (aSetting) {
    case ecsPitchRange: {
        if (lPitch == nullptr) {
            WarnInternal("tVMExSetupBase.PlayExample(ecsPitchRange): fExerciseSetup not tPitchExSetup");
            return;
        }
        if (aSubValue < 0 || aSubValue >= cEnumCount<tToneRangeOption>)
            return;
        const tToneRange lRange = lPitch->GetAToneRange(static_cast<tToneRangeOption>(aSubValue));
        PlayMidiTones({lRange.Lo, lRange.Hi});
        return;
    }
    case ecsPlayTonic: {
        if (lPitch == nullptr) {
            WarnInternal("tVMExSetupBase.PlayExample(ecsPlayTonic): fExerciseSetup not tPitchExSetup");
            return;
        }
        // The row that switches the tonic on has no tonic type to play.
        if (aSubValue <= 0 || aSubValue >= cEnumCount<tTonicType>)
            return;
        const tChordDefinitionBase lScaleTones = lPitch->PlayTonicScaleTones();
        PlayLeadIn(static_cast<tTonicType>(aSubValue), lPitch->TimeSignature(), lPitch->PlayTonicScaleMode(),
                   lScaleTones.TonesCount() > 0 ? &lScaleTones : nullptr);
        return;
    }
    default: WarnInternal("tVMExSetupBase.PlayExample: unsupported SetupSettingID:%s", EnumName(aSetting));
    }
}

// Chords

void tVMExSetupChord::BindTypedSetup()
{
    fExSetupChord = ExerciseSetup()->AsChord();
}

std::shared_ptr<tToneDefinitionList> tVMExSetupChord::ToneDefinitionList() const
{
    return fExSetupChord != nullptr ? fExSetupChord->ToneDefinitionList() : nullptr;
}

bool tVMExSetupChord::IsListed(int aIndex) const
{
    const auto lList = ToneDefinitionList();
    if (lList == nullptr || aIndex < lList->PredefinedCount())
        return lList != nullptr;
    const auto lCustom = lList->GetCustomByIndexDynamic(aIndex - lList->PredefinedCount());
    return !lCustom->IsTemporary() || fExSetupChord->CheckedID(lCustom->ChordID());
}

bool tVMExSetupChord::AllMultipleChoiceSelected() const
{
    const auto lList = ToneDefinitionList();
    if (lList == nullptr)
        return false;
    for (int i = 0; i < lList->GetCount(); ++i) {
        if (IsListed(i) && !fExSetupChord->CheckedID(lList->GetDefinedByIndexStatic(i).ChordID))
            return false;
    }
    return true;
}

void tVMExSetupChord::SetAllMultipleChoiceSelected(bool aValue)
{
    const auto lList = ToneDefinitionList();
    if (lList == nullptr)
        return;
    // Decide what the list shows before the checks change it: a hidden temporary definition stays out.
    std::vector<int> lListedIDs;
    for (int i = 0; i < lList->GetCount(); ++i) {
        if (IsListed(i))
            lListedIDs.push_back(lList->GetDefinedByIndexStatic(i).ChordID);
    }
    tUniqueIntegerList lChecked;
    if (aValue) {
        for (const int lID : lListedIDs)
            lChecked.Add(lID);
    }
    fExSetupChord->SetCheckedIDlist(std::move(lChecked));
}

int tVMExSetupChord::FirstCheckedID() const
{
    const tUniqueIntegerList& lChecked = fExSetupChord->CheckedIDlist();
    return lChecked.Count() > 0 ? lChecked[0] : 0;
}

QString tVMExSetupChord::GetMasterListSettingStr(tExSetupSettingID aSetting) const
{
    switch (aSetting) {
    case ecsMultipleChoice: return QString::number(fExSetupChord->CheckedIDlist().Count());
    case ecsGRPExecution:
        return CheckedNames(*fExSetupChord, {ecsExecSimultan, ecsExecAsc, ecsExecDesc, ecsExecRandom});
    case ecsChordVoicing: return tEnumString::ChordVoicing(fExSetupChord->ChordVoicing());
    case ecsChordProgVoicing: return tEnumString::ChordProgVoicing(fExSetupChord->ChordProg_Voicing());
    case ecsCommonTone:
        return fExSetupChord->Option(tChordExSetupOption::olCommonTone)
                   ? tEnumString::CommonToneOption(fExSetupChord->CommonToneType())
                   : ProgStr(str::ChoiceOff);
    default: return tVMExSetupBase::GetMasterListSettingStr(aSetting);
    }
}

bool tVMExSetupChord::CanPlayExample(tExSetupSettingID aSetting, int aSubValue) const
{
    switch (aSetting) {
    case ecsPlayTonic: return aSubValue > 0;
    case ecsMultipleChoice:
    case ecsPitchRange:
    case ecsExecSimultan:
    case ecsExecAsc:
    case ecsExecDesc:
    case ecsExecRandom:
    case ecsExecAscOptions:
    case ecsExecDescOptions:
    case ecsChordVoicing:
    case ecsChordProgVoicing: return true;
    default: return false;
    }
}

void tVMExSetupChord::PlayExample(tExSetupSettingID aSetting, int aSubValue)
{
    if (aSetting == ecsPitchRange || aSetting == ecsPlayTonic) {
        tVMExSetupBase::PlayExample(aSetting, aSubValue);
        return;
    }
    const auto lList = ToneDefinitionList();
    if (lList == nullptr)
        return;
    const bool lRootFirst = fExSetupChord->Option(tChordExSetupOption::olRandomFirstIsRoot);
    tPlayType lPlayType{.NoteArticulation = tNoteArticulationFileV6::naLegato};
    const auto lOption = [&](int aValue) {
        return aValue >= 0 && aValue < cEnumCount<tPlayCombinationFileV6> ? static_cast<tPlayCombinationFileV6>(aValue)
                                                                          : tPlayCombinationFileV6::poForw;
    };
    switch (aSetting) {
    case ecsMultipleChoice: PlayDefinedTones(*lList, aSubValue); return;
    case ecsExecSimultan: lPlayType.PlayChoice = pcHarmonic; break;
    case ecsExecAsc:
        lPlayType.PlayChoice = pcAscending;
        lPlayType.AscOrder = fExSetupChord->AscendingMode();
        break;
    case ecsExecDesc:
        lPlayType.PlayChoice = pcDescending;
        lPlayType.DescOrder = fExSetupChord->DescendingMode();
        break;
    case ecsExecRandom:
        lPlayType.PlayChoice = pcRandom;
        lPlayType.RandomFirstIsRoot = lRootFirst;
        break;
    case ecsExecAscOptions:
        lPlayType.PlayChoice = pcAscending;
        lPlayType.AscOrder = lOption(aSubValue);
        break;
    case ecsExecDescOptions:
        lPlayType.PlayChoice = pcDescending;
        lPlayType.DescOrder = lOption(aSubValue);
        break;
    case ecsChordVoicing: PlayVoicingExample(aSubValue); return;
    case ecsChordProgVoicing: {
        const tPlayType lProgression = VoicingPlayType();
        if (gMidiPlayer != nullptr && aSubValue >= 0 && aSubValue < cEnumCount<tChordProgVoicingFileV5>)
            gMidiPlayer->PlayChordProgression(lList->GetDefinedByIDStatic(FirstCheckedID()), &lProgression,
                                              static_cast<tChordProgVoicingFileV5>(aSubValue), false);
        return;
    }
    default: tVMExSetupBase::PlayExample(aSetting, aSubValue); return;
    }
    PlayDefinedTones(*lList, FirstCheckedID(), lPlayType);
}

tPlayType tVMExSetupChord::VoicingPlayType() const
{
    tPlayType lPlayType{.PlayChoice = pcAscending,
                        .AscOrder = fExSetupChord->AscendingMode(),
                        .DescOrder = fExSetupChord->DescendingMode(),
                        .RandomFirstIsRoot = fExSetupChord->Option(tChordExSetupOption::olRandomFirstIsRoot),
                        .NoteArticulation = tNoteArticulationFileV6::naLegato};
    for (const tPlayMethodFileV6 lMethod : {pcHarmonic, pcAscending, pcDescending, pcRandom}) {
        if (fExSetupChord->PlayMethod(lMethod)) {
            lPlayType.PlayChoice = lMethod;
            break;
        }
    }
    return lPlayType;
}

void tVMExSetupChord::PlayVoicingExample(int aVoicing)
{
    const tPlayType lPlayType = VoicingPlayType();
    const auto lList = ToneDefinitionList();
    const tChordDefinitionStatic lDefinition = lList->GetDefinedByIDStatic(FirstCheckedID());
    if (aVoicing <= 0 || aVoicing >= cEnumCount<tChordVoicingFileV6>) {
        PlayDefinedTones(lDefinition, lList->ToneDefinitionType(), lPlayType);
        return;
    }
    tVariantChord lVariants;
    lVariants.UpdateFromToneDefinition(lDefinition);
    lVariants.SetChordVoicing(static_cast<tChordVoicingFileV6>(aVoicing));
    // Each click plays the next voicing. The index is kept from the previous chord, which may have had more; a chord
    // without voicings of its own plays as it is defined.
    ++fLastChordVariantIndex;
    if (fLastChordVariantIndex >= lVariants.VariantCount())
        fLastChordVariantIndex = lVariants.VariantCount() > 1 ? 1 : 0;
    // The variants lie around middle C.
    std::vector<int> lTones = lVariants.GetChordVariant(fLastChordVariantIndex).GetAsArrayOfMidiTones();
    for (int& lTone : lTones)
        lTone += cMiddleC;
    PlayMidiTones(lTones, lPlayType, 140);
}

// Score library

tVMExSetupScoreLib::tVMExSetupScoreLib(bool aReducedSetForMelody)
    : fNoteValueSelectionList(aReducedSetForMelody, [this] { NoteValuesChanged(); }),
      fTimeSignatureSelectionList(aReducedSetForMelody, [this](bool) { TimeSignatureClicked(); })
{
}

void tVMExSetupScoreLib::BindTypedSetup()
{
    fExSetupScoreLib = ExerciseSetup()->AsScoreLib();
    if (fExSetupScoreLib == nullptr)
        return;
    fNoteValueSelectionList.SetSelected(*fExSetupScoreLib);
    // The buttons show the stored meters; the setup keeps them, also those that no button offers, until a click.
    fTimeSignatureSelectionList.SetSelectedSet(fExSetupScoreLib->TimeSignatures() & cAllMeters);
    DoTimeSignatureChanged();
}

void tVMExSetupScoreLib::NoteValuesChanged()
{
    if (fExSetupScoreLib != nullptr)
        fNoteValueSelectionList.GetSelected(*fExSetupScoreLib);
}

void tVMExSetupScoreLib::TimeSignatureClicked()
{
    if (fExSetupScoreLib == nullptr)
        return;
    const tTimeSignatureIndex lOld = SingleTimeSignature(fExSetupScoreLib->TimeSignatures());
    fExSetupScoreLib->SetTimeSignatures(fTimeSignatureSelectionList.SelectedSet());
    const tTimeSignatureIndex lNew = SingleTimeSignature(fExSetupScoreLib->TimeSignatures());
    if (lOld != tTimeSignatureIndex::tsNotSet && lNew != tTimeSignatureIndex::tsNotSet && lOld != lNew) {
        // The tempo goes on counting the new beat unit at the same speed, as far as the tempo setting reaches: a
        // setup never holds a tempo that its own stepper could not show.
        const float lRatio = static_cast<float>(tTimeSignatureList::GetBeatUnitValue(lNew))
                             / static_cast<float>(tTimeSignatureList::GetBeatUnitValue(lOld));
        const int lTempo = Round(lRatio * static_cast<float>(fExSetupScoreLib->TempoFixed()));
        fExSetupScoreLib->SetTempoFixed(Clamp(lTempo, fExSetupScoreLib->GetSettingIntegerMin(ecsTempo),
                                              fExSetupScoreLib->GetSettingIntegerMax(ecsTempo)));
    }
    DoTimeSignatureChanged();
}

void tVMExSetupScoreLib::DoTimeSignatureChanged()
{
    const tTimeSignatureIndexSet lMeters = fExSetupScoreLib->TimeSignatures() & cAllMeters;
    if (lMeters.IsEmpty()) {
        WarnInternal("tVMExSetupScoreLib.DoTimeSignatureChanged: TimeSignatureList is empty");
        fNoteValueSelectionList.SetTimeSignature(tTimeSignatureIndex::ts4_4);
    } else {
        fNoteValueSelectionList.SetTimeSignature(*lMeters.begin());
    }
    if (!AllowSwing()) {
        fExSetupScoreLib->SetSwing8th(false);
        fExSetupScoreLib->SetSwing16th(false);
    }
}

bool tVMExSetupScoreLib::AllowSwing() const
{
    using enum tTimeSignatureIndex;
    const tTimeSignatureIndexSet lMeters = fExSetupScoreLib->TimeSignatures() & cAllMeters;
    return (lMeters - tTimeSignatureIndexSet{ts3_4, ts4_4, ts5_4}).IsEmpty();
}

int tVMExSetupScoreLib::GetScoreRefTempo(const tLessonScoreReference& aScoreReference) const
{
    switch (fExSetupScoreLib->TempoSource()) {
    case tTempoSourceFileV7::tsScoreLib:
        if (aScoreReference.GetScore() == nullptr) {
            WarnInternal("tVMExSetupScoreLib.GetScoreRefTempo: tsScoreLib aScoreReference.Score not assigned");
            return cTempoWithoutScore;
        }
        return aScoreReference.GetScore()->Tempo();
    case tTempoSourceFileV7::tsFixed: return fExSetupScoreLib->TempoFixed();
    }
    WarnInternal("tVMExSetupScoreLib.GetScoreRefTempo: Unknown TempoSource");
    return cTempoWithoutScore;
}

tLessonScoreRefList* tVMExSetupScoreLib::GetScoreReferenceList() const
{
    return fExSetupScoreLib != nullptr ? &fExSetupScoreLib->ScoreReferenceList() : nullptr;
}

QString tVMExSetupScoreLib::GetMasterListSettingStr(tExSetupSettingID aSetting) const
{
    switch (aSetting) {
    case ecsGRPMusicalMaterial: return tEnumString::MelodySource(fExSetupScoreLib->MelodySource());
    case ecsTimeSignature: return tTimeSignatureList::ListTimeSignaturesString(fExSetupScoreLib->TimeSignatures());
    case ecsGRPTimingModifiers: return CheckedNames(*fExSetupScoreLib, {ecsTies, ecsSwing8, ecsSwing16});
    default: return tVMExSetupBase::GetMasterListSettingStr(aSetting);
    }
}

void tVMExSetupScoreLib::PlayExample(tExSetupSettingID aSetting, int aSubValue)
{
    if (aSetting != ecsLibraryQuestionList) {
        tVMExSetupBase::PlayExample(aSetting, aSubValue);
        return;
    }
    const tLessonScoreRefList& lReferences = fExSetupScoreLib->ScoreReferenceList();
    if (aSubValue < 0 || aSubValue >= lReferences.Count())
        return;
    PlayScoreReference(*lReferences[aSubValue], GetScoreRefTempo(*lReferences[aSubValue]));
}

// Rhythm

void tVMExSetupRhythm::BindTypedSetup()
{
    tVMExSetupScoreLib::BindTypedSetup();
    fExSetupRhythm = ExerciseSetup()->AsRhythm();
}

QString tVMExSetupRhythm::GetMasterListSettingStr(tExSetupSettingID aSetting) const
{
    switch (aSetting) {
    case ecsLibraryOptions: return fExSetupRhythm->ForcePercussive() ? ProgStr(str::SetupConvertToRhythm) : QString();
    case ecsEvaluationLevel:
        return tEnumString::ExSetupSettingEnums(aSetting, fExSetupRhythm->GetSettingInteger(aSetting), false);
    case ecsErrorCount: return QString::number(fExSetupRhythm->GetSettingInteger(aSetting));
    default: return tVMExSetupScoreLib::GetMasterListSettingStr(aSetting);
    }
}

// Melody

void tVMExSetupMelody::BindTypedSetup()
{
    tVMExSetupScoreLib::BindTypedSetup();
    fExSetupMelody = ExerciseSetup()->AsMelody();
}

QString tVMExSetupMelody::GetMasterListSettingStr(tExSetupSettingID aSetting) const
{
    using enum tFirstLastToneLimits;
    const tMelodyExSetup& lSetup = *fExSetupMelody;
    switch (aSetting) {
    case ecsGRPMelodyGenerator:
        if (lSetup.GeneratedPitchType() == tMelodyGeneratedTypeFileV6::mgtScale)
            return tPredefinedTones::Scale(lSetup.PredefinedScaleID()).NamePlainText();
        return tEnumString::ExSetupSettingEnums(aSetting, lSetup.GetSettingInteger(aSetting), true);
    case ecsScale: return tPredefinedTones::Scale(lSetup.PredefinedScaleID()).NamePlainText();
    case ecsLargestInterval:
    case ecsAmbit: return tEnumString::ExSetupSettingEnums(aSetting, lSetup.GetSettingInteger(aSetting), true);
    case ecsFirstLastTone: {
        const tFirstLastToneLimits lLimits = lSetup.FirstLastToneLimits();
        const bool lFirst = lLimits == fltFirstToneRoot || lLimits == fltFirstTone135;
        const bool lRoot = lLimits == fltFirstToneRoot || lLimits == fltLastToneRoot;
        return ProgStr(lFirst ? str::FirstTone : str::LastTone) + tProgStr::GetColon(1)
               + (lRoot ? ProgStr(str::RootTone) : QString("1, 3, 5"));
    }
    default: return tVMExSetupScoreLib::GetMasterListSettingStr(aSetting);
    }
}

bool tVMExSetupMelody::CanPlayExample(tExSetupSettingID aSetting, int aSubValue) const
{
    switch (aSetting) {
    case ecsPlayTonic: return aSubValue > 0;
    case ecsPitchRange:
    case ecsGRPMelodyGenerator:
    case ecsLargestInterval:
    case ecsAmbit: return true;
    default: return false;
    }
}

void tVMExSetupMelody::PlayExample(tExSetupSettingID aSetting, int aSubValue)
{
    switch (aSetting) {
    case ecsGRPMelodyGenerator:
        if (aSubValue == 0) {
            PlayDefinedTones(tPredefinedTones::Scale(fExSetupMelody->PredefinedScaleID()),
                             tToneDefinitionType::tdtScale);
        } else if (aSubValue == 2) {
            tChordDefinitionStatic lScale;
            lScale.SetTones(fExSetupMelody->CustomScale().Tones);
            PlayDefinedTones(lScale, tToneDefinitionType::tdtScale);
        }
        return;
    case ecsScale: PlayDefinedTones(tPredefinedTones::Scale(aSubValue), tToneDefinitionType::tdtScale); return;
    case ecsLargestInterval:
    case ecsAmbit: {
        static constexpr std::array<int, 8> cMajorSteps{0, 2, 4, 5, 7, 9, 11, 12};
        if (aSubValue == 0) {
            const tToneRange lRange = fExSetupMelody->GetToneRange();
            PlayMidiTones({lRange.Lo, lRange.Hi});
        } else if (aSubValue > 0 && aSubValue < static_cast<int>(cMajorSteps.size())) {
            PlayMidiTones({cMiddleC, cMiddleC + cMajorSteps[aSubValue]});
        }
        return;
    }
    default: tVMExSetupScoreLib::PlayExample(aSetting, aSubValue);
    }
}

// Main

tVMExSetupMain::tVMExSetupMain(iExSetupKernel& aKernel) : fKernel(aKernel) {}

tVMExSetupBase* tVMExSetupMain::VMExSetup(tExerciseSetupType aType)
{
    switch (aType) {
    case tExerciseSetupType::xstChord: return &fVMExSetupChord;
    case tExerciseSetupType::xstRhythm: return &fVMExSetupRhythm;
    case tExerciseSetupType::xstMelody: return &fVMExSetupMelody;
    default: return nullptr;
    }
}

bool tVMExSetupMain::PrepareToShow(const std::shared_ptr<tExSetupBase>& aExSetup, tExSetupShowMode aShowMode)
{
    fActiveExSetupType = aExSetup != nullptr ? aExSetup->ExerciseSetupType() : tExerciseSetupType::xstNone;
    if (fKernel.TutorMode())
        return false;
    if (fKernel.SelectedExerciseSetup() != nullptr)
        fKernel.SetSelectedExerciseState(tExerciseState::esSelectedPaused);
    if (tVMExSetupBase* lVM = ActiveVMExSetup())
        lVM->PrepareToShow(aExSetup, aShowMode);
    return true;
}

tExSetupCanClose tVMExSetupMain::BeginClicked(bool& aSetupChanged)
{
    if (gMidiPlayer != nullptr)
        gMidiPlayer->ClearAll();
    tVMExSetupBase* lVM = ActiveVMExSetup();
    if (lVM == nullptr || lVM->ExerciseSetup() == nullptr) {
        aSetupChanged = false;
        return tExSetupCanClose::excOkToClose;
    }
    aSetupChanged = lVM->ShowMode() == tExSetupShowMode::exmCustomNew;
    tExSetupCanClose lResult = tExSetupCanClose::excResetExSetup;
    switch (lVM->ExerciseSetup()->ValidateData()) {
    case tExSetupValidationResult::evrOk: lResult = tExSetupCanClose::excOkToClose; break;
    case tExSetupValidationResult::evrScoreListEmpty: lResult = tExSetupCanClose::excNoScores; break;
    default:
        WarnInternal("tVMExSetupMain.BeginClicked: Unknown value of ValidateData:%d",
                     Ord(lVM->ExerciseSetup()->ValidateData()));
    }
    const tExerciseID lShown = lVM->ExerciseSetup()->ExerciseID();
    if (lResult == tExSetupCanClose::excOkToClose) {
        // The running exercise may have changed while the editor showed; Begin runs the exercise shown.
        const auto lRunning = fKernel.SelectedExerciseSetup();
        if (lRunning == nullptr || lRunning->ExerciseID() != lShown || !lVM->ExerciseSetup()->IsEqual(*lRunning)) {
            fKernel.ResetAndApplySelectedPreset(lShown);
            aSetupChanged = true;
        }
    }
    if (lResult == tExSetupCanClose::excNoScores) {
        aSetupChanged = false;
    } else if (!fKernel.CheckShowMicWizard()) {
        fKernel.SetSelectedExerciseState(tExerciseState::esSelectedActive);
    }
    fKernel.MarkExSetupCustomized(lShown);
    return lResult;
}

QString tVMExSetupMain::GetTitleStr() const
{
    const tVMExSetupBase* lVM = ActiveVMExSetup();
    return lVM != nullptr && lVM->ExerciseSetup() != nullptr ? tProgStr::SectionLine(lVM->ExerciseSetup()->ExerciseID())
                                                             : QString();
}

void tVMExSetupMain::AssignCourseImageToBitmap(QImage& aBitmap)
{
    const auto [lSource, lType] =
        tCourseIconAssets::GetCourseTypeFromCourseTypeInt(tCourseIconAssets::cCustomizedCourseTypeInt);
    tCourseIconAssets::AssignCourseImageToBitmap(nullptr, lSource, lType, &aBitmap);
}

QImage tVMExSetupMain::CreateCourseBitmap(double aScale)
{
    const auto [lSource, lType] =
        tCourseIconAssets::GetCourseTypeFromCourseTypeInt(tCourseIconAssets::cCustomizedCourseTypeInt);
    return tCourseIconAssets::CreateCourseBitmap(nullptr, lSource, lType, aScale);
}
