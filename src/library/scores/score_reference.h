#pragma once

#include "library/scores/lib_score.h"
#include "music/theory/note_position.h"

#include <bitset>
#include <memory>
#include <vector>

class tStreamReader;
class tStreamWriter;

/// A reference gives roles to the first eight voices of its score.
inline constexpr int cScoreReferenceVoices = 8;
using tScoreVoiceSet = std::bitset<cScoreReferenceVoices>;

/// What the exercise can do with the voices of a score.
struct tScoreRefCapabilities {
    bool CanHaveAccompaniment = false;
    bool RequirePitchEvaluation = false;
    bool CanHaveMultiVoiceEvaluation = false;
    bool CanHaveChordVoiceEvaluation = false;
};

/// The bars and voices of a score that make one question. Copies refer to the same score.
class tLessonScoreReference {
public:
    explicit tLessonScoreReference(tScoreRefCapabilities aCapabilities = {});
    /// The first two bars, with the first voice of notes evaluated and, where that is possible, the others
    /// accompanying.
    static std::shared_ptr<tLessonScoreReference> CreateFromScore(std::shared_ptr<tLibScore> aScore,
                                                                  tScoreRefCapabilities aCapabilities);

    const tScoreRefCapabilities& Capabilities() const { return fCapabilities; }
    /// Copies all but the capabilities.
    void Assign(const tLessonScoreReference& aSource);
    /// Compares what is stored: score id, range and roles.
    bool IsEqual(const tLessonScoreReference& aOther) const;

    tScoreID ScoreID() const { return fScoreID; }
    /// None until the id was found in a library.
    const std::shared_ptr<tLibScore>& GetScore() const { return fScore; }
    /// True when there is a score to make a question from.
    bool IsSane() const { return fScore != nullptr; }
    /// Refers to another score, usually a copy. None keeps the id, but leaves it unresolved.
    void ReplaceScore(std::shared_ptr<tLibScore> aScore);
    /// 90 without a score.
    int GetTempo() const;

    /// Bars count from 0. Without a valid start the reference means the whole score.
    const tNotePosition& GetPositionStart() const { return fPositionStart; }
    void SetPositionStart(const tNotePosition& aPosition) { fPositionStart = aPosition; }
    /// After a full bar it is that bar and the bar's length. In a trimmed bar it is where the last note starts, which
    /// is what the staff reports of a dragged marker.
    const tNotePosition& GetPositionEnd() const { return fPositionEnd; }
    void SetPositionEnd(const tNotePosition& aPosition) { fPositionEnd = aPosition; }
    /// Start and end as they apply to the score: always valid, and within its bars.
    std::pair<tNotePosition, tNotePosition> GetEffectiveRange() const;
    /// True when the range starts or ends inside a bar.
    bool GetIsSubBarActive() const;

    /// A voice index outside 0 to 7 has no role and cannot be given one.
    bool GetVoiceIsEvaluated(int aVoice) const;
    void SetVoiceIsEvaluated(int aVoice, bool aValue);
    /// Never true where the exercise has no accompaniment.
    bool GetVoiceIsAccompanying(int aVoice) const;
    void SetVoiceIsAccompanying(int aVoice, bool aValue);
    bool GetVoiceIsIncluded(int aVoice) const { return GetVoiceIsEvaluated(aVoice) || GetVoiceIsAccompanying(aVoice); }
    tScoreVoiceSet GetVoicesEvaluatedSet() const { return fEvaluated; }
    /// The first evaluated voice; -1 when there is none.
    int GetEvaluationVoiceIndex() const;

    /// Chord symbols only where the exercise allows them, and a voice without pitches only where it needs none.
    bool VoiceCanBeEvaluated(const tVoiceStaff& aVoice) const;
    bool VoiceCanBeEvaluated(int aVoice) const;
    int GetVoicesCanBeEvaluatedCount() const;

    /// The bars as the user counts them: "3" or "1-4".
    QString PositionStartEndStr() const;
    QString GetVoicesEvaluatedStr() const;
    QString GetVoicesAccompanyingStr() const;

    /// Fills a list with the range of the score: in its assign mode `amGrayed` with whole bars whose trimmed notes
    /// are grayed, otherwise with the range alone. Real voice v of the list is voice v of the score, so one that is not
    /// included is there too, hidden and mute. An evaluated voice of block chords is reduced to its top notes.
    void ApplyToVoicelist(tVoiceListStaff& aVoiceList) const;

    static constexpr int cStoredSize = 26;
    void SaveToStream(tStreamWriter& aStream) const;
    /// Leaves the score unresolved. Throws `eStreamError` for damaged data.
    void LoadFromStream(tStreamReader& aStream);

private:
    QString VoiceNames(tScoreVoiceSet aVoices) const;

    tScoreRefCapabilities fCapabilities;
    tScoreID fScoreID = 0;
    std::shared_ptr<tLibScore> fScore;
    tNotePosition fPositionStart;
    tNotePosition fPositionEnd;
    tScoreVoiceSet fEvaluated;
    tScoreVoiceSet fAccompanying;
};
