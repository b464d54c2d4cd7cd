#include "questions/setups/pitch_ex_setup.h"

#include "library/tones/predefined_tones.h"
#include "library/tones/tone_library.h"
#include "music/theory/spelling.h"
#include "questions/setups/internal/common_records.h"

using enum tExSetupSettingID;
using enum tRootNKeyFileV7;
using enum tToneRangeOption;

namespace {

constexpr tToneRange cDefaultCustomRange{53, 72};
/// In semitones. A question about chords or intervals needs every pitch class.
constexpr int cNarrowestChordRange = 11;
constexpr int cNarrowestMelodyRange = 5;
constexpr int cFirstSimplifiedKey = -3;

/// The options by their version-6 codes. The others are stored as the nearest of these.
constexpr tToneRangeOption cRangeCodesV6[] = {tr1octave,    tr2octaves,     tr3octaves, trCustom, trUserVoice,
                                              trSoprano,    trAlto,         trTenor,    trBass,   trMezzoSoprano,
                                              trContraAlto, trCounterTenor, trBaritone};
constexpr tEnumSet<tToneRangeOption> cInstrumentRanges{trInstPiano, trInstGuitar, trInstBass};

/// The tonic's type lies above its on/off state.
constexpr int cTonicTypeFactorV6 = 16;

std::function<tUserVoiceRange()>& UserVoiceRangeProvider()
{
    static std::function<tUserVoiceRange()> gProvider;
    return gProvider;
}

tUserVoiceRange UserVoiceRange()
{
    const auto& lProvider = UserVoiceRangeProvider();
    const tUserVoiceRange lVoice = lProvider ? lProvider() : tUserVoiceRange();
    return lVoice.VoiceRange == trUserVoice ? tUserVoiceRange() : lVoice;
}

constexpr tKeySignaturesFileV7 KeysBetween(int aFirst, int aLast)
{
    return static_cast<tKeySignaturesFileV7>(((1 << (aLast - aFirst + 1)) - 1) << (aFirst + cMaxKeySignature));
}

constexpr bool HasKey(tKeySignaturesFileV7 aKeys, int aKeySignature)
{
    return InRange(aKeySignature, -cMaxKeySignature, cMaxKeySignature)
           && (aKeys & KeysBetween(aKeySignature, aKeySignature)) != 0;
}

constexpr tKeySignaturesFileV7 DefaultKeys(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case tExerciseID::excIntvalComp: return KeysBetween(cFirstGeneratedKey, cLastGeneratedKey);
    case tExerciseID::excScaleId: return KeysBetween(-1, cLastGeneratedKey);
    default: return KeysBetween(-1, 1);
    }
}

}  // namespace

void SetUserVoiceRangeProvider(std::function<tUserVoiceRange()> aProvider)
{
    UserVoiceRangeProvider() = std::move(aProvider);
}

void tPitchExSetup::SetDefaultValues()
{
    tExSetupBase::SetDefaultValues();
    fPlayTonicEnabled = false;
    fPlayTonicType = tTonicType::tncRootTones;
    fRootNKey = rnkRandom;
    fToneRangeOption = tr2octaves;
    fCustomToneRange = cDefaultCustomRange;
    fKeySignatures = DefaultKeys(ExerciseID());
    fKeySignatureCycle = tKeySignCycleFileV6::ksRandom;
    fNewKeyEachQuestion = true;
}

void tPitchExSetup::Assign(tExSetupBase& aSource)
{
    tExSetupBase::Assign(aSource);
    const tPitchExSetup& lSource = *aSource.AsPitch();
    fRootNKey = lSource.fRootNKey;
    fToneRangeOption = lSource.fToneRangeOption;
    fCustomToneRange = lSource.fCustomToneRange;
    fKeySignatures = lSource.fKeySignatures;
    fKeySignatureCycle = lSource.fKeySignatureCycle;
    fNewKeyEachQuestion = lSource.fNewKeyEachQuestion;
    fPlayTonicEnabled = lSource.PlayTonic();
    fPlayTonicType = lSource.PlayTonicType();
    fToneDefinitionList = lSource.ToneDefinitionType() == ToneDefinitionType() ? lSource.fToneDefinitionList : nullptr;
}

bool tPitchExSetup::IsEqual(tExSetupBase& aOther)
{
    const tPitchExSetup& lOther = *aOther.AsPitch();
    return tExSetupBase::IsEqual(aOther) && fRootNKey == lOther.fRootNKey && fToneRangeOption == lOther.fToneRangeOption
           && fKeySignatureCycle == lOther.fKeySignatureCycle
           && KeySignaturesAsRootToneSet() == lOther.KeySignaturesAsRootToneSet();
}

bool tPitchExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsNewKeyEachQuestion: return fNewKeyEachQuestion;
    case ecsPlayTonic: return PlayTonic();
    default: return tExSetupBase::GetSettingChecked(aID);
    }
}

void tPitchExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsNewKeyEachQuestion: fNewKeyEachQuestion = aValue; break;
    case ecsPlayTonic: SetPlayTonic(aValue); break;
    default: tExSetupBase::SetSettingChecked(aID, aValue);
    }
}

int tPitchExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsPitchRange: return Ord(fToneRangeOption);
    case ecsCustomRangeHi: return fCustomToneRange.Hi;
    case ecsCustomRangeLo: return fCustomToneRange.Lo;
    case ecsGRPTransposition: return Ord(fRootNKey);
    case ecsKeyCycle: return Ord(fKeySignatureCycle);
    case ecsPlayTonic: return Ord(PlayTonicType());
    default: return tExSetupBase::GetSettingInteger(aID);
    }
}

void tPitchExSetup::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsPitchRange: fToneRangeOption = static_cast<tToneRangeOption>(aValue); break;
    case ecsCustomRangeHi: SetToneRangeCustomHi(aValue); break;
    case ecsCustomRangeLo: SetToneRangeCustomLo(aValue); break;
    case ecsGRPTransposition: fRootNKey = static_cast<tRootNKeyFileV7>(aValue); break;
    case ecsKeyCycle: fKeySignatureCycle = static_cast<tKeySignCycleFileV6>(aValue); break;
    case ecsPlayTonic: SetPlayTonicType(static_cast<tTonicType>(aValue)); break;
    default: tExSetupBase::StoreSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tBounds> tPitchExSetup::SettingBounds(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsPitchRange: return BoundsOf<tToneRangeOption>();
    case ecsCustomRangeHi: return tBounds{cLowestRangeTone + cNarrowestChordRange, cHighestRangeTone};
    case ecsCustomRangeLo: return tBounds{cLowestRangeTone, cHighestRangeTone - cNarrowestChordRange};
    case ecsGRPTransposition: return BoundsOf<tRootNKeyFileV7>();
    case ecsKeyCycle: return BoundsOf<tKeySignCycleFileV6>();
    case ecsPlayTonic: return tBounds{Ord(tTonicType::tncRootTones), Ord(tTonicType::tncScale)};
    default: return tExSetupBase::SettingBounds(aID);
    }
}

bool tPitchExSetup::GetKeySignatureSetting(int aKeySignature) const
{
    return HasKey(fKeySignatures, aKeySignature);
}

void tPitchExSetup::SetKeySignatureSetting(int aKeySignature, bool aValue)
{
    if (!InRange(aKeySignature, -cMaxKeySignature, cMaxKeySignature)) {
        WarnInternal("tPitchExSetup.SetKeySignatureSetting: Key:%d out of range", aKeySignature);
        return;
    }
    const tKeySignaturesFileV7 lKey = KeysBetween(aKeySignature, aKeySignature);
    fKeySignatures = aValue ? fKeySignatures | lKey : fKeySignatures & ~lKey;
}

bool tPitchExSetup::GetKeySignatures(int aKeySignature) const
{
    if (fRootNKey != rnkRandom)
        return GetKeySignatureSetting(aKeySignature);
    if (UsesSimplifiedRandomKeys() && !PlayTonic())
        return InRange(aKeySignature, cFirstSimplifiedKey, cLastGeneratedKey);
    return InRange(aKeySignature, -cMaxKeySignature, cMaxKeySignature);
}

std::uint16_t tPitchExSetup::KeySignaturesAsRootToneSet() const
{
    std::uint16_t lRoots = 0;
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey) {
        if (GetKeySignatures(lKey))
            lRoots |= 1 << tSpelling(lKey).PitchClass();
    }
    return lRoots;
}

std::uint32_t tPitchExSetup::GetKeySettingHash() const
{
    return fKeySignatures | Ord(fKeySignatureCycle) << 16 | fNewKeyEachQuestion << 20 | Ord(fRootNKey) << 24;
}

int tPitchExSetup::SelectedKeyCount() const
{
    return std::popcount<tKeySignaturesFileV7>(fKeySignatures & KeysBetween(cFirstGeneratedKey, cLastGeneratedKey));
}

bool tPitchExSetup::CanChooseMultipleKeys() const
{
    return fRootNKey == rnkRandom || (GetKeyModeAsV6() == tKeyModeFileV6::kmSpecific && SelectedKeyCount() > 1);
}

bool tPitchExSetup::GetIsSingleKey() const
{
    switch (fRootNKey) {
    case rnkRandom: return !fNewKeyEachQuestion;
    case rnkSpecificKey:
    case rnkSpecificRoot: return SelectedKeyCount() == 1 || !fNewKeyEachQuestion;
    default: return false;
    }
}

bool tPitchExSetup::UsesSimplifiedRandomKeys() const
{
    using enum tExerciseID;
    return tExerciseSet{excChordId, excIntvalId, excChordInv, excIntvalSing}.Contains(ExerciseID());
}

bool tPitchExSetup::PlayTonic() const
{
    return fPlayTonicEnabled && FixedAllowedSettings().Contains(ecsPlayTonic);
}

void tPitchExSetup::SetPlayTonic(bool aValue)
{
    if (HasPitches())
        fPlayTonicEnabled = aValue;
}

tTonicType tPitchExSetup::PlayTonicType() const
{
    if (!HasPitches())
        return tTonicType::tncNone;
    const bool lIsKeylessMelody = ExerciseSetupType() == tExerciseSetupType::xstMelody && !GetIsKeyPossible();
    return lIsKeylessMelody ? tTonicType::tncRootTones : fPlayTonicType;
}

void tPitchExSetup::SetPlayTonicType(tTonicType aType)
{
    if (HasPitches())
        fPlayTonicType = aType;
}

tChordDefinitionBase tPitchExSetup::PlayTonicScaleTones() const
{
    return tChordDefinitionBase(tPredefinedTones::Scale(cMajorScaleID).UsedTones());
}

std::shared_ptr<tToneDefinitionList> tPitchExSetup::ToneDefinitionList() const
{
    if (fToneDefinitionList || !gToneLibrary)
        return fToneDefinitionList;
    return gToneLibrary->GetToneDefinitionList(ToneDefinitionType());
}

tToneRange tPitchExSetup::GetAToneRange(tToneRangeOption aOption) const
{
    return aOption == trCustom ? ToneRangeCustom() : ToneRangeOptionToPitchRange(aOption);
}

tToneRange tPitchExSetup::ToneRangeOptionToPitchRange(tToneRangeOption aOption)
{
    if (aOption != trUserVoice)
        return FixedToneRange(aOption);
    const tUserVoiceRange lVoice = UserVoiceRange();
    return lVoice.VoiceRange == trCustom ? lVoice.CustomRange : FixedToneRange(lVoice.VoiceRange);
}

tClefType tPitchExSetup::ToneRangeClef() const
{
    if (fToneRangeOption != trUserVoice)
        return FixedToneRangeClef(fToneRangeOption);
    const tUserVoiceRange lVoice = UserVoiceRange();
    return lVoice.VoiceRange == trCustom ? ClefOfSetting(lVoice.CustomClef) : FixedToneRangeClef(lVoice.VoiceRange);
}

tToneRange tPitchExSetup::ToneRangeCustom() const
{
    if (!HasPitches())
        FailAssertion("tPitchExSetup.GetCustomToneRange: unsupported fExerciseSetupType:%s",
                      EnumName(ExerciseSetupType()));
    return fCustomToneRange;
}

void tPitchExSetup::SetToneRangeCustom(tToneRange aRange)
{
    if (!HasPitches())
        FailAssertion("tPitchExSetup.SetCustomToneRange: unsupported fExerciseSetupType:%s",
                      EnumName(ExerciseSetupType()));
    const bool lIsMelody = ExerciseSetupType() == tExerciseSetupType::xstMelody;
    fCustomToneRange =
        VerifyToneRange(aRange, fCustomToneRange, lIsMelody ? cNarrowestMelodyRange : cNarrowestChordRange);
}

tToneRange tPitchExSetup::VerifyToneRange(tToneRange aNewToneRange, tToneRange aCurrentToneRange, int aMinRange)
{
    const int lLo = std::max<int>(aNewToneRange.Lo, cLowestRangeTone);
    const int lHi = std::min<int>(aNewToneRange.Hi, cHighestRangeTone);
    if (lHi - lLo >= aMinRange)
        return {lLo, lHi};
    const bool lKeepsHi = lHi != aCurrentToneRange.Hi && lHi - aMinRange >= cLowestRangeTone;
    if (lKeepsHi || lLo + aMinRange > cHighestRangeTone)
        return {lHi - aMinRange, lHi};
    return {lLo, lLo + aMinRange};
}

tKeyChoiceFileV6 tPitchExSetup::GetKeyChoiceAsV6() const
{
    tKeyChoiceFileV6 lStored{.Cycle = fKeySignatureCycle, .IsSpecificRoot = fRootNKey == rnkSpecificRoot};
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        lStored.Keys[lKey - cFirstGeneratedKey] = GetKeySignatureSetting(lKey);
    return lStored;
}

void tPitchExSetup::SetKeyChoiceFromV6(const tKeyChoiceFileV6& aStored, tKeyModeFileV6 aKeyMode, const char* aCaller)
{
    fKeySignatures = 0;
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        SetKeySignatureSetting(lKey, aStored.Keys[lKey - cFirstGeneratedKey]);
    fKeySignatureCycle = aStored.Cycle;

    fRootNKey = rnkRandom;
    if (aKeyMode == tKeyModeFileV6::kmSpecific)
        fRootNKey = aStored.IsSpecificRoot ? rnkSpecificRoot : rnkSpecificKey;
    else if (aKeyMode == tKeyModeFileV6::kmMelody)
        fRootNKey = rnkMelody;
    else if (aKeyMode != tKeyModeFileV6::kmRandom)
        WarnInternal("%s: unsupported _RootNkey:%d", aCaller, aKeyMode);
}

tKeyModeFileV6 tPitchExSetup::GetKeyModeAsV6() const
{
    switch (fRootNKey) {
    case rnkRandom: return tKeyModeFileV6::kmRandom;
    case rnkSpecificKey:
    case rnkSpecificRoot: return tKeyModeFileV6::kmSpecific;
    default: return tKeyModeFileV6::kmMelody;
    }
}

std::uint8_t tPitchExSetup::GetTonicAsV6() const
{
    return StoredByte(Ord(fPlayTonicType) * cTonicTypeFactorV6 + fPlayTonicEnabled);
}

void tPitchExSetup::SetTonicFromV6(std::uint8_t aStored)
{
    fPlayTonicEnabled = aStored % cTonicTypeFactorV6 != 0;
    fPlayTonicType = static_cast<tTonicType>(aStored / cTonicTypeFactorV6);
}

tToneRangeFileV6 tPitchExSetup::GetToneRangeAsV6() const
{
    if (cInstrumentRanges.Contains(fToneRangeOption))
        return {Ord(trCustom), FixedToneRange(fToneRangeOption)};
    const tToneRangeOption lOption = fToneRangeOption == trAltoCclef ? trAlto : fToneRangeOption;
    return {StoredByte(static_cast<int>(std::ranges::find(cRangeCodesV6, lOption) - cRangeCodesV6)), fCustomToneRange};
}

void tPitchExSetup::SetToneRangeFromV6(const tToneRangeFileV6& aStored)
{
    fCustomToneRange = aStored.Range;
    if (aStored.Code >= std::size(cRangeCodesV6))
        return;
    fToneRangeOption = cRangeCodesV6[aStored.Code];
    for (const tToneRangeOption lInstrument : cInstrumentRanges) {
        if (fToneRangeOption == trCustom && FixedToneRange(lInstrument) == aStored.Range)
            fToneRangeOption = lInstrument;
    }
}

void tPitchExSetup::SetToneRangeFromV7(tToneRangeOption aOption, tToneRange aCustomRange)
{
    RequireSupported(IsKnownValue(aOption), OSFormat("Pitch: unsupported aToneRangeV7:%d", aOption));
    fToneRangeOption = aOption;
    fCustomToneRange = aCustomRange;
}
