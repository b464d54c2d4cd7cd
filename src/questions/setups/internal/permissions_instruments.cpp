#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "questions/setups/gui_element_order.h"
#include "questions/setups/permissions.h"
#include "questions/strings.h"

namespace {

/// The two places on the screen while they are being filled, and the instruments that could still take each.
class tPlacement {
public:
    explicit tPlacement(tControlledSettings aUsable)
        : fUpperCandidates(aUsable & cAllowedUpper), fLowerCandidates(aUsable & cAllowedLower)
    {
    }

    tUpperLowerInstruments Chosen() const { return {fUpper, fLower}; }
    int DecidedCount() const { return (fUpper != cInstrumentNotSet) + (fLower != cInstrumentNotSet); }
    bool HasChoiceLeft() const
    {
        return (fUpper == cInstrumentNotSet && !fUpperCandidates.IsEmpty())
               || (fLower == cInstrumentNotSet && !fLowerCandidates.IsEmpty());
    }

    void TakeOnlyCandidates()
    {
        TakeIfOnly(fUpper, fUpperCandidates, fLowerCandidates);
        TakeIfOnly(fLower, fLowerCandidates, fUpperCandidates);
        TakeIfOnly(fUpper, fUpperCandidates, fLowerCandidates);
    }

    void PlaceOneSided(tControlledSettings aForcedOn)
    {
        for (const tControlledSetting lInstrument : aForcedOn) {
            if (cAllowedOnlyUpper.Contains(lInstrument) && lInstrument != fUpper)
                (fUpper == cInstrumentNotSet ? fUpper : fLower) = lInstrument;
            else if (cAllowedOnlyLower.Contains(lInstrument) && lInstrument != fLower)
                (fLower == cInstrumentNotSet ? fLower : fUpper) = lInstrument;
        }
    }

    void FillOpenPlace(tControlledSettings aForcedOn)
    {
        for (const tControlledSetting lInstrument : aForcedOn) {
            if (fLower == cInstrumentNotSet && lInstrument != fUpper)
                fLower = lInstrument;
            if (fUpper == cInstrumentNotSet && lInstrument != fLower)
                fUpper = lInstrument;
        }
    }

    void PlaceByOrder(tControlledSetting aFirst, tControlledSetting aSecond, const tGUIelementOrder& aOrder)
    {
        const auto lPositionOf = [&](tControlledSetting aInstrument) {
            const auto lElement = tExPermissions::ControlToVisible(aInstrument);
            return lElement ? aOrder.IndexOf(*lElement) : -1;
        };
        const int lOrder0 = lPositionOf(aFirst);
        const int lOrder1 = lPositionOf(aSecond);
        if (lOrder0 < 0 || lOrder1 < 0)
            WarnInternal("tExPermissions.GetForcedUpperLower: Forced instruments not found in GUIorder lOrder0:%d "
                         "lOrder1:%d",
                         lOrder0, lOrder1);
        fUpper = lOrder0 < lOrder1 ? aFirst : aSecond;
        fLower = lOrder0 < lOrder1 ? aSecond : aFirst;
    }

    void PlaceBelow(tControlledSetting aInstrument)
    {
        fLower = aInstrument;
        fUpperCandidates.Exclude(aInstrument);
        if (fUpperCandidates.Count() == 1)
            fUpper = *fUpperCandidates.begin();
    }

private:
    static void TakeIfOnly(tControlledSetting& aPlace, tControlledSettings aCandidates,
                           tControlledSettings& aOtherCandidates)
    {
        if (aPlace == cInstrumentNotSet && aCandidates.Count() == 1) {
            aPlace = *aCandidates.begin();
            aOtherCandidates.Exclude(aPlace);
        }
    }

    tControlledSetting fUpper = cInstrumentNotSet;
    tControlledSetting fLower = cInstrumentNotSet;
    tControlledSettings fUpperCandidates;
    tControlledSettings fLowerCandidates;
};

QString InstrumentListText(tControlledSetting aChosen, tControlledSettings aCandidates, const tGUIelementOrder& aOrder)
{
    QStringList lNames;
    if (aChosen != cInstrumentNotSet) {
        lNames << tExPermissions::ControlSettingStr(aChosen);
    } else {
        for (const tVisibleElement lElement : aOrder.Elements()) {
            const auto lInstrument = tExPermissions::VisibleToControl(lElement);
            if (lInstrument && aCandidates.Contains(*lInstrument))
                lNames << tExPermissions::ControlSettingStr(*lInstrument);
        }
    }
    return lNames.size() == 1 ? ProgStr(str::OnlyInstrument, lNames.front()) : lNames.join(", ");
}

}  // namespace

tForcedInstruments tExPermissions::GetForcedInstruments()
{
    fCheckedSettings -= fEnabledSettings & cAnswerInstruments;
    return {ForcedOnSet() & cAnswerInstruments, ForcedOffSet() & cAnswerInstruments};
}

tUpperLowerInstruments tExPermissions::GetForcedUpperLower(tControlledSettings aForcedOn,
                                                           const tGUIelementOrder& aGUIorder) const
{
    tPlacement lPlacement(fAvailableSettings - ForcedOffSet());
    lPlacement.TakeOnlyCandidates();
    if (!lPlacement.HasChoiceLeft() || aForcedOn.IsEmpty())
        return lPlacement.Chosen();

    const int lForcedCount = aForcedOn.Count();
    if (lForcedCount > 2)
        WarnInternal("tExPermissions.GetForcedUpperLower: lForcedOnCount:%d", lForcedCount);
    lPlacement.PlaceOneSided(aForcedOn);
    if (lPlacement.DecidedCount() > 0 && lPlacement.DecidedCount() < lForcedCount)
        lPlacement.FillOpenPlace(aForcedOn);
    if (lPlacement.DecidedCount() >= lForcedCount)
        return lPlacement.Chosen();

    if (lPlacement.DecidedCount() > 0)
        WarnInternal("tExPermissions.GetForcedUpperLower: now overwriting chosen items ");
    if (lForcedCount == 2)
        lPlacement.PlaceByOrder(*aForcedOn.begin(), *++aForcedOn.begin(), aGUIorder);
    else
        lPlacement.PlaceBelow(*aForcedOn.begin());
    return lPlacement.Chosen();
}

bool tExPermissions::CorrectForcedInstruments(tControlledSetting aLastChanged)
{
    const tControlledSettings lChangeable = cAnswerInstruments - FixedByExercise() - tControlledSettings{aLastChanged};
    const tControlledSettings lUsable = fEnabledSettings | ForcedOnSet();
    bool lWasUnusable = false;

    for (const tControlledSettings lOneSided : {cAllowedOnlyUpper, cAllowedOnlyLower}) {
        const tControlledSettings lSide = lOneSided | cAllowedUpperAndLower;
        if (lUsable.Intersects(lSide))
            continue;
        lWasUnusable = true;
        if (!fForcedOffExConst.ContainsAll(lSide))
            Assert(ReleaseFirst(ForcedOffSet() & lChangeable, {lOneSided, cAllowedUpperAndLower}, true),
                   "tExPermissions.CorrectForcedInstruments: SearchAdd: none found to add");
    }
    for (const tControlledSettings lOneSided : {cAllowedOnlyUpper, cAllowedOnlyLower}) {
        if ((ForcedOnSet() & lOneSided).Count() <= 1)
            continue;
        lWasUnusable = true;
        Assert(ReleaseFirst(ForcedOnSet() & lChangeable, {lOneSided}, false),
               "tExPermissions.CorrectForcedInstruments: SearchRemove: none found to remove");
    }
    if ((ForcedOnSet() & cAnswerInstruments).Count() > 2) {
        lWasUnusable = true;
        Assert(ReleaseFirst(ForcedOnSet() & lChangeable, {cAllowedUpperAndLower, cAllowedOnlyUpper, cAllowedOnlyLower},
                            false),
               "tExPermissions.CorrectForcedInstruments: >2 forced instruments but none found to remove");
    }
    return lWasUnusable;
}

bool tExPermissions::ReleaseFirst(tControlledSettings aCandidates, std::initializer_list<tControlledSettings> aGroups,
                                  bool aChecked)
{
    for (const tControlledSettings lGroup : aGroups) {
        if (const tControlledSettings lFound = aCandidates & lGroup; !lFound.IsEmpty()) {
            SetEnabled(*lFound.begin(), true);
            SetChecked(*lFound.begin(), aChecked);
            return true;
        }
    }
    return false;
}

tUpperLowerTexts tExPermissions::GetUpperLowerInstrumentList(tExerciseID aExerciseID)
{
    const tForcedInstruments lForced = GetForcedInstruments();
    const tGUIelementOrder lOrder(aExerciseID);
    const auto [lUpper, lLower] = GetForcedUpperLower(lForced.ForcedOn, lOrder);
    const tControlledSettings lFree = cAnswerInstruments - lForced.ForcedOff - tControlledSettings{lUpper, lLower};
    return {InstrumentListText(lUpper, lFree & cAllowedUpper, lOrder),
            InstrumentListText(lLower, lFree & cAllowedLower, lOrder)};
}
