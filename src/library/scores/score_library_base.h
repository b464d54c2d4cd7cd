#pragma once

#include "library/scores/score_list.h"

#include <QStringList>

#include <optional>

/// Scores by their unique ids, wherever they are kept. A change that cannot be stored is reported, answers false
/// and leaves the library as it was.
class tScoreLibraryBase {
public:
    tScoreLibraryBase() = default;
    virtual ~tScoreLibraryBase() = default;
    Q_DISABLE_COPY_MOVE(tScoreLibraryBase)

    /// The ids of a file of decimal numbers that commas or line breaks separate; none when the file is missing.
    static tScoreIDSet ReadIdListFromCSV(const QString& aFileName);

    /// Reads the scores again from where they are stored.
    virtual void Refresh() {}
    virtual const tScoreList& Scores() const = 0;
    int GetTotalCount() const { return Scores().Count(); }
    /// None when the library has no such score.
    std::shared_ptr<tLibScore> GetScoreByUniqueID(tScoreID aID) const { return Scores().Find(aID); }
    tScoreList GetFilteredScorelist(const tScoreLibFilter& aFilter) const;
    /// Each category once, sorted.
    QStringList ReadCategories() const;

    /// An empty score, with a random id unless one is given. `WriteScore` lists it.
    std::shared_ptr<tLibScore> CreateNewScore(std::optional<tScoreID> aID = std::nullopt) const;
    /// Stores a new or changed score. The library then lists this very object under its id.
    bool WriteScore(const std::shared_ptr<tLibScore>& aScore);
    /// Stores a copy, in the place of an older one with the same id, and answers it; none on failure.
    std::shared_ptr<tLibScore> AddCopyOfScore(const tLibScore& aScore);
    /// Stores copies of the source's scores: of those listed, or else of all.
    bool CopyScoresFromLibrary(const tScoreLibraryBase& aSource, const tScoreIDSet* aIDs = nullptr);
    /// Replaces the scores by those of another library: by copies, or else by the same objects.
    bool Assign(const tScoreLibraryBase& aSource, bool aCopyScores = true);

    /// False also when the library has no score with that id.
    bool Remove(const tLibScore& aScore);
    /// Unknown ids are ignored.
    bool RemoveIDlist(const tScoreIDSet& aIDs) { return Update({}, aIDs); }
    /// Keeps only the scores that are listed.
    bool RemoveUnusedScores(const tScoreIDSet& aUsedIDs);

protected:
    /// Removes some scores and then stores others, all or nothing.
    virtual bool Update(const tScoreList& aStored, const tScoreIDSet& aRemoved) = 0;

private:
    tScoreIDSet IDsExcept(const tScoreIDSet& aKept) const;
};
