#pragma once

#include "music/music_defs.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class tScoreLibExSetup;

/// One value that a generated rhythm may use: a note, a rest, a pattern of notes or a meter.
class tRhythmBaseSelectionItem {
public:
    virtual ~tRhythmBaseSelectionItem() = default;

    bool Selected() const { return fSelected; }
    void SetSelected(bool aValue) { fSelected = aValue; }
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool aValue) { fEnabled = aValue; }
    int LengthTicks() const { return fLengthTicks; }
    /// A multiple of a dotted sixteenth: the dotted values, and the patterns that span a dotted length.
    bool LengthIsDotted() const { return fLengthTicks % (cTicksPerQuarter * 3 / 8) == 0; }
    virtual QString AsString() const = 0;

protected:
    explicit tRhythmBaseSelectionItem(int aLengthTicks) : fLengthTicks(aLengthTicks) {}

private:
    bool fSelected = false;
    bool fEnabled = true;
    int fLengthTicks;
};

class tNoteValueSelectionItem final : public tRhythmBaseSelectionItem {
public:
    tNoteValueSelectionItem(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest);

    tNoteValue NoteValue() const { return fNoteValue; }
    tNoteType NoteType() const { return fNoteType; }
    bool Rest() const { return fRest; }
    /// "4", "R8.", "16^3".
    QString AsString() const override;

private:
    tNoteValue fNoteValue;
    tNoteType fNoteType;
    bool fRest;
};

class tNotePatternSelectionItem final : public tRhythmBaseSelectionItem {
public:
    static constexpr int cPatternCount = 8;
    /// Throws for an id outside 0 to 7.
    explicit tNotePatternSelectionItem(int aPatternID);

    int PatternID() const { return fPatternID; }
    /// Its notes share one beam, except those of the syncopation.
    bool IsBeamed() const { return fPatternID != 7; }
    QString AsString() const override { return QString::number(fPatternID); }

private:
    int fPatternID;
};

class tTimeSignatureSelectionItem final : public tRhythmBaseSelectionItem {
public:
    explicit tTimeSignatureSelectionItem(tTimeSignatureIndex aTimeSignature);

    tTimeSignatureIndex TimeSignature() const { return fTimeSignature; }
    QString AsString() const override;

private:
    tTimeSignatureIndex fTimeSignature;
};

/// One row of buttons. Its items are its own.
template <class tItem>
class tRhythmSelectionRow {
public:
    const std::vector<std::unique_ptr<tItem>>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    tItem& Item(int aIndex) const { return *fItems.at(aIndex); }
    /// In button widths: rows that start with shorter values move right, so that equal values stand in a column.
    int GUIindent() const { return fGUIindent; }

protected:
    std::vector<std::unique_ptr<tItem>> fItems;
    int fGUIindent = 0;
};

/// The notes, or the rests, of one type, from the longest down.
class tNoteValueItemList final : public tRhythmSelectionRow<tNoteValueSelectionItem> {
public:
    tNoteValueItemList(tNoteValueSet aNoteValues, tNoteType aNoteType, bool aRest, bool aRestsCanStandAlone);

    tNoteType NoteType() const { return fNoteType; }
    bool HasRests() const { return fRest; }
    /// Whether a rest may be chosen without the note of its value; not for tuplets, which need their notes.
    bool RestsCanStandAlone() const { return fRestCanStandAlone; }
    tNoteValueSet SelectedNoteValues() const;
    void SetSelectedNoteValues(tNoteValueSet aValues);
    /// Null when the row lacks the value.
    tNoteValueSelectionItem* NoteValueItem(tNoteValue aValue) const;
    /// Null when none is selected.
    tNoteValueSelectionItem* GetShortestSelected() const;

private:
    tNoteType fNoteType;
    bool fRest;
    bool fRestCanStandAlone;
};

class tNotePatternItemList final : public tRhythmSelectionRow<tNotePatternSelectionItem> {
public:
    explicit tNotePatternItemList(std::initializer_list<int> aPatternIDs);
};

class tTimeSignatureItemList final : public tRhythmSelectionRow<tTimeSignatureSelectionItem> {
public:
    explicit tTimeSignatureItemList(std::initializer_list<tTimeSignatureIndex> aTimeSignatures);
};

/// Receives the clicks of a row of buttons.
class tVMValueSelectionList {
public:
    virtual ~tVMValueSelectionList() = default;

    /// The button's new checked state.
    virtual void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aNewValue) { aItem.SetSelected(aNewValue); }
};

/// The note values, rests and patterns that a generated rhythm draws from, with the rules that keep a choice usable:
/// something always fills the bar, a dotted value always has a short value to complete it, a tuplet rest comes with
/// its note, and nothing is longer than a bar.
class tVMNoteValueSelectionList final : public tVMValueSelectionList {
public:
    /// The melodies use fewer and simpler values than the rhythm exercises.
    tVMNoteValueSelectionList(bool aReducedSetForMelody, std::function<void()> aOnNotifyChange);

    void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aNewValue) override;

    const tNoteValueItemList& GetNoteValueList(tNoteType aNoteType) const { return *fNoteValueLists[aNoteType]; }
    const tNoteValueItemList& GetRestValueList(tNoteType aNoteType) const { return *fRestValueLists[aNoteType]; }
    int SpecialPatternsGroupCount() const { return static_cast<int>(fSpecialPatterns.size()); }
    /// Throws for an index outside the groups.
    const tNotePatternItemList& GetSpecialPatterns(int aGroupIndex) const;
    tNotePatternSelectionItem* PatternItem(int aPatternID) const;

    /// Writes the selection into the setup, and reads it back.
    void GetSelected(tScoreLibExSetup& aExSetup) const;
    void SetSelected(const tScoreLibExSetup& aExSetup);

    /// The meter whose bar limits the values; longer ones are disabled and deselected.
    tTimeSignatureIndex TimeSignature() const { return fTimeSignature; }
    void SetTimeSignature(tTimeSignatureIndex aTimeSignature);

    /// Brings the selection back into line after a click on aClicked, which may be null.
    void ApplyNoteRules(const tRhythmBaseSelectionItem* aClicked);

private:
    struct tShortest;

    /// Every note, rest and pattern.
    template <class tProc>
    void ForEachItem(tProc aProc) const;
    bool HasSelectedNote() const;
    void ApplyNoteRulesOnce(const tRhythmBaseSelectionItem* aClicked);
    void ApplyTupletRests(const tNoteValueSelectionItem* aClicked);
    tShortest FindShortest() const;
    int BarLength() const;

    tEnumArray<tNoteType, std::unique_ptr<tNoteValueItemList>> fNoteValueLists;
    tEnumArray<tNoteType, std::unique_ptr<tNoteValueItemList>> fRestValueLists;
    std::vector<std::unique_ptr<tNotePatternItemList>> fSpecialPatterns;
    tTimeSignatureIndex fTimeSignature = tTimeSignatureIndex::tsNotSet;
    std::function<void()> fOnNotifyChange;
};

/// The meters of a generated rhythm. One is chosen at a time.
class tVMTimeSignatureSelectionList final : public tVMValueSelectionList {
public:
    /// With the new checked value of the clicked button.
    using tChangeEvent = std::function<void(bool aNewValue)>;

    tVMTimeSignatureSelectionList(bool aReducedSetForMelody, tChangeEvent aOnNotifyChange);

    /// A click never leaves the clicked meter unselected.
    void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aNewValue) override;

    int TimeSignaturesGroupCount() const { return static_cast<int>(fTimeSignatures.size()); }
    /// Throws for an index outside the groups.
    const tTimeSignatureItemList& GetTimeSignatureGroup(int aGroupIndex) const;
    /// Null for a meter that no row holds.
    tTimeSignatureSelectionItem* GetTimeSignatureItem(tTimeSignatureIndex aTimeSignature) const;

    tTimeSignatureIndexSet SelectedSet() const;
    /// The meters of the set that a row holds.
    void SetSelectedSet(tTimeSignatureIndexSet aSet);

private:
    std::vector<std::unique_ptr<tTimeSignatureItemList>> fTimeSignatures;
    tChangeEvent fOnNotifyChange;
};
