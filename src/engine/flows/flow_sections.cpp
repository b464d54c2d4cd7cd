#include "engine/flows/flow_sections.h"

#include "foundation/diagnostics.h"

void tFlowSectionList::Clear()
{
    fSections.clear();
    fCurrentIndex = 0;
    fCurrentReached = false;
}

tFlowSectionIdentifier tFlowSectionList::GetCurrentSection() const
{
    if (fCurrentIndex < 0 || fCurrentIndex >= Count())
        return tFlowSectionIdentifier::fbiNotSet;
    return At(fCurrentIndex).Section;
}

tFlowSectionIdentifier tFlowSectionList::GetPreviousSection() const
{
    if (fCurrentIndex < 1 || fCurrentIndex > Count())
        return tFlowSectionIdentifier::fbiNotSet;
    return At(fCurrentIndex - 1).Section;
}

tSectionAtBeat tFlowSectionList::DetectSectionAndBeat(int aBeatCount)
{
    tSectionAtBeat lResult;
    if (IsEmpty()) {
        WarnInternal("tFlowSectionList.DetectSectionAndBeat: Count=0");
        return lResult;
    }
    fCurrentIndex = std::clamp(fCurrentIndex, 0, Count() - 1);
    if (aBeatCount < At(fCurrentIndex).Beat)
        WarnInternal("tFlowSectionList.DetectSectionAndBeat: aBeatCount:%3d is before current section Beat:%d",
                     aBeatCount, At(fCurrentIndex).Beat);
    // A section that was made current without a beat of its own (the first, or one jumped to) is served before the
    // next one that starts at the same beat.
    if (fCurrentIndex + 1 < Count() && aBeatCount >= At(fCurrentIndex + 1).Beat
        && (fCurrentReached || At(fCurrentIndex + 1).Beat > At(fCurrentIndex).Beat))
        ++fCurrentIndex;
    fCurrentReached = true;
    lResult.More = fCurrentIndex + 1 < Count() && At(fCurrentIndex + 1).Beat == aBeatCount;
    lResult.Section = At(fCurrentIndex).Section;
    if (aBeatCount == At(fCurrentIndex).Beat)
        lResult.BeatType = tSectionBeatType::sbtFirstBeatOfSection;
    return lResult;
}

bool tFlowSectionList::CheckNextBeatIsSection(int aBeatCount, tFlowSectionIdentifier aSection) const
{
    const int lNext = fCurrentIndex + 1;
    return lNext >= 0 && lNext < Count() && At(lNext).Section == aSection && At(lNext).Beat == aBeatCount;
}

int tFlowSectionList::SetCurrentSectionIndex(tFlowSectionIdentifier aSection, int aBeat)
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (At(lIndex).Section == aSection && (aBeat == -1 || At(lIndex).Beat == aBeat)) {
            fCurrentIndex = lIndex;
            fCurrentReached = false;
            return At(lIndex).Beat;
        }
    }
    WarnInternal("tFlowSectionList.SetCurrentSection: Section:%s Beat:%d not found", EnumName(aSection), aBeat);
    return -1;
}
