#pragma once

#include "music/lists/play_type.h"
#include "music/lists/voice_list_base.h"
#include "music/sheet/sheet_params.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"

#include <set>

enum class tSpecificVoiceProperty { svpSubBarEnabled, svpVisible };

/// The voices of one piece on screen, with the key, the meter and the sheet that they share.
class tVoiceListStaff : public tVoiceListBase {
public:
    tKey& Key() const { return *fKey; }
    const std::shared_ptr<tKey>& SharedKey() const { return fKey; }
    /// After changing the meter of voices that hold notes, outside an update, call `UpdateTimeSignatureSettings`.
    tTimeSignature& TimeSignature() const { return *fTimeSignature; }
    const std::shared_ptr<tTimeSignature>& SharedTimeSignature() const { return fTimeSignature; }
    tSheetParams& SheetParams() const { return *fSheetParams; }
    tSystem& Staves() const { return fSheetParams->Staves(); }

    /// Becomes a copy of the source's music: key, meter, swing, staves, spacing and voices.
    void AssignVoicelist(const tVoiceListStaff& aSource);
    /// Engraves the voices for the present meter. The sheet shows time signature and bar lines only with a rhythm.
    void UpdateTimeSignatureSettings();
    /// Moves the key's scale root to its octave nearest to the voice's first tone.
    void SetKeyScaleRootMidiTone(const tVoiceStaff& aVoice);
    /// Makes the question voices clapped rhythms, on percussion lines.
    void ConvertToPercussive();

    // Playing

    /// Change its `PlayChoice` through `SetPlayChoice`, so that the base beat follows.
    tPlayType& PlayType() { return fPlayType; }
    const tPlayType& PlayType() const { return fPlayType; }
    void SetPlayChoice(tPlayMethodFileV6 aPlayChoice);
    /// The note that the tempo counts without a meter, when tones sound together and when they are played one by one.
    void SetPlayChoiceBaseBeat(tNoteValue aHarmonic, tNoteValue aMelodic);
    bool Swing8th() const { return fSwing8th; }
    bool Swing16th() const { return fSwing16th; }
    void SetSwingOptions(bool aSwing8th, bool aSwing16th);
    /// Plays the accompanying voices and the chords of a lead sheet softer, or as loud as the question.
    void UpdateMidiAttackOffset(bool aReduceAccompaniment);
    /// -1 for none.
    int BarPlaying() const { return fBarPlaying; }
    void SetBarPlaying(int aBar) { fBarPlaying = aBar; }
    bool IsPlayingCountIn() const { return fIsPlayingCountIn; }
    void ShowCountIn(bool aShow) { fIsPlayingCountIn = aShow; }
    /// Forgets the claps or the pitches of a real-time answer.
    virtual void ClearUserAnswerList() {}

    // Staves

    /// Gathers each stave's `Contents` from the voices on it.
    void UpdateStavesContentsInfo(bool aIncludeInvisible);
    /// Gives each pitched stave outside a grand staff the clef that suits its `Contents`. A vocal clef other than
    /// `ctNoClef` goes to aLockStave instead, or with -1 to all of them.
    void AutoSetClefOfStaves(tClefType aVocalRangeClef, int aLockStave);
    /// Replaces the staves by those of aSource that are in use, and moves the voices, which still count in aSource,
    /// along. Half a grand staff becomes a stave of its own; a voice whose stave is left out goes to the first.
    void CreateStavesInUse(const tSystem& aSource, const std::set<int>& aStavesInUse);
    void SetAllAllowStaveShifting(bool aAllow);
    /// The first visible voice on the stave, or else on the other half of its grand staff. Unless aAnyRole, only a
    /// question, answer or result voice, or one without a role on a sheet that shows no stave markings.
    tVoicePtr GetVoiceAtStave(int aStave, tVoiceClassInclude aInclude, bool aAnyRole) const;
    /// The indexes of the visible voices with the property on the stave or its grand staff; -1 stands for all staves.
    std::vector<int> GetSpecificVoices(tSpecificVoiceProperty aProperty, int aStave) const;

    bool ShowPickupRests() const { return fShowPickupRests; }
    void SetShowPickupRests(bool aValue);
    bool ShowGrayedRests() const { return fShowGrayedRests; }
    void SetShowGrayedRests(bool aValue);

    // What the instruments show

    /// The tones that questions may use, and the part of them that the present one does.
    tToneRange ToneRangeLimits() const { return fToneRangeLimits; }
    void SetToneRangeLimits(tToneRange aRange) { fToneRangeLimits = aRange; }
    tToneRange ToneRangeSub() const { return fToneRangeSub; }
    void SetToneRangeSub(tToneRange aRange) { fToneRangeSub = aRange; }
    /// The notes at the cursor, for instruments that show one moment only; null when they show whole voices.
    const tVoicePtr& LimitedVoice() const { return fLimitedVoice; }
    void SetLimitedVoice(tVoicePtr aVoice) { fLimitedVoice = std::move(aVoice); }

    /// The voices are made anew for every question.
    bool NewVoiceListMode() const { return fNewVoiceListMode; }
    void SetNewVoiceListMode(bool aValue) { fNewVoiceListMode = aValue; }
    bool CanHaveMultiVoiceEvaluation() const { return fCanHaveMultiVoiceEvaluation; }
    void SetCanHaveMultiVoiceEvaluation(bool aValue) { fCanHaveMultiVoiceEvaluation = aValue; }
    /// How a part of a score is put into this list.
    tAssignMode AssignMode() const { return fAssignMode; }
    void SetAssignMode(tAssignMode aMode) { fAssignMode = aMode; }
    /// The staff shows the markers with which that part is trimmed inside its bars.
    bool HasSubBarPositions() const { return fHasSubBarPositions; }
    void SetHasSubBarPositions(bool aValue) { fHasSubBarPositions = aValue; }

    void Clear() override;

protected:
    void VoiceAdded(tVoiceStaff& aVoice) override;
    /// Forgets everything that refers to the notes of the voices.
    void ClearNoteReferences();

private:
    struct tBaseBeats {
        tNoteValue Harmonic;
        tNoteValue Melodic;
    };

    void ShareSettingsWithVoices();
    void ShareSettings(tVoiceStaff& aVoice) const;

    std::shared_ptr<tKey> fKey = std::make_shared<tKey>();
    std::shared_ptr<tTimeSignature> fTimeSignature = std::make_shared<tTimeSignature>();
    std::shared_ptr<tSheetParams> fSheetParams = std::make_shared<tSheetParams>();
    tVoicePtr fLimitedVoice;
    tPlayType fPlayType;
    std::optional<tBaseBeats> fBaseBeats;
    tToneRange fToneRangeLimits;
    tToneRange fToneRangeSub;
    tAssignMode fAssignMode = tAssignMode::amConvert;
    int fBarPlaying = -1;
    bool fIsPlayingCountIn = false;
    bool fSwing8th = false;
    bool fSwing16th = false;
    bool fShowPickupRests = false;
    bool fShowGrayedRests = true;
    bool fNewVoiceListMode = false;
    bool fCanHaveMultiVoiceEvaluation = false;
    bool fHasSubBarPositions = false;
};
