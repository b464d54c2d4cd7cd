#include "library/scores/score_reference_list.h"

#include "foundation/streams.h"
#include "library/scores/score_library_base.h"

#include <algorithm>

void tLessonScoreRefList::Assign(const tLessonScoreRefList& aSource)
{
    tItems lCopies;
    for (const auto& lReference : aSource)
        lCopies.push_back(CopyOf(*lReference));
    fItems = std::move(lCopies);
}

bool tLessonScoreRefList::IsEqual(const tLessonScoreRefList& aOther) const
{
    return std::ranges::equal(fItems, aOther.fItems,
                              [](const auto& aFirst, const auto& aSecond) { return aFirst->IsEqual(*aSecond); });
}

void tLessonScoreRefList::Delete(int aIndex)
{
    if (HasIndex(aIndex))
        fItems.erase(fItems.begin() + aIndex);
}

void tLessonScoreRefList::CloneItem(int aIndex)
{
    if (HasIndex(aIndex))
        fItems.insert(fItems.begin() + aIndex + 1, CopyOf(*fItems[aIndex]));
}

bool tLessonScoreRefList::CheckMove(int aIndex, int aOffset)
{
    if (!HasIndex(aIndex) || !HasIndex(aIndex + aOffset))
        return false;
    const auto lReference = fItems[aIndex];
    Delete(aIndex);
    fItems.insert(fItems.begin() + aIndex + aOffset, lReference);
    return true;
}

int tLessonScoreRefList::CountScores() const
{
    return static_cast<int>(std::ranges::count_if(fItems, &tLessonScoreReference::IsSane));
}

bool tLessonScoreRefList::GetIsSingleKey() const
{
    std::set<std::pair<int, tScaleMode>> lKeys;
    for (const auto& lReference : fItems)
        if (const auto& lScore = lReference->GetScore())
            lKeys.emplace(lScore->Key(), lScore->ScaleMode());
    return lKeys.size() <= 1;
}

void tLessonScoreRefList::GetScoreIDs(tScoreIDSet& aIDs) const
{
    for (const auto& lReference : fItems)
        aIDs.insert(lReference->ScoreID());
}

void tLessonScoreRefList::PopulateScores(const tScoreLibraryBase& aLibrary)
{
    for (const auto& lReference : fItems)
        lReference->ReplaceScore(aLibrary.GetScoreByUniqueID(lReference->ScoreID()));
}

void tLessonScoreRefList::ReplaceScores(const tScoreList& aScores)
{
    for (const auto& lReference : fItems)
        if (auto lScore = aScores.Find(lReference->ScoreID()); lScore && lReference->GetScore())
            lReference->ReplaceScore(std::move(lScore));
}

void tLessonScoreRefList::SaveToStream(tStreamWriter& aStream, tLessonVersion /*aVersion*/) const
{
    aStream.WriteInteger(Count());
    for (const auto& lReference : fItems)
        lReference->SaveToStream(aStream);
}

void tLessonScoreRefList::LoadFromStream(tStreamReader& aStream, tLessonVersion /*aVersion*/)
{
    Clear();
    for (int lLeft = aStream.ReadCount(tLessonScoreReference::cStoredSize); lLeft > 0; --lLeft) {
        const auto lReference = std::make_shared<tLessonScoreReference>(fCapabilities);
        lReference->LoadFromStream(aStream);
        Add(lReference);
    }
}

std::shared_ptr<tLessonScoreReference> tLessonScoreRefList::CopyOf(const tLessonScoreReference& aReference) const
{
    auto lCopy = std::make_shared<tLessonScoreReference>(fCapabilities);
    lCopy->Assign(aReference);
    return lCopy;
}
