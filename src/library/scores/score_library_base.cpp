#include "library/scores/score_library_base.h"

#include "foundation/storage/os_files.h"

#include <QRandomGenerator>
#include <QRegularExpression>

tScoreIDSet tScoreLibraryBase::ReadIdListFromCSV(const QString& aFileName)
{
    const QString lText = QString::fromUtf8(OSReadFile(aFileName).value_or(QByteArray()));
    tScoreIDSet lIDs;
    for (const QString& lField : lText.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts)) {
        // The database shows the upper half of the ids as negative numbers.
        bool lIsNumber = false;
        const tScoreID lID = lField.startsWith('-') ? static_cast<tScoreID>(lField.toLongLong(&lIsNumber))
                                                    : lField.toULongLong(&lIsNumber);
        if (lIsNumber)
            lIDs.insert(lID);
    }
    return lIDs;
}

tScoreList tScoreLibraryBase::GetFilteredScorelist(const tScoreLibFilter& aFilter) const
{
    tScoreList lMatches;
    for (const auto& lScore : Scores())
        if (aFilter.Matches(*lScore))
            lMatches.Add(lScore);
    return lMatches;
}

QStringList tScoreLibraryBase::ReadCategories() const
{
    QStringList lCategories;
    for (const auto& lScore : Scores())
        if (!lScore->Category().isEmpty())
            lCategories.append(lScore->Category());
    lCategories.removeDuplicates();
    lCategories.sort(Qt::CaseInsensitive);
    return lCategories;
}

std::shared_ptr<tLibScore> tScoreLibraryBase::CreateNewScore(std::optional<tScoreID> aID) const
{
    // Not the seedable source: scores made on different machines meet in courses, and must not share an id.
    const tScoreID lID = aID ? *aID : QRandomGenerator::system()->generate64();
    return std::make_shared<tLibScore>(tScoreRecord{.UniqueId = lID});
}

bool tScoreLibraryBase::WriteScore(const std::shared_ptr<tLibScore>& aScore)
{
    return Update(tScoreList({aScore}), {});
}

std::shared_ptr<tLibScore> tScoreLibraryBase::AddCopyOfScore(const tLibScore& aScore)
{
    const auto lCopy = aScore.Clone();
    return WriteScore(lCopy) ? lCopy : nullptr;
}

bool tScoreLibraryBase::CopyScoresFromLibrary(const tScoreLibraryBase& aSource, const tScoreIDSet* aIDs)
{
    tScoreList lCopies;
    for (const auto& lScore : aSource.Scores())
        if (!aIDs || aIDs->contains(lScore->GetUniqueId()))
            lCopies.Add(lScore->Clone());
    return Update(lCopies, {});
}

bool tScoreLibraryBase::Assign(const tScoreLibraryBase& aSource, bool aCopyScores)
{
    tScoreList lScores;
    for (const auto& lScore : aSource.Scores())
        lScores.Add(aCopyScores ? lScore->Clone() : lScore);
    return Update(lScores, IDsExcept({}));
}

bool tScoreLibraryBase::Remove(const tLibScore& aScore)
{
    return GetScoreByUniqueID(aScore.GetUniqueId()) && RemoveIDlist({aScore.GetUniqueId()});
}

bool tScoreLibraryBase::RemoveUnusedScores(const tScoreIDSet& aUsedIDs)
{
    return RemoveIDlist(IDsExcept(aUsedIDs));
}

tScoreIDSet tScoreLibraryBase::IDsExcept(const tScoreIDSet& aKept) const
{
    tScoreIDSet lIDs;
    for (const auto& lScore : Scores())
        if (!aKept.contains(lScore->GetUniqueId()))
            lIDs.insert(lScore->GetUniqueId());
    return lIDs;
}
