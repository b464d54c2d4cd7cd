#pragma once

#include "foundation/geometry.h"
#include "music/music_defs.h"
#include "music/theory/accidental.h"
#include "music/theory/basic_note.h"
#include "music/theory/note_position.h"
#include "music/voices/label.h"
#include "music/voices/voice_defs.h"

#include <optional>
#include <vector>

/// Where a note is drawn, in pixels. Its voice chooses the stave; the staff writes the rest.
struct tNoteLayout {
    int DestStave = 0;
    int XPos = 0;
    int YPos = 0;  ///< the centre of the head
    int Width = 0;
    tRect NoteRect;  ///< head and stem
    tRect ClickRect;
    tPoint StemOriginOffset;
    float AccidentalOffset = 0;  ///< the accidental's column, counted from the head; -1 when none is drawn
    bool IsOnStaveLine = false;

    tPoint StemOrigin() const { return tPoint{XPos, YPos} + StemOriginOffset; }
    /// Moves the note and its rectangles to the right.
    void OffsetNote(int aDx);
    void NoteRectOffset(int aDx, int aDy) { NoteRect = NoteRect.Translated(aDx, aDy); }
};

/// A note, a rest or a chord symbol. Hold it in a `tNotePtr`: ties need that. A copy has everything but the ties.
class tNote : public std::enable_shared_from_this<tNote> {
public:
    static constexpr int cTimingNotSet = 32767;
    static constexpr int cNotTied = -2;

    /// A whole note without a tone.
    tNote() = default;
    /// `cPercussiveTone` makes it percussive.
    explicit tNote(int aTone, tAccidentalCode aAccidental = tAccidentalCode::acNone, int aOnString = -1,
                   tNoteEvaluation aEvaluation = tNoteEvaluation::neNotEvaluated);

    static tNotePtr MakeRest(tNoteValue aValue, tNoteType aType = tNoteType::ntNormal);
    /// A grayed rest: a place in an answer that is not written yet.
    static tNotePtr MakeSlot(tNoteValue aValue, tNoteType aType = tNoteType::ntNormal);
    tNotePtr Copy() const { return std::make_shared<tNote>(*this); }

    /// The sounding MIDI tone; `cNoTone` for a rest and `cPercussiveTone` for a percussive note, which both keep
    /// their pitch for when they become a pitched note again.
    int Tone() const { return fRest ? cNoTone : fPercussive ? cPercussiveTone : fTone; }
    /// Leaves the accidental as it is, so the two can be set in either order.
    void SetTone(int aTone);
    void SetTone(int aTone, tAccidentalCode aAccidental);
    bool HasPitch() const { return Tone() >= 0; }
    /// The white key on which the note is written; middle C for a note without pitch.
    int NotationMidiTone() const;
    /// None for a note without pitch. While the accidental set cannot spell the tone, the plainest one that can.
    tAccidentalCode AbsoluteAccidental() const;
    void SetAbsoluteAccidental(tAccidentalCode aAccidental);
    /// The sign that is drawn: none, an accidental or an explicit natural.
    tAccidental DrawnAccidental() const { return HasPitch() ? fDrawnAccidental : tAccidental(tAccidentalUse::auDrawn); }
    /// Decides what is drawn, given the accidental in force on the note's line or space and whether the previous
    /// note of its chord is written there too. A tied note repeats no sign, and so puts none in force either.
    void CalculateDrawnAccidental(tAccidentalCode aInForce, bool aSameToneAsPrevious);
    void SetDrawnAccidental(tAccidentalCode aAccidental);

    tBasicNote AsBasicNote() const;
    /// Takes tone, spelling, alteration and chord quality.
    void SetAsBasicNote(const tBasicNote& aNote);
    /// Takes tone, spelling, step and scale degree.
    void SetSimplePitchNote(const tSimplePitchNote& aNote);
    /// The step from the root of the definition that the note came from.
    int DefinedStep() const { return fDefinedStep; }
    void SetDefinedStep(int aStep) { fDefinedStep = aStep; }
    /// 0 to 6 from the key's tonic; -1 while unknown.
    int ScaleDegree() const { return fScaleDegree; }
    void SetScaleDegree(int aDegree) { fScaleDegree = aDegree; }
    int Alteration() const { return fAlteration; }
    /// The guitar string; -1 for none.
    int OnString() const { return fOnString; }
    void SetOnString(int aString) { fOnString = aString; }
    bool IsARest() const { return fRest; }
    void SetIsARest(bool aValue) { fRest = aValue; }
    bool IsPercussive() const { return fPercussive; }
    void SetIsPercussive(bool aValue) { fPercussive = aValue; }
    int Accentuation() const { return fAccentuation; }
    void SetAccentuation(int aValue) { fAccentuation = aValue; }

    tChordQuality ChordQuality() const { return fPercussive ? tChordQuality::cqNone : fChordQuality; }
    void SetChordQuality(tChordQuality aQuality) { fChordQuality = aQuality; }
    /// A slash chord has a root of its own; the note's tone is then its bass.
    bool IsSlashChord() const { return fChordRootTone >= 0; }
    int ChordRootTone() const { return IsSlashChord() ? fChordRootTone : Tone(); }
    tAccidentalCode ChordRootAccidental() const { return IsSlashChord() ? fChordRootAccidental : AbsoluteAccidental(); }
    /// `cNoTone` makes it a plain chord again.
    void SetChordRoot(int aTone, tAccidentalCode aAccidental);

    tNoteValue NoteValue() const { return fNoteValue; }
    void SetNoteValue(tNoteValue aValue) { fNoteValue = aValue; }
    tNoteType NoteType() const { return fNoteType; }
    void SetNoteType(tNoteType aType) { fNoteType = aType; }
    void SetRhythmProperties(tNoteValue aValue, tNoteType aType, bool aRest);
    /// In ticks, as written.
    int Length() const { return NoteTicks(fNoteValue, fNoteType); }
    /// The number of notes in its tuplet; 0 for a plain or dotted note.
    int TupletLength() const { return NotesInTuplet(fNoteType); }
    bool IsTuplet() const { return TupletLength() > 0; }
    /// Milliseconds of the written length at that many quarters per minute.
    double GetDurationAtTempo(double aTempo) const { return TicksToMilliseconds(Length(), aTempo); }
    bool LastInBlockChord() const { return fLastInBlockChord; }
    void SetLastInBlockChord(bool aValue) { fLastInBlockChord = aValue; }
    /// In a meter the voice sets the plain bar lines itself; without one, they are the caller's.
    tLastIn LastIn() const { return fLastIn; }
    void SetLastIn(tLastIn aValue) { fLastIn = aValue; }

    /// Tied to an earlier note.
    bool IsTied() const { return !fTies.Prev.expired(); }
    tNotePtr TiedNotePrev() const { return fTies.Prev.lock(); }
    tNotePtr TiedNoteNext() const { return fTies.Next.lock(); }
    /// These tie both notes, or untie them for null.
    void SetTiedNotePrev(const tNotePtr& aNote);
    void SetTiedNoteNext(const tNotePtr& aNote);
    /// Removes the tie to the earlier note only.
    void ClearTied();
    void ClearAllTies();
    /// Makes the partners forget this note, which goes on remembering them: for a note that leaves its voice.
    void SuspendTies();
    /// The earlier partner's index while ties are carried by index; negative for none.
    int TiedNoteIndex() const { return fTiedNoteIndex; }
    void SetTiedNoteIndex(int aIndex) { fTiedNoteIndex = aIndex; }

    // Written by the voice's recalculation.
    const tNotePosition& Position() const { return fPosition; }
    void SetPosition(const tNotePosition& aPosition) { fPosition = aPosition; }
    bool WithinBars(const std::vector<int>& aBars) const;
    /// From 1; 0 outside a tuplet.
    int PosInTuplet() const { return fPosInTuplet; }
    void SetPosInTuplet(int aPosition) { fPosInTuplet = aPosition; }
    /// 0 when the note has no beam.
    int BeamGroup() const { return fBeamGroup; }
    void SetBeamGroup(int aGroup) { fBeamGroup = aGroup; }
    tTTFStemStyle StemDirection() const { return fStemDirection; }
    void SetStemDirection(tTTFStemStyle aDirection) { fStemDirection = aDirection; }
    /// The ticks by which swing delays the note's start and its end.
    void SetSwingDelays(int aStart, int aEnd);
    int SwingDelay() const { return fSwingStartDelay; }
    int PlayedLength() const { return Length() + fSwingEndDelay - fSwingStartDelay; }
    /// For a note outside any voice, which may sound longer than one value can write.
    void SetPlayedLength(int aTicks) { fSwingEndDelay = fSwingStartDelay + aTicks - Length(); }
    /// Milliseconds from the start of the voice, with swing; negative while not calculated.
    int PlayedPositionTime() const { return fPlayedPositionTime; }
    void SetPlayedPositionTime(int aTime) { fPlayedPositionTime = aTime; }

    tNoteLayout& Layout() { return fLayout; }
    const tNoteLayout& Layout() const { return fLayout; }
    int VoiceIndex() const { return fVoiceIndex; }
    void SetVoiceIndex(int aIndex) { fVoiceIndex = aIndex; }

    bool Option(tNoteOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tNoteOption aOption, bool aValue) { fOptions.Set(aOption, aValue); }
    bool IsGrayed() const { return Option(tNoteOption::opGrayed); }
    bool IsGrayedRest() const { return fRest && IsGrayed(); }
    /// Given as help: it cannot be edited.
    bool Permanent() const { return fPermanent || fQuestionRelation == tQuestionRelation::qrPreselected; }
    tQuestionRelation QuestionRelation() const { return fQuestionRelation; }
    void SetQuestionRelation(tQuestionRelation aRelation) { fQuestionRelation = aRelation; }
    /// Makes it `qrPreselected`, and keeps it permanent whatever an evaluation marks it with later.
    void MakePermanent();
    tNoteEvaluation Evaluation() const { return fEvaluation; }
    void SetEvaluation(tNoteEvaluation aEvaluation) { fEvaluation = aEvaluation; }
    tNoteEvaluation EvaluationOfLength() const { return fEvaluationOfLength; }
    void SetEvaluationOfLength(tNoteEvaluation aEvaluation) { fEvaluationOfLength = aEvaluation; }
    /// By how many milliseconds the note's clap missed it.
    int Timing() const { return fTiming; }
    void SetTiming(int aTiming) { fTiming = aTiming; }
    /// Marked by the student as changed.
    bool Marked() const { return fMarked; }
    void SetMarked(bool aValue) { fMarked = aValue; }

    /// Null when the note has none.
    tLabelNote* NoteLabel() { return fNoteLabel ? &*fNoteLabel : nullptr; }
    const tLabelNote* NoteLabel() const { return fNoteLabel ? &*fNoteLabel : nullptr; }
    tLabelNote& SetNoteLabel(const QString& aCaption, tLabelStyle aStyle, bool aBelowNote, tLabelAlignment aAlignment);
    void ClearNoteLabel() { fNoteLabel.reset(); }

private:
    /// Ties belong to a note's place in its voice, so they are not copied: a copy starts untied, and a note
    /// assigned to keeps its own.
    struct tTies {
        std::weak_ptr<tNote> Prev;
        std::weak_ptr<tNote> Next;

        tTies() = default;
        tTies(const tTies&) {}
        // Assigns nothing, so assigning to itself is harmless too.
        tTies& operator=(const tTies&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    };

    void ClearTieToNext();

    int fTone = cNoTone;
    int fChordRootTone = cNoTone;
    tAccidentalCode fAccidental = tAccidentalCode::acNone;
    tAccidental fDrawnAccidental{tAccidentalUse::auDrawn};
    tAccidentalCode fChordRootAccidental = tAccidentalCode::acNone;
    tChordQuality fChordQuality = tChordQuality::cqNone;
    tNoteValue fNoteValue = tNoteValue::nvWhole;
    tNoteType fNoteType = tNoteType::ntNormal;
    tLastIn fLastIn = tLastIn::liNone;
    tTTFStemStyle fStemDirection = tTTFStemStyle::ssStemUp;
    tQuestionRelation fQuestionRelation = tQuestionRelation::qrNotSelected;
    tNoteEvaluation fEvaluation = tNoteEvaluation::neNotEvaluated;
    tNoteEvaluation fEvaluationOfLength = tNoteEvaluation::neNotEvaluated;
    bool fRest = false;
    bool fPercussive = false;
    bool fLastInBlockChord = false;
    bool fPermanent = false;
    bool fMarked = false;
    tEnumSet<tNoteOption> fOptions{tNoteOption::opVisible};
    tNotePosition fPosition;
    int fPosInTuplet = 0;
    int fBeamGroup = 0;
    int fSwingStartDelay = 0;
    int fSwingEndDelay = 0;
    int fPlayedPositionTime = -1;
    int fDefinedStep = 0;
    int fScaleDegree = -1;
    int fAlteration = 0;
    int fOnString = -1;
    int fAccentuation = 0;
    int fTiming = cTimingNotSet;
    int fVoiceIndex = -1;
    int fTiedNoteIndex = cNotTied;
    tTies fTies;
    tNoteLayout fLayout;
    std::optional<tLabelNote> fNoteLabel;
};

class tNoteList : public std::vector<tNotePtr> {
public:
    using vector::vector;

    int CountVisibleNotes() const;
    /// Copies of the notes, tied to each other as the originals are.
    tNoteList DeepCopy() const;
};
