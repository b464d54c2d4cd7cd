#pragma once

#include "music/voices/voice_base.h"

#include <memory>

class tKey;
class tStave;
class tSystem;
class tTimeSignature;

/// A voice on a stave. It engraves itself: positions, bar lines, tuplets, beams, stems and played times follow from
/// the notes and the meter. After changing a note in place, outside an update, call `CalculateStaffProperties`.
///
/// Notes are in time order. With `StaffBlockChords`, the notes up to one marked `LastInBlockChord` (or the voice's
/// last) start together; a single note of such a voice carries the mark itself.
class tVoiceStaff : public tVoiceBase, public std::enable_shared_from_this<tVoiceStaff> {
public:
    explicit tVoiceStaff(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});

    // A voice always has a key and a meter: its own at first, then those that its list shares with it.
    tKey& Key() const { return *fKey; }
    const std::shared_ptr<tKey>& SharedKey() const { return fKey; }
    virtual void SetKey(std::shared_ptr<tKey> aKey);
    tTimeSignature& TimeSignature() const { return *fTimeSignature; }
    const std::shared_ptr<tTimeSignature>& SharedTimeSignature() const { return fTimeSignature; }
    virtual void ShareTimeSignature(std::shared_ptr<tTimeSignature> aTimeSignature);
    /// Gives the voice a copy of its own.
    void SetTimeSignature(const tTimeSignature& aTimeSignature);
    /// The staves that `StaffDestStave` counts in; set by the list.
    void SetSystem(std::weak_ptr<tSystem> aSystem) { fSystem = std::move(aSystem); }
    /// Null outside a list, or when there is no such stave. Do not keep it while staves are added.
    tStave* Stave() const;

    int StaffDestStave() const { return fSettings.StaffDestStave; }
    void SetStaffDestStave(int aStave) { Change(fSettings.StaffDestStave, aStave); }
    /// On a grand staff each note goes to the stave that suits its tone.
    bool AllowStaveShifting() const { return fSettings.AllowStaveShifting; }
    void SetAllowStaveShifting(bool aValue) { Change(fSettings.AllowStaveShifting, aValue); }
    bool StaffBlockChords() const { return fSettings.StaffBlockChords; }
    void SetStaffBlockChords(bool aValue) { Change(fSettings.StaffBlockChords, aValue); }
    tStemDirectionSetting StemDirection() const { return fSettings.StemDirection; }
    void SetStemDirection(tStemDirectionSetting aValue) { Change(fSettings.StemDirection, aValue); }
    bool ShowGrayedRests() const { return fShowGrayedRests; }
    void SetShowGrayedRests(bool aValue) { Change(fShowGrayedRests, aValue); }
    bool ShowPickupRests() const { return fShowPickupRests; }
    void SetShowPickupRests(bool aValue) { Change(fShowPickupRests, aValue); }
    bool Swing8th() const { return fSettings.Swing8th; }
    bool Swing16th() const { return fSettings.Swing16th; }
    void SetSwingOptions(bool aSwing8th, bool aSwing16th);
    /// The quarters per minute at which the notes' `PlayedPositionTime` is calculated; 0 leaves it uncalculated.
    void SetPlayedTempo(int aTempo) { Change(fPlayedTempo, aTempo); }

    bool Visible() const { return fVisible; }
    virtual void SetVisible(bool aValue) { fVisible = aValue; }
    /// The voice takes its room on the sheet, but its notes are not drawn.
    bool HideNotes() const { return fHideNotes; }
    void SetHideNotes(bool aValue) { fHideNotes = aValue; }
    /// The steps between neighbouring notes are named below the stave.
    bool StaffToneSteps() const { return fStaffToneSteps; }
    void SetStaffToneSteps(bool aValue) { fStaffToneSteps = aValue; }
    /// The student may mark notes of this voice.
    bool NoteMarking() const { return fNoteMarking; }
    void SetNoteMarking(bool aValue) { fNoteMarking = aValue; }
    bool NewNotationInputMode() const { return fNewNotationInputMode; }
    void SetNewNotationInputMode(bool aValue) { fNewNotationInputMode = aValue; }
    bool SelectedVoiceEnabled() const { return fSelectedVoiceEnabled; }
    void SetSelectedVoiceEnabled(bool aValue) { fSelectedVoiceEnabled = aValue; }
    bool SoloEnabled() const { return fSoloEnabled; }
    void SetSoloEnabled(bool aValue) { fSoloEnabled = aValue; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }

    /// Tells the voices apart for the player: no two voices get the same, and none gets -1, which stands for the
    /// beats, clicks and lead-in notes.
    int VoiceId() const { return fVoiceId; }
    bool Mute() const { return fMute; }
    virtual void SetMute(bool aValue) { fMute = aValue; }
    tVoiceMidiProfile MidiProfile() const { return fMidiProfile; }
    void SetMidiProfile(tVoiceMidiProfile aProfile) { fMidiProfile = aProfile; }
    int MidiAttackOffset() const { return fMidiAttackOffset; }
    void SetMidiAttackOffset(int aOffset) { fMidiAttackOffset = aOffset; }
    /// What is played on the way back, when that differs from the way there. `Clear` drops it.
    const tVoicePtr& BackwardVoice() const { return fBackwardVoice; }
    void SetBackwardVoice(tVoicePtr aVoice) { fBackwardVoice = std::move(aVoice); }

    /// Relates an answer voice and its question voice, both ways. Both must be held by a `shared_ptr`.
    void SetRelatedVoices(const tVoicePtr& aOther);
    /// Makes aResult this voice's result voice.
    void SetRelatedResultVoices(const tVoicePtr& aResult) { fRelatedResultVoice = aResult; }
    tVoicePtr RelatedVoice() const { return fRelatedVoice.lock(); }
    tVoicePtr RelatedQuestionVoice() const { return RelatedVoiceOfRole(tVoiceRole::vrQuestion); }
    tVoicePtr RelatedAnswerVoice() const { return RelatedVoiceOfRole(tVoiceRole::vrAnswer); }
    tVoicePtr RelatedResultVoice() const { return fRelatedResultVoice.lock(); }

    virtual bool IsLeadSheetChordVoice() const { return false; }
    virtual bool HasRhythm() const;
    /// False for a voice of percussive notes, and for an empty one on a percussion stave.
    bool HasPitch() const;
    /// Whether some notes start together.
    bool IsPolyphonic() const;
    bool IsPolyphonicConverted() const { return fIsPolyphonicConverted; }
    /// The names of the tones in the current naming, as one text.
    virtual QString GetToneNameList() const;

    /// False during an update too.
    bool AutoCalculateEnabled() const { return fAutoCalculateEnabled && !IsUpdating(); }
    void SetAutoCalculateEnabled(bool aValue) { Change(fAutoCalculateEnabled, aValue); }
    /// Engraves the voice anew, in time linear in its notes.
    virtual void CalculateStaffProperties();
    /// Puts each note on its stave and sets the stems for that stave's clef.
    virtual void CalculateNotesStave(const tSystem& aSystem);

    // Positions are right during an update too. They are in ticks from the start of the voice; an index outside is
    // reported and gives -1.
    int BarCount() const;
    /// Where the last note ends.
    int Length() const;
    tNotePosition GetNotePosition(int aIndex) const;
    int GetNoteBarNum(int aIndex) const { return GetNotePosition(aIndex).BarNum; }
    int GetNoteBarNum(const tNote& aNote) const;
    int GetNoteAbsolutePosition(int aIndex) const;
    int GetNoteAbsolutePosition(const tNote& aNote) const;
    int GetNoteEndAbsolutePosition(int aIndex) const;
    int GetNoteEndAbsolutePosition(const tNote& aNote) const;
    /// With swing.
    int GetNoteAbsolutePlayedPosition(int aIndex) const;
    int GetNoteAbsolutePlayedPosition(const tNote& aNote) const;
    bool GetNoteIsTied(int aIndex) const { return HasIndex(aIndex) && (*this)[aIndex]->IsTied(); }
    /// Whether the tuplet that starts at the index has only grayed notes.
    bool IsTupletGrayed(int aIndex) const;

    // These searches answer -1, or null, when there is no such note.
    int FirstNoteIndexInBar(int aBar) const;
    int LastNoteIndexInBar(int aBar) const;
    tNotePtr FirstNoteInBar(int aBar) const { return NoteAt(FirstNoteIndexInBar(aBar)); }
    int LastNoteIndexAtPosition(const tNotePosition& aPosition) const;
    int LastNoteIndexBeforePosition(const tNotePosition& aPosition) const;
    int FirstNoteIndexAfterPosition(const tNotePosition& aPosition) const;
    /// The first of the notes that sound at that tick or, if asked, that start there.
    int GetNoteIndexAtAbsolutePosition(int aTicks, bool aOnlyIfStartAtPosition) const;

    /// Whether the staff shows the selected note.
    bool SelectedItemEnabled() const { return fSelectedItemEnabled; }
    void SetSelectedItemEnabled(bool aValue) { fSelectedItemEnabled = aValue; }
    int SelectedItemIndex() const { return fSelectedItemIndex; }
    virtual void SetSelectedItemIndex(int aIndex) { fSelectedItemIndex = aIndex; }
    /// Null when the index is not on a note.
    virtual tNotePtr SelectedItem() const { return NoteAt(fSelectedItemIndex); }
    bool SelectedItemValid() const { return SelectedItem() != nullptr; }
    /// Moves the selection, no further than the ends, and answers whether it moved.
    virtual bool ShiftSelectedItem(int aOffset);
    /// Moves `opSelected` from one note, with its block chord, to another (-1 for none); true if a note changed.
    bool UpdateSelectedItemsOptions(int aNewIndex, int aOldIndex);

    void Clear() override;
    /// Takes copies of the notes, and the stave, stem, block-chord and swing settings.
    virtual void Assign(const tVoiceStaff& aSource);
    /// Takes copies of the notes from aStart up to those that start at aEnd, in whole bars counted from aStart's.
    /// Pickup rests lead up to aStart and rests fill the last bar; ties across a cut are dropped, and a tuplet is
    /// never cut. A position that is not assigned stands for that end of the source.
    void AssignRange(const tVoiceStaff& aSource, const tNotePosition& aStart, const tNotePosition& aEnd,
                     tAssignMode aMode = tAssignMode::amConvert);
    /// The first and the last note inside the range of an `AssignRange` in the mode `amGrayed`; else -1.
    int NoteIndexStart() const { return fNoteIndexStart; }
    int NoteIndexEnd() const { return fNoteIndexEnd; }
    bool IsSubBarEnabled() const { return HasIndex(fNoteIndexStart) && HasIndex(fNoteIndexEnd); }
    /// Appends rests until the voice fills that many bars.
    void FillWithRests(int aBarCount);
    /// Becomes a wrong answer and, after a double bar, the right one. A label that is not empty goes below the
    /// first note of its half.
    void CombineVoices(const tVoiceStaff& aVoiceSrcA, const tVoiceStaff& aVoiceSrcB, const QString& aVoiceLabelA = {},
                       const QString& aVoiceLabelB = {});

    /// Moves every tone and slash root, and spells them by the interval that suits the voice's key best; so set the
    /// new key first.
    void Transpose(int aSemitones);
    /// Moves the voice by octaves until its lowest tone lies in the octave from aLowestTone up.
    void TransposeToOctave(int aLowestTone);
    /// Keeps the top note of every block chord.
    void ConvertToMonophonic();
    /// Makes it a clapped rhythm: single percussive notes with stems up, on a percussion line.
    void ConvertToPercussive();

protected:
    void Changed() override;
    /// Brings the notes' positions and places in their tuplets up to date, also during an update.
    void EnsurePositions() const;

private:
    /// What `Assign` takes over besides the notes.
    struct tSettings {
        int StaffDestStave = 0;
        tStemDirectionSetting StemDirection = tStemDirectionSetting::sdAutoFromPitch;
        bool AllowStaveShifting = true;
        bool StaffBlockChords = false;
        bool Swing8th = false;
        bool Swing16th = false;
    };

    template <class T>
    void Change(T& aField, T aValue)
    {
        if (std::exchange(aField, aValue) != aValue)
            Changed();
    }
    tVoicePtr RelatedVoiceOfRole(tVoiceRole aRole) const;
    bool CheckIndex(int aIndex, const char* aCaller) const;
    void ForgetOrigin();
    int CountStartingBefore(int aTicks) const;
    void CalculateRestOptions();
    void PlaceOnStaves(const tSystem* aSystem);

    std::shared_ptr<tKey> fKey;
    std::shared_ptr<tTimeSignature> fTimeSignature;
    std::weak_ptr<tSystem> fSystem;
    std::weak_ptr<tVoiceStaff> fRelatedVoice;
    std::weak_ptr<tVoiceStaff> fRelatedResultVoice;
    tVoicePtr fBackwardVoice;
    QString fTitle;
    tSettings fSettings;
    /// The bar length for which the notes' positions hold; 0 while they are out of date.
    mutable int fPositionsBarLength = 0;
    int fVoiceId;
    int fPlayedTempo = 0;
    int fMidiAttackOffset = 0;
    int fSelectedItemIndex = -1;
    int fNoteIndexStart = -1;
    int fNoteIndexEnd = -1;
    tVoiceMidiProfile fMidiProfile = tVoiceMidiProfile::vmpNotSet;
    bool fAutoCalculateEnabled = true;
    bool fShowGrayedRests = true;
    bool fShowPickupRests = false;
    bool fVisible = true;
    bool fHideNotes = false;
    bool fStaffToneSteps = false;
    bool fNoteMarking = false;
    bool fNewNotationInputMode = false;
    bool fSelectedVoiceEnabled = true;
    bool fSelectedItemEnabled = false;
    bool fSoloEnabled = false;
    bool fMute = false;
    bool fIsPolyphonicConverted = false;
};

/// A voice that belongs to no list.
class tVoiceStandAlone : public tVoiceStaff {
public:
    tVoiceStandAlone() : tVoiceStaff(tVoiceRole::vrStandalone) {}
};
