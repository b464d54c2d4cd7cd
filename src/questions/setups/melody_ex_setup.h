#pragma once

#include "questions/setups/score_lib_ex_setup.h"

struct tMelodyExSetupV6file;
struct tMelodyExSetupV7file;

/// Which end of a generated melody is bound: to the root, or to the root, third or fifth.
enum class tFirstLastToneLimits : std::uint8_t { fltFirstToneRoot, fltFirstTone135, fltLastToneRoot, fltLastTone135 };

/// The setup of melody dictation, reading and imitation.
class tMelodyExSetup final : public tScoreLibExSetup {
public:
    static std::shared_ptr<tMelodyExSetup> Create(tExerciseID aExerciseID);

    void SetDefaultValues() override;
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    void UpdateDynamicAvailable() override;
    bool GetIsKeyPossible() const override { return UsesScoreLibrary() || CanChooseLastTone(); }
    tScaleMode PlayTonicScaleMode() const override;
    tChordDefinitionBase PlayTonicScaleTones() const override;
    QString GetAutoTitle() const override;

    /// False for the whole-tone and the chromatic scale, which have no tonic to end on.
    bool CanChooseLastTone() const;
    /// How long a tone without rhythm lasts.
    QString GetNoteDurationAtTempoStr() const;

    tMelodyGeneratedTypeFileV6 GeneratedPitchType() const { return fGeneratedPitchType; }
    void SetGeneratedPitchType(tMelodyGeneratedTypeFileV6 aType) { fGeneratedPitchType = aType; }
    int PredefinedScaleID() const { return fPredefinedScaleID; }
    void SetPredefinedScaleID(int aID) { fPredefinedScaleID = aID; }
    /// An index into `cMelodyProgressionPositions`.
    int PredefinedProgressionID() const { return fPredefinedProgressionID; }
    void SetPredefinedProgressionID(int aID) { fPredefinedProgressionID = aID; }
    const tChordDefinitionBase& CustomScale() const { return fCustomScale; }
    void SetCustomScale(const tChordDefinitionBase& aScale) { fCustomScale = aScale; }
    tScaleMode CustomScaleMode() const { return fCustomScaleMode; }
    void SetCustomScaleMode(tScaleMode aMode) { fCustomScaleMode = aMode; }
    bool ExpandScale() const { return fExpandScale; }
    void SetExpandScale(bool aValue) { fExpandScale = aValue; }
    tFirstLastToneLimits FirstLastToneLimits() const { return fFirstLastToneLimits; }
    void SetFirstLastToneLimits(tFirstLastToneLimits aLimits) { fFirstLastToneLimits = aLimits; }
    int TonesCount() const { return fTonesCount; }
    void SetTonesCount(int aCount) { fTonesCount = aCount; }
    /// 0 is no limit. No leap can exceed the ambit, so each setter drags the other value along.
    int MaxInterval() const { return fMaxInterval; }
    void SetMaxInterval(int aValue);
    int MaxAmbitus() const { return fMaxAmbitus; }
    void SetMaxAmbitus(int aValue);

private:
    explicit tMelodyExSetup(tExerciseID aExerciseID) : tScoreLibExSetup(aExerciseID, tExerciseSetupType::xstMelody) {}

    std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const override;
    void StoreSettingInteger(tExSetupSettingID aID, int aValue) override;
    tExSetupSettings GetDynamicSupportedSettings() const override;
    /// Dictation shows the first tone where the other two exercises play it.
    void CarryFirstToneOver(const tMelodyExSetup& aSource, tControlledSetting aFrom, tControlledSetting aTo);

    void ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int aStoredSize) override;
    void WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion) override;
    tMelodyExSetupV6file GetAsMelodyV6file() const;
    void SetAsMelodyV6file(const tMelodyExSetupV6file& aRecord);
    tMelodyExSetupV7file GetAsMelodyV7file(tLessonVersion aLessonVersion);
    void SetAsMelodyV7file(const tMelodyExSetupV7file& aRecord);

    tMelodyGeneratedTypeFileV6 fGeneratedPitchType{};
    tChordDefinitionBase fCustomScale;
    tScaleMode fCustomScaleMode{};
    bool fExpandScale = false;
    tFirstLastToneLimits fFirstLastToneLimits{};
    int fMaxInterval = 0;
    int fMaxAmbitus = 0;
    int fPredefinedScaleID = 0;
    int fTonesCount = 0;
    int fPredefinedProgressionID = 0;
};
