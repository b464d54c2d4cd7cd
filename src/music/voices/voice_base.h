#pragma once

#include "foundation/diagnostics.h"
#include "music/file_vocabulary.h"
#include "music/voices/note.h"

#include <QString>

#include <cstdint>

class tChordDefinitionBase;

/// An ordered list of notes with a role. It knows nothing of keys, bars or staves; `tVoiceStaff` does.
class tVoiceBase {
public:
    explicit tVoiceBase(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});
    tVoiceBase(const tVoiceBase&) = delete;
    tVoiceBase& operator=(const tVoiceBase&) = delete;
    virtual ~tVoiceBase() = default;

    tVoiceRole VoiceRole() const { return fVoiceRole; }
    bool IsAnswerVoice() const { return fVoiceRole == tVoiceRole::vrAnswer; }
    const QString& VoiceName() const { return fVoiceName; }
    void SetVoiceName(const QString& aName) { fVoiceName = aName; }
    /// The mark of the whole voice; `Clear` takes it off.
    tQuestionRelation QuestionRelation() const { return fQuestionRelation; }
    void SetQuestionRelation(tQuestionRelation aRelation) { fQuestionRelation = aRelation; }
    /// The piano, the guitar and the solfege keys show this voice's notes.
    bool IncludeInLimited() const { return fIncludeInLimited; }
    void SetIncludeInLimited(bool aValue) { fIncludeInLimited = aValue; }
    /// Switch this off for a voice that only lists the notes of other voices: it then never changes a note.
    bool OwnsNotes() const { return fOwnsNotes; }
    void SetOwnsNotes(bool aValue) { fOwnsNotes = aValue; }
    /// A sorted voice puts each new note in its place by tone, after those of the same tone.
    bool Sorted() const { return fSorted; }
    void SetSorted(bool aValue);
    /// A sorted voice that runs from the highest tone down.
    bool SortDescending() const { return fSortDescending; }
    void SetSortDescending(bool aValue);

    const tNoteList& Notes() const { return fNotes; }
    int Count() const { return static_cast<int>(fNotes.size()); }
    bool IsEmpty() const { return fNotes.empty(); }
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    /// Throws for an index outside.
    const tNotePtr& operator[](int aIndex) const { return fNotes.at(static_cast<std::size_t>(aIndex)); }
    /// Null for an index outside.
    tNotePtr NoteAt(int aIndex) const { return HasIndex(aIndex) ? (*this)[aIndex] : nullptr; }
    tNotePtr First() const { return NoteAt(0); }
    tNotePtr Last() const { return NoteAt(Count() - 1); }
    auto begin() const { return fNotes.begin(); }
    auto end() const { return fNotes.end(); }
    /// -1 when the note is not in the voice.
    int IndexOf(const tNote* aNote) const;
    int IndexOf(const tNotePtr& aNote) const { return IndexOf(aNote.get()); }

    /// Updates nest, and the voice is recalculated when the last one ends. Outside an update every change of the
    /// list recalculates it, so fill a long voice inside one. `tUpdateScope` pairs the two calls.
    void BeginUpdate() { ++fUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }

    /// Appends the note, or sorts it in, and answers its index.
    int AddNote(tNotePtr aNote);
    /// Adds a whole note with the tone, spelling, alteration and chord quality given.
    tNotePtr AddBasicNote(const tBasicNote& aNote);
    /// Adds copies of the voice's notes, with their ties.
    void AddVoice(const tVoiceBase& aVoice);
    /// Inserts at exactly that index, also in a sorted voice. A note that was taken out earlier gets back the ties
    /// to those of its former partners that it meets again.
    void InsertNote(int aIndex, tNotePtr aNote);
    /// The note still remembers its tie partners afterwards, but they no longer know of it.
    void DeleteNote(int aIndex);
    /// Takes the note out and answers it; null when it is not in the voice.
    tNotePtr ExtractNote(const tNotePtr& aNote);
    virtual void RemoveNote(const tNotePtr& aNote) { ExtractNote(aNote); }
    virtual void Clear();

    /// Writes each note's `TiedNoteIndex`, so that ties survive being stored or copied note by note.
    void TiedNotePointersToIndexes();
    /// Ties each note to the earlier one that its `TiedNoteIndex` names, and unties the others.
    void TiedNoteIndexesToPointers();
    /// Adds one to every `TiedNoteIndex` of aFromIndex or more, for a note that is to be inserted there.
    void IncrementTiedNoteIndexes(int aFromIndex);

    /// Whether anything but rests is in the voice.
    bool ContainsNotes() const { return GetFirstNonRestIndex() >= 0; }
    /// -1 when there are only rests.
    int GetFirstNonRestIndex() const;
    /// The number of notes that were not given as help.
    int GetNonPreSelectedCount() const;
    /// Unset when no note has a pitch.
    tPitchRangeFileV6 GetHighestAndLowestTone() const;
    /// `nvWhole` for an empty voice.
    tNoteValue GetShortestNoteValue() const;
    /// Covers tones, lengths, rests and ties; 0 for an empty voice.
    std::uint32_t GetHash() const;
    /// How many of the steps from note to note equal the definition's at the same place, read backwards if asked.
    int GetIdenticalIntervals(const tChordDefinitionBase& aDefinition, bool aReverseOrder) const;

    struct tChordMatches {
        int PitchCount = 0;  ///< roots that agree, in any octave
        int QualityCount = 0;
    };
    /// Compares the chord symbols place by place.
    tChordMatches GetIdenticalChordQuality(const tVoiceBase& aOther) const;

protected:
    /// Where `AddNote` would put the note.
    int SortedIndexOf(const tNote& aNote) const;
    /// Replaces all notes and leaves their ties as they are.
    void SetNotes(tNoteList aNotes);
    /// Called after every change of the list and when the last update ends.
    virtual void Changed() {}

private:
    bool SortsBefore(const tNote& aLeft, const tNote& aRight) const;
    void Sort();
    void JoinTies(int aIndex);

    tNoteList fNotes;
    QString fVoiceName;
    tVoiceRole fVoiceRole;
    tQuestionRelation fQuestionRelation = tQuestionRelation::qrNotSelected;
    int fUpdateCount = 0;
    bool fIncludeInLimited = true;
    bool fOwnsNotes = true;
    bool fSorted = false;
    bool fSortDescending = false;
};

/// Keeps a voice or a voice list in an update while it lives: `const tUpdateScope lUpdate(*lVoice);`
template <class T>
class [[nodiscard]] tUpdateScope {
public:
    explicit tUpdateScope(T& aTarget) : fTarget(aTarget) { fTarget.BeginUpdate(); }
    tUpdateScope(const tUpdateScope&) = delete;
    tUpdateScope& operator=(const tUpdateScope&) = delete;
    ~tUpdateScope()
    {
        Guarded("tUpdateScope.EndUpdate", [this] { fTarget.EndUpdate(); });
    }

private:
    T& fTarget;
};
