#include "questions/setups/gui_element_order.h"

#include "foundation/diagnostics.h"
#include "questions/setups/permissions.h"

#include <algorithm>

namespace {

std::vector<tVisibleElement> DefaultOrder(tExerciseID aExerciseID)
{
    using enum tExerciseID;
    using enum tVisibleElement;
    switch (aExerciseID) {
    case excRhythmImit:
    case excRhythmRead: return {ewStaff, ewNone, ewNone, ewNone, ewNone, ewNone, ewMicrophone, ewClap};
    case excRhythmCorr: return {ewStaff, ewNone, ewNone, ewNone, ewNone, ewNone, ewNone, ewMicrophone};
    case excMelodyDict:
        return {ewStaff, ewInstToneNames, ewInstToneLadder, ewNone, ewMicrophone, ewGuitar, ewSolfege, ewPiano};
    case excChordProg:
    case excRhythmDict:
        return {ewStaff, ewInstToneNames, ewInstToneLadder, ewNone, ewGuitar, ewPiano, ewSolfege, ewMultipleChoice};
    case excIntvalSing:
    case excMelodyRead:
    case excMelodyImit:
        return {ewStaff, ewInstToneNames,  ewInstToneLadder, ewGuitar,
                ewPiano, ewMultipleChoice, ewSolfege,        ewMicrophone};
    default:
        return {ewStaff,  ewInstToneNames, ewInstToneLadder, ewMicrophone,
                ewGuitar, ewPiano,         ewSolfege,        ewMultipleChoice};
    }
}

bool IsOneOf(tVisibleElement aElement, tControlledSettings aInstruments)
{
    return aInstruments.Contains(tExPermissions::VisibleToControl(aElement).value_or(cInstrumentNotSet));
}

}  // namespace

void tGUIelementOrder::SetDefault(tExerciseID aExerciseID)
{
    fElements = DefaultOrder(aExerciseID);
}

void tGUIelementOrder::ValidityCheck(tExerciseID aExerciseID)
{
    constexpr int cLatestAddition = 6;
    if (const tVisibleElement lElement = DefaultOrder(aExerciseID)[cLatestAddition]; IndexOf(lElement) < 0)
        fElements.push_back(lElement);
}

int tGUIelementOrder::IndexOf(tVisibleElement aElement) const
{
    const auto lFound = std::ranges::find(fElements, aElement);
    return lFound == fElements.end() ? -1 : static_cast<int>(lFound - fElements.begin());
}

void tGUIelementOrder::SetUpperInstrument(tVisibleElement aElement)
{
    Assert(IsOneOf(aElement, cAllowedUpper), "Invalid Visible element (Upper)");
    std::erase(fElements, aElement);
    fElements.insert(fElements.begin(), aElement);
}

void tGUIelementOrder::SetLowerInstrument(tVisibleElement aElement)
{
    Assert(IsOneOf(aElement, cAllowedLower), "Invalid Visible element (Lower)");
    std::erase(fElements, aElement);
    fElements.push_back(aElement);
}
