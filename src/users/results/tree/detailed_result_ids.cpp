#include "users/results/tree/detailed_result_ids.h"

#include "foundation/diagnostics.h"
#include "library/tones/tone_definition_list.h"
#include "users/results/result_info.h"

#include <algorithm>

namespace {

bool IsBuiltIn(int aID)
{
    return tDetailedResultItem::IsValidID(aID, tDetailedIDKind::BuiltIn);
}

QString BuiltInName(tExerciseID aExercise, int aID)
{
    const tToneDefinitionType lType = ToneDefinitionTypeOf(aExercise);
    Assert(lType != tToneDefinitionType::tdtNone, "tDetailedResultIDs.CheckAddDetailedItem: Invalid exerciseID");
    const tChordDefinitionStatic lDefinition = BuiltInDefinition(lType, aID);
    Assert(lDefinition.TonesCount > 0, "tDetailedResultIDs.CheckAddDetailedItem: Invalid tone definition ID");
    return lDefinition.NamePlainText();
}

}  // namespace

bool tDetailedResultID::IsPredefined() const
{
    return IsBuiltIn(ToneDefinitionID);
}

int tDetailedResultIDs::IndexOfID(int aToneDefinitionID) const
{
    const auto lFound = std::ranges::find(fItems, aToneDefinitionID, &tDetailedResultID::ToneDefinitionID);
    return lFound == fItems.end() ? -1 : static_cast<int>(lFound - fItems.begin());
}

void tDetailedResultIDs::CheckAddDetailedItem(tExerciseID aExerciseID, int aToneDefinitionID, const QString& aName)
{
    if (IndexOfID(aToneDefinitionID) >= 0)
        return;
    const auto lPlace = std::ranges::find_if(fItems, [&](const tDetailedResultID& aListed) {
        return PrecedesDetailedID(aToneDefinitionID, aListed.ToneDefinitionID);
    });
    const QString lName = IsBuiltIn(aToneDefinitionID) ? BuiltInName(aExerciseID, aToneDefinitionID) : aName;
    fItems.insert(lPlace, {aToneDefinitionID, lName});
}

tChordDefinitionStatic BuiltInDefinition(tToneDefinitionType aType, int aID)
{
    tToneDefinitionList lDefinitions(aType);
    lDefinitions.SetExerciseSetupMode(true);  // or a rising and a falling sung interval would read the same
    return lDefinitions.GetDefinedByIDStatic(aID);
}

bool PrecedesDetailedID(int aNewID, int aListedID)
{
    return IsBuiltIn(aNewID) && (aListedID > aNewID || !IsBuiltIn(aListedID));
}
