#include "library/scores/score_reference.h"

#include "foundation/streams.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"

#include <QStringList>

namespace {

constexpr int cLargestStoredPosition = 0xFFFF;

bool HasRole(int aVoice)
{
    return aVoice >= 0 && aVoice < cScoreReferenceVoices;
}

tNotePosition ReadPosition(tStreamReader& aStream)
{
    const tNotePosition lPosition{aStream.ReadInteger(), aStream.ReadInteger()};
    for (const int lValue : {lPosition.BarNum, lPosition.PositionInBar})
        if (!InRange(lValue, tNotePosition::cUnassigned, cLargestStoredPosition))
            throw eStreamError("tLessonScoreReference.LoadFromStream: Impossible position");
    return lPosition;
}

}  // namespace

tLessonScoreReference::tLessonScoreReference(tScoreRefCapabilities aCapabilities) : fCapabilities(aCapabilities) {}

std::shared_ptr<tLessonScoreReference> tLessonScoreReference::CreateFromScore(std::shared_ptr<tLibScore> aScore,
                                                                              tScoreRefCapabilities aCapabilities)
{
    auto lReference = std::make_shared<tLessonScoreReference>(aCapabilities);
    lReference->SetPositionStart({0, 0});
    lReference->SetPositionEnd({aScore->BarCount() > 1 ? 1 : 0, aScore->GetBarLength()});
    lReference->SetVoiceIsEvaluated(aScore->Chords() && aScore->VoiceCount() > 0 ? 1 : 0, true);
    if (aCapabilities.CanHaveAccompaniment)
        lReference->fAccompanying = ~lReference->fEvaluated;
    lReference->ReplaceScore(std::move(aScore));
    return lReference;
}

void tLessonScoreReference::Assign(const tLessonScoreReference& aSource)
{
    const tScoreRefCapabilities lOwn = fCapabilities;
    *this = aSource;
    fCapabilities = lOwn;
}

bool tLessonScoreReference::IsEqual(const tLessonScoreReference& aOther) const
{
    return fScoreID == aOther.fScoreID && fPositionStart == aOther.fPositionStart && fPositionEnd == aOther.fPositionEnd
           && fEvaluated == aOther.fEvaluated && fAccompanying == aOther.fAccompanying;
}

void tLessonScoreReference::ReplaceScore(std::shared_ptr<tLibScore> aScore)
{
    fScore = std::move(aScore);
    if (fScore)
        fScoreID = fScore->GetUniqueId();
}

int tLessonScoreReference::GetTempo() const
{
    return fScore ? fScore->Tempo() : cDefaultScoreTempo;
}

std::pair<tNotePosition, tNotePosition> tLessonScoreReference::GetEffectiveRange() const
{
    const tNotePosition lStart = fPositionStart.IsValid() ? fPositionStart : tNotePosition(0, 0);
    const bool lHasEnd = fPositionStart.IsValid() && fPositionEnd.IsValid();
    if (!fScore)
        return {lStart, lHasEnd ? std::max(lStart, fPositionEnd) : lStart};

    const tNotePosition lLast(std::max(fScore->BarCount() - 1, 0), fScore->GetBarLength());
    const auto lWithinScore = [&](const tNotePosition& aPosition) {
        return std::min(lLast, tNotePosition(aPosition.BarNum, std::min(aPosition.PositionInBar, lLast.PositionInBar)));
    };
    return {lWithinScore(lStart), lHasEnd ? lWithinScore(std::max(lStart, fPositionEnd)) : lLast};
}

bool tLessonScoreReference::GetIsSubBarActive() const
{
    const auto [lStart, lEnd] = GetEffectiveRange();
    return lStart.PositionInBar > 0 || (fScore && lEnd.PositionInBar < fScore->GetBarLength());
}

bool tLessonScoreReference::GetVoiceIsEvaluated(int aVoice) const
{
    return HasRole(aVoice) && fEvaluated[aVoice];
}

void tLessonScoreReference::SetVoiceIsEvaluated(int aVoice, bool aValue)
{
    if (HasRole(aVoice))
        fEvaluated[aVoice] = aValue;
}

bool tLessonScoreReference::GetVoiceIsAccompanying(int aVoice) const
{
    return fCapabilities.CanHaveAccompaniment && HasRole(aVoice) && fAccompanying[aVoice];
}

void tLessonScoreReference::SetVoiceIsAccompanying(int aVoice, bool aValue)
{
    if (HasRole(aVoice))
        fAccompanying[aVoice] = aValue;
}

int tLessonScoreReference::GetEvaluationVoiceIndex() const
{
    return fEvaluated.none() ? -1 : std::countr_zero(fEvaluated.to_ulong());
}

bool tLessonScoreReference::VoiceCanBeEvaluated(const tVoiceStaff& aVoice) const
{
    const bool lIsChordSymbols = HarmonyVoiceOf(aVoice) != nullptr;
    if (lIsChordSymbols && !(aVoice.IsLeadSheetChordVoice() && fCapabilities.CanHaveChordVoiceEvaluation))
        return false;
    return !fCapabilities.RequirePitchEvaluation || aVoice.HasPitch();
}

bool tLessonScoreReference::VoiceCanBeEvaluated(int aVoice) const
{
    const tVoiceStaff* lVoice = fScore && HasRole(aVoice) ? fScore->FindVoice(aVoice) : nullptr;
    return lVoice && VoiceCanBeEvaluated(*lVoice);
}

int tLessonScoreReference::GetVoicesCanBeEvaluatedCount() const
{
    int lCount = 0;
    for (int lVoice = 0; lVoice < cScoreReferenceVoices; ++lVoice)
        lCount += VoiceCanBeEvaluated(lVoice);
    return lCount;
}

QString tLessonScoreReference::PositionStartEndStr() const
{
    const auto [lStart, lEnd] = GetEffectiveRange();
    return lStart.BarNum == lEnd.BarNum ? QString::number(lStart.BarNum + 1)
                                        : OSFormat("%d-%d", lStart.BarNum + 1, lEnd.BarNum + 1);
}

QString tLessonScoreReference::GetVoicesEvaluatedStr() const
{
    return VoiceNames(fEvaluated);
}

QString tLessonScoreReference::GetVoicesAccompanyingStr() const
{
    return fCapabilities.CanHaveAccompaniment ? VoiceNames(fAccompanying) : QString();
}

void tLessonScoreReference::ApplyToVoicelist(tVoiceListStaff& aVoiceList) const
{
    if (!fScore) {
        aVoiceList.Clear();
        return;
    }
    const tVoiceListEdit& lScore = fScore->GetVoiceList();
    aVoiceList.AssignVoicelist(lScore);
    const tVoices lSources = lScore.RealVoices();
    const tVoices lVoices = aVoiceList.RealVoices();
    const auto [lStart, lEnd] = GetEffectiveRange();
    std::set<int> lStavesInUse;
    for (int lIndex = 0; lIndex < std::ssize(lVoices); ++lIndex) {
        tVoiceStaff& lVoice = *lVoices[lIndex];
        lVoice.AssignRange(*lSources[lIndex], lStart, lEnd, aVoiceList.AssignMode());
        if (GetVoiceIsEvaluated(lIndex) && lVoice.IsPolyphonic())
            lVoice.ConvertToMonophonic();
        const bool lIsIncluded = GetVoiceIsIncluded(lIndex);
        lVoice.SetVisible(lIsIncluded);
        lVoice.SetMute(!lIsIncluded);
        if (lIsIncluded)
            lStavesInUse.insert(lVoice.StaffDestStave());
    }
    aVoiceList.CreateStavesInUse(lScore.Staves(), lStavesInUse.empty() ? std::set{0} : lStavesInUse);
    aVoiceList.SyncVoiceLengths();
    aVoiceList.UpdateTimeSignatureSettings();
    aVoiceList.SheetParams().SetShortestNoteValue(aVoiceList.GetShortestNoteValue(false));
    aVoiceList.UpdateStavesContentsInfo(false);
}

void tLessonScoreReference::SaveToStream(tStreamWriter& aStream) const
{
    aStream.WriteUInt64(fScoreID);
    for (const tNotePosition& lPosition : {fPositionStart, fPositionEnd}) {
        aStream.WriteInteger(lPosition.BarNum);
        aStream.WriteInteger(lPosition.PositionInBar);
    }
    aStream.WriteByte(fEvaluated.to_ulong());
    aStream.WriteByte(fAccompanying.to_ulong());
}

void tLessonScoreReference::LoadFromStream(tStreamReader& aStream)
{
    fScore.reset();
    fScoreID = aStream.ReadUInt64();
    fPositionStart = ReadPosition(aStream);
    fPositionEnd = ReadPosition(aStream);
    fEvaluated = aStream.ReadByte();
    fAccompanying = aStream.ReadByte();
}

QString tLessonScoreReference::VoiceNames(tScoreVoiceSet aVoices) const
{
    QStringList lNames;
    for (int lVoice = 0; fScore && lVoice < std::min(fScore->TotalVoiceCount(), cScoreReferenceVoices); ++lVoice)
        if (aVoices[lVoice])
            lNames.append(fScore->VoiceIndexString(lVoice));
    return lNames.join(", ");
}
