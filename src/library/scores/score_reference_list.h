#pragma once

#include "foundation/basic_defs.h"
#include "library/scores/score_reference.h"

#include <memory>
#include <vector>

class tScoreLibraryBase;
class tScoreList;

/// The score references of one setup. A copy of the list has references of its own.
class tLessonScoreRefList {
public:
    using tItems = std::vector<std::shared_ptr<tLessonScoreReference>>;

    explicit tLessonScoreRefList(tScoreRefCapabilities aCapabilities = {}) : fCapabilities(aCapabilities) {}
    // A copy would share the references: `Assign` takes copies of them.
    tLessonScoreRefList(const tLessonScoreRefList&) = delete;
    tLessonScoreRefList& operator=(const tLessonScoreRefList&) = delete;

    const tScoreRefCapabilities& Capabilities() const { return fCapabilities; }
    /// Takes copies of the references, and keeps its own capabilities.
    void Assign(const tLessonScoreRefList& aSource);
    bool IsEqual(const tLessonScoreRefList& aOther) const;
    bool operator==(const tLessonScoreRefList& aOther) const { return IsEqual(aOther); }

    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    /// Throws for an index outside.
    const std::shared_ptr<tLessonScoreReference>& operator[](int aIndex) const
    {
        return fItems.at(static_cast<size_t>(aIndex));
    }
    tItems::const_iterator begin() const { return fItems.begin(); }
    tItems::const_iterator end() const { return fItems.end(); }

    void Add(std::shared_ptr<tLessonScoreReference> aReference) { fItems.push_back(std::move(aReference)); }
    void Clear() { fItems.clear(); }
    /// An index outside is ignored by these three.
    void Delete(int aIndex);
    /// Inserts a copy right after the original.
    void CloneItem(int aIndex);
    /// Moves a reference by an offset; false when either position is outside.
    bool CheckMove(int aIndex, int aOffset);

    /// How many references have found their score.
    int CountScores() const;
    /// True when all those scores have one key and mode.
    bool GetIsSingleKey() const;
    /// Adds to the set.
    void GetScoreIDs(tScoreIDSet& aIDs) const;
    /// Looks every id up in a library; a reference whose score is missing there has none afterwards.
    void PopulateScores(const tScoreLibraryBase& aLibrary);
    /// Every reference with a score takes the one of the same id from the list, when there is one.
    void ReplaceScores(const tScoreList& aScores);

    /// A 32-bit count and the references.
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Leaves the scores unresolved. Throws `eStreamError` for damaged data.
    void LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion);

private:
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    std::shared_ptr<tLessonScoreReference> CopyOf(const tLessonScoreReference& aReference) const;

    tScoreRefCapabilities fCapabilities;
    tItems fItems;
};
