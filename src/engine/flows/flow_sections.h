#pragma once

#include "foundation/enums.h"

#include <vector>

/// The parts of a played question, in the order in which they can come.
enum class tFlowSectionIdentifier : std::uint8_t {
    fbiNotSet,
    fbiPlayTonicTones,
    fbiShowTonicTones,  ///< the tonic tones are over
    fbiFirstToneReminder,
    fbiCountInQuestion,
    fbiQuestionPlayStart,
    fbiQuestionSection2,  ///< the second part of a question, such as option B
    fbiCountInAnswer,
    fbiAnswerRecordStart
};
using tFlowSectionIdSet = tEnumSet<tFlowSectionIdentifier>;

/// The sections that come before the question itself.
inline constexpr tFlowSectionIdSet cLeadInSections{
    tFlowSectionIdentifier::fbiPlayTonicTones, tFlowSectionIdentifier::fbiShowTonicTones,
    tFlowSectionIdentifier::fbiFirstToneReminder, tFlowSectionIdentifier::fbiCountInQuestion};

/// Where a beat lies.
enum class tSectionBeatType : std::uint8_t {
    sbtNotSet,
    sbtFirstBeatOfSection,
    sbtFirstBeatOfBar,
    sbtLastBeatOfBar,
    sbtOther
};

struct tFlowSection {
    tFlowSectionIdentifier Section = tFlowSectionIdentifier::fbiNotSet;
    /// Counted from 0 at the first beat of the playback.
    int Beat = 0;
};

/// What a beat belongs to.
struct tSectionAtBeat {
    tFlowSectionIdentifier Section = tFlowSectionIdentifier::fbiNotSet;
    /// `sbtFirstBeatOfSection` or `sbtNotSet`; the flow fills in the rest.
    tSectionBeatType BeatType = tSectionBeatType::sbtNotSet;
    /// Another section starts at the same beat.
    bool More = false;
};

/// The sections of one playback, with ascending start beats, and the one that is playing.
class tFlowSectionList {
public:
    void AddValues(tFlowSectionIdentifier aSection, int aBeat) { fSections.push_back({aSection, aBeat}); }
    void Clear();
    int Count() const { return static_cast<int>(fSections.size()); }
    bool IsEmpty() const { return fSections.empty(); }
    /// Throws outside the list.
    const tFlowSection& At(int aIndex) const { return fSections.at(static_cast<std::size_t>(aIndex)); }
    const tFlowSection& Last() const { return fSections.back(); }

    int CurrentIndex() const { return fCurrentIndex; }
    /// `fbiNotSet` when the index lies outside the list.
    tFlowSectionIdentifier GetCurrentSection() const;
    /// `fbiNotSet` for the first section, or outside the list.
    tFlowSectionIdentifier GetPreviousSection() const;

    /// Moves on to the next section when aBeatCount has reached it, one section a call: a second section at the
    /// same beat is reached by calling again while `More` holds.
    tSectionAtBeat DetectSectionAndBeat(int aBeatCount);
    /// Whether the section after the current one is aSection and starts at aBeatCount.
    bool CheckNextBeatIsSection(int aBeatCount, tFlowSectionIdentifier aSection) const;
    /// Makes the first section of that kind current; with aBeat other than -1, the first that also starts there.
    /// Answers its start beat, or -1, with a warning, when there is none.
    int SetCurrentSectionIndex(tFlowSectionIdentifier aSection, int aBeat = -1);

private:
    std::vector<tFlowSection> fSections;
    int fCurrentIndex = 0;
    /// A beat has found the current section.
    bool fCurrentReached = false;
};
