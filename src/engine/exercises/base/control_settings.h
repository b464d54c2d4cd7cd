#pragma once

#include "foundation/basic_defs.h"
#include "questions/setups/permissions.h"
#include "users/settings/settings_defs.h"

class tUserPreferences;
class tUserSettings;

/// The permissions as they hold in a running exercise: those of its setup, with the student's own choices wherever
/// the setup leaves one, and with the two answer instruments that are on screen.
class tExControlSettings : public tExPermissions {
public:
    explicit tExControlSettings(tExerciseID aExerciseID) : tExPermissions(aExerciseID), fExerciseID(aExerciseID) {}

    /// A temporary state comes before the setting's own.
    bool Checked(tControlledSetting aSetting) const override;
    /// `tsbNotSet` takes it away.
    void SetTempChecked(tControlledSetting aSetting, tTriStateBoolean aValue) { fTempChecked[aSetting] = aValue; }
    void SetAvailable(tControlledSetting aSetting, bool aValue) override;
    void Assign(tExPermissions& aSource, bool aFullCopy) override;
    /// Called when the available settings have changed.
    void SetOnCtrlSettingsVisibleChanged(tNotifyEvent aHandler) { fOnCtrlSettingsVisibleChanged = std::move(aHandler); }

    /// Fills in every setting that the student may choose, and chooses the instruments.
    void ApplyUserChoices(const tUserSettings& aSettings, const tUserPreferences& aPreferences);

    /// The instruments and inputs that are checked.
    tAnswerInstruments GetAnswerInstruments() const;
    /// Locks the places that the setup forces, and fills the others from the student's order.
    void UpdateInstruments(const tGUIelementOrder& aGUIorder);
    // An instrument that is put in one place leaves the other. Only the lower place can be emptied, with `ewNone`.
    tVisibleElement UpperInstrument() const { return fUpperInstrument; }
    void SetUpperInstrument(tVisibleElement aValue);
    tVisibleElement LowerInstrument() const { return fLowerInstrument; }
    void SetLowerInstrument(tVisibleElement aValue);
    bool UpperInstLocked() const { return fUpperInstLocked; }
    bool LowerInstLocked() const { return fLowerInstLocked; }
    /// An empty set allows every instrument that can stand above.
    void SetAllowedUpper(tVisibleElements aElements) { fAllowedUpper = aElements; }
    /// The instruments that are offered for the upper place.
    tVisibleElements VisibleUpper() const;
    /// The latest change of the lower instrument was to or from the microphone.
    bool UserChangedMicInput() const { return fUserChangedMicInput; }

private:
    void ApplyUserIntegers(const tUserSettings& aSettings, const tUserPreferences& aPreferences);
    tForcedInstruments ResolveForcedInstruments();
    void LockInstruments(const tUpperLowerInstruments& aForced);
    void Uncheck(tVisibleElement aInstrument);
    void NotifyIfAvailableChanged(tControlledSettings aBefore) const;

    tExerciseID fExerciseID;
    tVisibleElement fUpperInstrument = tVisibleElement::ewNone;
    tVisibleElement fLowerInstrument = tVisibleElement::ewNone;
    bool fUpperInstLocked = false;
    bool fLowerInstLocked = false;
    bool fUserChangedMicInput = false;
    tVisibleElements fAllowedUpper;
    tEnumArray<tControlledSetting, tTriStateBoolean> fTempChecked{};
    tNotifyEvent fOnCtrlSettingsVisibleChanged;
};
