#include "screens/setup_editor/ex_setup_play.h"

#include "foundation/diagnostics.h"
#include "library/scores/lib_score.h"
#include "library/scores/score_reference.h"
#include "library/tones/tone_definition_list.h"
#include "music/lists/voice_list.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_staff.h"
#include "sound/midi/midi_player.h"

using enum tPlayMethodFileV6;
using enum tPlayCombinationFileV6;

namespace {

constexpr int cDefinitionTempo = 140;
constexpr int cSlowTonesTempo = 45;
constexpr int cLeadInTempo = 120;
constexpr int cTempoWithoutScore = 90;

/// Quiet clicks and tonic, and the ordinary instrument: an example belongs to no exercise.
tMidiPlayer* PreparedPlayer()
{
    tMidiPlayer* lPlayer = gMidiPlayer.get();
    if (lPlayer == nullptr)
        return nullptr;
    lPlayer->SetCallingExerciseID(tExerciseID::excNone);
    lPlayer->SetMetronome(false);
    lPlayer->SetPlayTonicTones(false);
    lPlayer->SetDefaultMainProfile(tMainProfileID::ptPrimary);
    return lPlayer;
}

/// One whole note for each tone, without a meter.
void PlayWholeNotes(tMidiPlayer& aPlayer, const std::vector<tBasicNote>& aTones, const tPlayType& aPlayType, int aTempo)
{
    tVoiceStandAlone lVoice;
    tTimeSignature lMeter(tTimeSignatureIndex::tsNoTime);
    lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nvWhole);
    lVoice.TimeSignature() = lMeter;
    lVoice.BeginUpdate();
    for (const tBasicNote& lTone : aTones)
        lVoice.AddBasicNote(lTone);
    lVoice.EndUpdate();
    aPlayer.SetTempo(aTempo, tNoteValue::nvWhole);
    aPlayer.PlaySingleVoice(lVoice, &aPlayType);
}

void PlayVoiceListInternal(tMidiPlayer& aPlayer, const tVoiceListStaff& aVoiceList,
                           tMainProfileID aProfile = tMainProfileID::ptPrimary, int aStartBar = 0,
                           int aEndBar = tMidiPlayer::cToEnd)
{
    aPlayer.SetDefaultMainProfile(aProfile);
    aPlayer.ClearAll();
    aPlayer.AddVoiceList(aVoiceList, aStartBar, aEndBar);
    aPlayer.PlayBuffer(true);
}

}  // namespace

tPlayType DefaultPlayType(tToneDefinitionType aType)
{
    tPlayType lPlayType{.NoteArticulation = tNoteArticulationFileV6::naLegato};
    switch (aType) {
    case tToneDefinitionType::tdtChordProgression: lPlayType.PlayChoice = pcHarmonic; break;
    case tToneDefinitionType::tdtScale:
        lPlayType.PlayChoice = pcAscending;
        lPlayType.RandomFirstIsRoot = true;
        break;
    default:
        lPlayType.PlayChoice = pcAscending;
        lPlayType.AscOrder = poForwHarm;
        break;
    }
    return lPlayType;
}

void PlayDefinedTones(const tToneDefinitionList& aList, int aDefinitionID, const std::optional<tPlayType>& aPlayType)
{
    PlayDefinedTones(aList.GetDefinedByIDStatic(aDefinitionID), aList.ToneDefinitionType(), aPlayType);
}

void PlayDefinedTones(const tChordDefinitionStatic& aDefinition, tToneDefinitionType aType,
                      const std::optional<tPlayType>& aPlayType)
{
    if (aDefinition.TonesCount == 0)
        return;
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    const tPlayType lPlayType = aPlayType.value_or(DefaultPlayType(aType));
    if (aType == tToneDefinitionType::tdtChordProgression) {
        lPlayer->PlayChordProgression(aDefinition, &lPlayType, tChordProgVoicingFileV5::cpvLastIsRoot, false);
        return;
    }
    const auto lTones = aDefinition.UsedTones();
    PlayWholeNotes(*lPlayer, {lTones.begin(), lTones.end()}, lPlayType, cDefinitionTempo);
}

void PlayLeadIn(tTonicType aTonicType, tTimeSignatureIndex aTimeSignature, tScaleMode aScaleMode,
                const tChordDefinitionBase* aScaleTones)
{
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    const tTimeSignature lMeter(aTimeSignature);
    tKey lKey;
    lKey.SetScale(aScaleMode);
    if (aScaleTones != nullptr)
        lKey.SetScaleTones(*aScaleTones);
    lKey.SetScaleRootMidiTone(cMiddleC);
    lKey.SetTonicType(aTonicType);
    lPlayer->ClearAll();
    lPlayer->SetPlayTonicTones(aTonicType != tTonicType::tncNone);
    lPlayer->SetTempo(cLeadInTempo, lMeter.GetTempoBaseBeat());
    lPlayer->AddLeadIn(lMeter, 1, &lKey, -1);
    lPlayer->PlayBuffer(false);
}

void PlayMidiTones(const std::vector<int>& aTones, const tPlayType& aPlayType, int aTempo)
{
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    std::vector<tBasicNote> lNotes;
    lNotes.reserve(aTones.size());
    for (const int lTone : aTones)
        lNotes.emplace_back(lTone);
    PlayWholeNotes(*lPlayer, lNotes, aPlayType, aTempo);
}

void PlayMidiTones(const std::vector<int>& aTones)
{
    PlayMidiTones(aTones, tPlayType{.PlayChoice = pcAscending, .NoteArticulation = tNoteArticulationFileV6::naLegato},
                  cSlowTonesTempo);
}

void PlayScoreReference(const tLessonScoreReference& aScoreReference, int aTempo)
{
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    if (aTempo < 1) {
        if (aScoreReference.GetScore() == nullptr) {
            WarnInternal("tVMExSetupMain.PlayScoreReference: aScoreReference.Score not assigned");
            aTempo = cTempoWithoutScore;
        } else {
            aTempo = aScoreReference.GetScore()->Tempo();
        }
    }
    tVoiceListStaff lVoiceList;
    lVoiceList.SetAssignMode(tAssignMode::amConvert);
    aScoreReference.ApplyToVoicelist(lVoiceList);
    lPlayer->SetTempo(aTempo, lVoiceList.TimeSignature().GetTempoBaseBeat());
    PlayVoiceListInternal(*lPlayer, lVoiceList);
}

void PlayScore(const tLibScore& aScore, tMainProfileID aProfile, int aStartBar, int aEndBar)
{
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    const tVoiceListStaff& lVoiceList = aScore.GetVoiceList();
    lPlayer->SetTempo(aScore.Tempo(), lVoiceList.TimeSignature().GetTempoBaseBeat());
    PlayVoiceListInternal(*lPlayer, lVoiceList, aProfile, aStartBar, aEndBar);
}

void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aTempo)
{
    tMidiPlayer* lPlayer = PreparedPlayer();
    if (lPlayer == nullptr)
        return;
    lPlayer->SetTempo(aTempo, aVoiceList.TimeSignature().GetTempoBaseBeat());
    PlayVoiceListInternal(*lPlayer, aVoiceList);
}
