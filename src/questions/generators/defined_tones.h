#pragma once

#include "foundation/basic_defs.h"
#include "music/theory/variant_chord.h"

#include <QString>

#include <vector>

class tToneDefinitionList;
class tUniqueIntegerList;
class tVoiceStaff;

/// An interval, chord, progression or scale that can be asked, with its voicings and the student's record on it.
class tDefinedTonesData : public tVariantChord {
public:
    int ChordID = -1;
    QString Name;  ///< may hold the flat marker "{b}"
    // The exercise counts; here they are only cleared.
    int QuestionCount = 0;
    int TrueCount = 0;

    void UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition) override;
    void ClearCount() { QuestionCount = TrueCount = 0; }
    QString NamePlainText() const { return FlatMarkersToPlainText(Name); }

    /// The number of an inversion, 0 for the root position, which an inversion's definition keeps in the alteration of
    /// its second tone. Both assert that there are at least two tones.
    int BaseChordInversion() const;
    void SetBaseChordInversion(int aInversion);

    /// Which tone of a variant is the root. A falling interval has it on top.
    int GetRootToneIndex(tToneDefinitionType aType, int aChordVariant, bool aDescending) const;
    /// The name with what the voice adds to it: the root of a chord or scale, or the direction of a sung interval.
    QString GetFullName(tToneDefinitionType aType, int aChordVariant, const tVoiceStaff& aVoice, bool aAllowRootTone,
                        bool aUseAccidentalSymbols) const;
};

struct tToneDefinitionID {
    int ChordID = -1;  ///< negative for none
    int VariantIndex = 0;

    bool operator==(const tToneDefinitionID&) const = default;
};

/// All definitions of one type, in the order of their tone-definition list. Updating it moves its items.
class tDefinedTonesDataList {
public:
    /// Built-in items keep their counters and only renew their names; custom ones are loaded anew.
    void UpdateFromToneDefinitionList(const tToneDefinitionList& aDefinitions, tChordVoicingFileV6 aChordVoicing);
    tToneDefinitionType ToneDefinitionType() const { return fToneDefinitionType; }

    int Count() const { return static_cast<int>(fDataList.size()); }
    auto begin() const { return fDataList.begin(); }
    auto end() const { return fDataList.end(); }
    /// Null for an unknown id.
    tDefinedTonesData* GetItemByID(int aID);
    const tDefinedTonesData* GetItemByID(int aID) const;
    /// Throws for an index outside.
    const tDefinedTonesData& GetItemByIndex(int aIndex) const { return fDataList.at(static_cast<size_t>(aIndex)); }

    void ClearEvaluationCount();
    /// How many items have been asked.
    int CountItemsWithResults() const;

    /// The item's `GetFullName`; empty for an unknown id.
    QString GetFullName(tToneDefinitionID aID, const tVoiceStaff& aVoice, bool aAllowRootTone,
                        bool aUseAccidentalSymbols) const;
    /// What the voice holds, in any transposition; a progression in the voice's key. Of several items with the same
    /// tones, one of `aAllowedIDs` is preferred.
    tToneDefinitionID GetMatchIdOfVoice(const tVoiceStaff& aVoice, bool aReverseOrder,
                                        const tUniqueIntegerList* aAllowedIDs) const;

private:
    std::vector<tToneDefinitionID> FindMatches(const tVoiceStaff& aVoice, bool aReverseOrder) const;

    tToneDefinitionType fToneDefinitionType = tToneDefinitionType::tdtNone;
    std::vector<tDefinedTonesData> fDataList;
};
