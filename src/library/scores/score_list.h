#pragma once

#include "library/scores/lib_score.h"

#include <memory>
#include <vector>

/// Scores in some order. Lists share their scores, so one that leaves its library lives on in the others.
class tScoreList {
public:
    using tItems = std::vector<std::shared_ptr<tLibScore>>;

    tScoreList() = default;
    explicit tScoreList(tItems aScores) : fScores(std::move(aScores)) {}

    int Count() const { return static_cast<int>(fScores.size()); }
    bool IsEmpty() const { return fScores.empty(); }
    /// Throws for an index outside.
    const std::shared_ptr<tLibScore>& operator[](int aIndex) const { return fScores.at(static_cast<size_t>(aIndex)); }
    tItems::const_iterator begin() const { return fScores.begin(); }
    tItems::const_iterator end() const { return fScores.end(); }
    /// None when no score has that id.
    std::shared_ptr<tLibScore> Find(tScoreID aID) const;

    void Add(std::shared_ptr<tLibScore> aScore) { fScores.push_back(std::move(aScore)); }
    /// Each score takes the place of the one with its id, or else is appended.
    void AddOrReplace(const tScoreList& aScores);
    void Remove(const tScoreIDSet& aIDs);
    void Clear() { fScores.clear(); }
    /// By unique id, or else by title ignoring case.
    void Sort(bool aById);

private:
    tItems fScores;
};

struct tScoreLibFilter {
    QString Category;  ///< Matches exactly, unless it is empty or the text for "all categories".
    QString Title;     ///< Title and composer match any part of the score's, ignoring case.
    QString Composer;

    void Reset() { *this = {}; }
    /// False also while the category is the text for "all categories".
    bool IsEmpty() const { return Category.isEmpty() && Title.isEmpty() && Composer.isEmpty(); }
    bool Matches(const tLibScore& aScore) const;
};
