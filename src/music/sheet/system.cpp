#include "music/sheet/system.h"

#include "foundation/diagnostics.h"

using enum tStaveGroupType;

void tSystem::Clear()
{
    fStaves.clear();
    fSelectedStaveIndex = -1;
}

tStave& tSystem::AddStave(tClefType aClefType, tStaveGroupType aGroupType)
{
    return InsertStave(Count(), aClefType, aGroupType);
}

tStave& tSystem::InsertStave(int aIndex, tClefType aClefType, tStaveGroupType aGroupType)
{
    Assert(aIndex >= 0 && aIndex <= Count(), "tSystem.InsertStave: aIndex:%d Count:%d", aIndex, Count());
    if (fSelectedStaveIndex >= aIndex)
        ++fSelectedStaveIndex;
    tStave& lStave = *fStaves.emplace(fStaves.begin() + aIndex, aClefType, aGroupType);
    lStave.SetLineHeight(fLineHeight);
    return lStave;
}

void tSystem::DeleteStave(int aIndex)
{
    const tStaveGroupType lGroup = (*this)[aIndex].GroupType();
    const int lPartner = lGroup == sgtGrandStaffBegin || lGroup == sgtBracketBegin ? aIndex + 1 : aIndex - 1;
    if (lGroup != sgtNone && HasIndex(lPartner))
        (*this)[lPartner].SetGroupType(sgtNone);
    fStaves.erase(fStaves.begin() + aIndex);

    if (fSelectedStaveIndex >= aIndex)
        fSelectedStaveIndex = fSelectedStaveIndex == aIndex ? -1 : fSelectedStaveIndex - 1;
}

void tSystem::AssignClefs(const tSystem& aOther)
{
    Clear();
    for (const tStave& lStave : aOther)
        AddStave(lStave.ClefType(), lStave.GroupType());
}

void tSystem::AddGrandStaff()
{
    AddStave(tClefType::ctG, sgtGrandStaffBegin);
    AddStave(tClefType::ctF, sgtGrandStaffEnd);
}

void tSystem::ChangeToGrandStaff()
{
    ResetToClef(tCleffSettingV6::csGrandStaff);
}

void tSystem::ResetToClef(tCleffSettingV6 aSetting)
{
    Clear();
    const tClefType lClef = ClefOfSetting(aSetting);
    if (aSetting == tCleffSettingV6::csGrandStaff)
        AddGrandStaff();
    else
        AddStave(lClef == tClefType::ctNoClef ? tClefType::ctG : lClef);
}

void tSystem::SetLineHeight(int aLineHeight)
{
    fLineHeight = std::max(aLineHeight, 1);
    for (tStave& lStave : fStaves)
        lStave.SetLineHeight(fLineHeight);
}

bool tSystem::BeginsGrandStaff(int aIndex) const
{
    return HasIndex(aIndex) && HasIndex(aIndex + 1) && (*this)[aIndex].GroupType() == sgtGrandStaffBegin;
}

int tSystem::UpperStaveIndex(int aIndex) const
{
    return BeginsGrandStaff(aIndex - 1) ? aIndex - 1 : aIndex;
}

int tSystem::LowerStaveIndex(int aIndex) const
{
    return BeginsGrandStaff(aIndex) ? aIndex + 1 : aIndex;
}

tRect tSystem::GetGrandRowRect(int aIndex, int aRow) const
{
    if (!HasIndex(aIndex))
        return {};
    return (*this)[UpperStaveIndex(aIndex)].GetRowRect(aRow).United((*this)[LowerStaveIndex(aIndex)].GetRowRect(aRow));
}
