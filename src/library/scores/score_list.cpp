#include "library/scores/score_list.h"

#include "foundation/prog_str.h"
#include "library/strings.h"

#include <algorithm>
#include <unordered_map>

std::shared_ptr<tLibScore> tScoreList::Find(tScoreID aID) const
{
    const auto lScore = std::ranges::find(fScores, aID, &tLibScore::GetUniqueId);
    return lScore == fScores.end() ? nullptr : *lScore;
}

void tScoreList::AddOrReplace(const tScoreList& aScores)
{
    std::unordered_map<tScoreID, size_t> lPlaces;
    for (size_t lIndex = 0; lIndex < fScores.size(); ++lIndex)
        lPlaces[fScores[lIndex]->GetUniqueId()] = lIndex;
    for (const auto& lScore : aScores) {
        if (const auto [lPlace, lIsNew] = lPlaces.try_emplace(lScore->GetUniqueId(), fScores.size()); lIsNew)
            fScores.push_back(lScore);
        else
            fScores[lPlace->second] = lScore;
    }
}

void tScoreList::Remove(const tScoreIDSet& aIDs)
{
    std::erase_if(fScores, [&](const auto& aScore) { return aIDs.contains(aScore->GetUniqueId()); });
}

void tScoreList::Sort(bool aById)
{
    const auto lIsBefore = [](const QString& aFirst, const QString& aSecond) {
        return aFirst.compare(aSecond, Qt::CaseInsensitive) < 0;
    };
    if (aById)
        std::ranges::sort(fScores, {}, &tLibScore::GetUniqueId);
    else
        std::ranges::stable_sort(fScores, lIsBefore, &tLibScore::Title);
}

bool tScoreLibFilter::Matches(const tLibScore& aScore) const
{
    return (Category.isEmpty() || Category == aScore.Category() || Category == ProgStr(str::AllCategories))
           && aScore.Title().contains(Title, Qt::CaseInsensitive)
           && aScore.Composer().contains(Composer, Qt::CaseInsensitive);
}
