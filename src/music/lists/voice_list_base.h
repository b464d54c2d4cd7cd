#pragma once

#include "music/voices/voice_staff.h"

#include <vector>

class tVoiceEdit;
class tVoiceChordLeadSheet;

using tVoiceEditPtr = std::shared_ptr<tVoiceEdit>;
using tVoices = std::vector<tVoicePtr>;

/// Which chord-symbol voices a search admits beside the plain ones.
enum class tVoiceClassInclude { vciNone, vciChordProg, vciChordQuality };

/// The ordered voices of one piece, one of which may be selected. It knows nothing of keys or sheets;
/// `tVoiceListStaff` does.
class tVoiceListBase {
public:
    tVoiceListBase() = default;
    tVoiceListBase(const tVoiceListBase&) = delete;
    tVoiceListBase& operator=(const tVoiceListBase&) = delete;
    virtual ~tVoiceListBase() = default;

    const tVoices& Voices() const { return fVoices; }
    int Count() const { return static_cast<int>(fVoices.size()); }
    bool IsEmpty() const { return fVoices.empty(); }
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    /// Throws for an index outside.
    const tVoicePtr& operator[](int aIndex) const { return fVoices.at(static_cast<std::size_t>(aIndex)); }
    auto begin() const { return fVoices.begin(); }
    auto end() const { return fVoices.end(); }
    /// -1 when the voice is not in the list.
    int IndexOf(const tVoiceStaff* aVoice) const;
    int IndexOf(const tVoicePtr& aVoice) const { return IndexOf(aVoice.get()); }

    /// Appends the voice, unless it is there already, and answers its index. A chord-symbol voice brings its harmony
    /// voice along.
    int Add(const tVoicePtr& aVoice);
    /// As `Add`, but at aIndex, which is brought into the list's range.
    int Insert(int aIndex, const tVoicePtr& aVoice);
    /// A chord-symbol voice takes its harmony voice along.
    /// Takes its own reference: a caller may hand over an element of the list itself.
    void Remove(tVoicePtr aVoice);
    /// Removes every voice, and with them the selection. The settings of the list stay.
    virtual void Clear();

    /// Keeps every voice in an update, also those that are added meanwhile. Updates nest; see `tUpdateScope`.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }

    // Single voices and notes: null, or not valid, when there is none.
    tVoicePtr GetVoiceIndexVoice(int aIndex) const { return HasIndex(aIndex) ? (*this)[aIndex] : nullptr; }
    tVoiceEditPtr GetVoiceIndexEditVoice(int aIndex) const;
    tVoicePtr GetVoiceNoteIndexVoice(const tVoiceNoteIndex& aIndex) const;
    tNotePtr GetVoiceNoteIndexNote(const tVoiceNoteIndex& aIndex) const;
    tNotePosition GetVoiceNoteIndexPosition(const tVoiceNoteIndex& aIndex) const;
    /// Whether that note carries `opSelected`.
    bool GetVoiceNoteIndexSelectedOption(const tVoiceNoteIndex& aIndex) const;

    tVoices VoicesOfRoles(tVoiceRoleSet aRoles) const;
    tVoices QuestionVoices() const { return VoicesOfRoles({tVoiceRole::vrQuestion}); }
    tVoices AnswerVoices() const { return VoicesOfRoles({tVoiceRole::vrAnswer}); }
    tVoices VisibleItems() const;
    int CountVoices(tVoiceRoleSet aRoles) const;
    int CountVisibleVoices(tVoiceRoleSet aRoles) const;
    /// The voices as a score has them: without the harmony voices, which are derived.
    tVoices RealVoices(bool aIncludeChordVoices = true) const;
    int CountRealVoices(bool aIncludeChordVoices) const;
    /// The index in this list of one of `RealVoices`; -1 when there are not so many.
    int RealVoiceIndex(int aRealIndex, bool aIncludeChordVoices = true) const;

    tVoicePtr QuestionVoiceFirst() const;
    /// The selected voice when it is a question voice, else the first.
    tVoicePtr QuestionVoiceSelected() const;
    tVoiceEditPtr AnswerVoiceFirst() const;
    /// The selected voice when it is an answer voice, else the answer that belongs to it, else the first.
    tVoiceEditPtr AnswerVoiceSelected() const;
    std::shared_ptr<tVoiceChordLeadSheet> LeadSheetVoice() const;
    /// The student is to perform the roots of the chord symbols.
    bool EvaluatedVoiceIsChords() const;

    const tVoicePtr& SelectedVoice() const { return fSelectedVoice; }
    void SetSelectedVoice(tVoicePtr aVoice) { fSelectedVoice = std::move(aVoice); }
    int SelectedVoiceIndex() const { return IndexOf(fSelectedVoice); }
    /// An index outside selects none.
    void SetSelectedVoiceIndex(int aIndex) { fSelectedVoice = GetVoiceIndexVoice(aIndex); }
    bool IsSelectedVoice(const tVoicePtr& aVoice) const { return aVoice && aVoice == fSelectedVoice; }
    /// Whether the student may select the voice.
    static bool SelectedVoiceEnabled(const tVoicePtr& aVoice);
    /// Selects the voice that lies so many selectable voices on, or the last one in that direction, and answers its
    /// index; -1, with the selection unchanged, when there is none.
    int ShiftSelectedVoiceIndex(int aOffset, tVoiceClassInclude aInclude);
    /// The selected note of the selected voice, while that voice shows one.
    tVoiceNoteIndex GetSelectedVoiceSelectedItem() const;

    bool SoloSelectedVoiceEnabled() const { return fSelectedVoice && fSelectedVoice->SoloEnabled(); }
    bool SoloSelectedVoice() const { return fSoloSelectedVoice; }
    void SetSoloSelectedVoice(bool aValue) { fSoloSelectedVoice = aValue; }
    /// What a playback of the list holds: the voices that are not muted, and of these in a solo only the selected
    /// voice, its question or answer, and their harmonies.
    tVoices AudibleVoices() const;

    /// The largest bar count of the voices.
    int BarCount() const { return GetBarCount(fVoices); }
    /// `nvWhole` without notes.
    tNoteValue GetShortestNoteValue(bool aIncludeInvisible) const;

    static int GetBarCount(const tVoices& aVoices);
    /// The largest number of notes in one of the voices.
    static int GetMaximumCount(const tVoices& aVoices);
    /// The lowest index at which one of the voices has something other than a rest; -1 when none has.
    static int GetFirstNoteIndex(const tVoices& aVoices);
    static tToneRange GetHighestAndLowestTone(const tVoices& aVoices);
    /// Whether the voices together hold at least so many notes that are not rests, or not grayed.
    static bool CheckNonRestCount(const tVoices& aVoices, int aMinimumCount);
    static bool CheckNonGrayedCount(const tVoices& aVoices, int aMinimumCount);
    /// Fills the voices with rests up to the end of the last bar that one of them reaches.
    static void SyncVoiceLengths(const tVoices& aVoices);
    void SyncVoiceLengths() { SyncVoiceLengths(fVoices); }

protected:
    /// Gives a new voice the settings that all voices of the list share.
    virtual void VoiceAdded(tVoiceStaff& aVoice) = 0;
    /// A visible voice that is not derived, and of a class that the search admits.
    static bool IsShownAndAdmitted(const tVoiceStaff& aVoice, tVoiceClassInclude aInclude);

private:
    tVoices fVoices;
    tVoicePtr fSelectedVoice;
    int fUpdateCount = 0;
    bool fSoloSelectedVoice = false;
};
