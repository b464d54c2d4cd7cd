#pragma once

#include "music/music_defs.h"

#include <vector>

class tRhythmGenerateExSetup;

enum class tRestDefinition : std::uint8_t { rdfRestNotAllow, rdfMayBecomeRest, rdfDefinedAsRest };

struct tSetupNote {
    tNoteValue Note;
    tNoteType NoteType = tNoteType::ntNormal;
    tRestDefinition RestDefinition = tRestDefinition::rdfRestNotAllow;

    bool Rest() const { return RestDefinition == tRestDefinition::rdfDefinedAsRest; }
    int LengthTicks() const { return NoteTicks(Note, NoteType); }
};

/// Notes that enter a rhythm together: a single one, a tuplet or a figure. Never empty.
class tRhythmPattern {
public:
    explicit tRhythmPattern(std::vector<tSetupNote> aNotes);

    const std::vector<tSetupNote>& Notes() const { return fNotelist; }
    const tSetupNote& First() const { return fNotelist.front(); }
    int LengthTicks() const { return fLength; }

private:
    std::vector<tSetupNote> fNotelist;
    int fLength = 0;
};

/// The patterns that a setup allows.
class tRhythmPatternList {
public:
    /// The syncopations that span a whole bar are cut to fit `aFirstMeter`.
    tRhythmPatternList(const tRhythmGenerateExSetup& aSetup, tTimeSignatureIndex aFirstMeter);

    bool IsEmpty() const { return fPatternList.empty(); }
    auto begin() const { return fPatternList.begin(); }
    auto end() const { return fPatternList.end(); }
    /// `nvWhole` without patterns.
    tNoteValue ShortestNoteValue() const { return fShortestNoteValue; }
    /// Whether a gap of that length looks fillable with these patterns. A negative one never does.
    bool FitsGrid(int aTicks) const;

private:
    void Add(std::vector<tSetupNote> aNotes);
    void AddSpecialPatterns(const tRhythmGenerateExSetup& aSetup);
    void AddSyncopations(const tRhythmGenerateExSetup& aSetup, tNoteValue aHalfBar);
    void AddSingleNotes(const tRhythmGenerateExSetup& aSetup, tNoteType aType);
    void AddTuplets(const tRhythmGenerateExSetup& aSetup, tNoteType aType);
    void BuildGrid();

    std::vector<tRhythmPattern> fPatternList;
    tNoteValue fShortestNoteValue = tNoteValue::nvWhole;
    /// The rests that can already arise inside a pattern, and so need none of their own.
    tEnumArray<tNoteType, tNoteValueSet> fPossibleRestValues{};
    std::vector<int> fGridLengths;
};
