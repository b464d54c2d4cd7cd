#include "courses/assignments/assignment_ids.h"

#include "foundation/enums.h"
#include "foundation/format.h"

#include <algorithm>
#include <bit>

using enum tAssignmentType;

namespace {

QString Assignee(const tAssignmentTypeID& aTypeID)
{
    if (aTypeID.AssignmentType == atClass)
        return QString::number(aTypeID.ClassID);
    return aTypeID.AssignmentType == atPersonal ? aTypeID.Username : "Unknown";
}

}  // namespace

QString AssignmentTypeName(tAssignmentType aType)
{
    return EnumName(aType).mid(2);
}

bool tAssignmentTypeID::IsForMe(const tAssignmentIsForMeInfo& aInfo) const
{
    if (AssignmentType == atClass)
        return aInfo.Classes.empty() || std::ranges::count(aInfo.Classes, ClassID) > 0;
    return AssignmentType != atPersonal || aInfo.Username == cAnyUsername || aInfo.Username == Username;
}

QString tAssignmentTypeID::PrintStr(int aMinLength, bool aRightAlign) const
{
    constexpr int cTypeWidth = 11;
    const auto lPadded = [&](const QString& aText, int aWidth) {
        return aRightAlign ? aText.rightJustified(aWidth) : aText.leftJustified(aWidth);
    };
    QString lText = lPadded(AssignmentTypeName(AssignmentType), cTypeWidth);
    if (AssignmentType == atClass)
        lText += "class";
    lText += AssignmentType == atUserChosen ? "-" : Assignee(*this);
    return lPadded(lText, aMinLength);
}

tAssignmentID tAssignmentID::CreateHashed(const tAssignmentTypeID& aTypeID)
{
    const QString lText = AssignmentTypeName(aTypeID.AssignmentType) + ':' + Assignee(aTypeID);
    std::uint32_t lHash = 0;
    for (const QChar lUnit : lText)
        lHash = std::rotl(lHash, 5) ^ lUnit.unicode();
    return CreateExtendedID(static_cast<std::int32_t>(lHash), true);
}

QString tAssignmentID::PrintStr() const
{
    if (HasAssignmentID)
        return OSFormat("Id:%-20d ", AssignmentID);
    return IsExtended ? OSFormat("Ex:%-20d ", ExtendedID) : OSFormat("Id:%-8d Ex:%-8d ", AssignmentID, ExtendedID);
}
