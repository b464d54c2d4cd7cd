#include "questions/setups/ex_setup_base.h"

#include "foundation/storage/base64.h"
#include "foundation/streams.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/internal/offered_settings.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"

using enum tExerciseSetupType;

namespace {

constexpr int cFewestQuestions = 5;
constexpr int cMostQuestions = 100;

const char* ClassName(tExerciseSetupType aSetupType)
{
    switch (aSetupType) {
    case xstChord: return "tChordExSetup";
    case xstRhythm: return "tRhythmExSetup";
    default: return "tMelodyExSetup";
    }
}

void CheckVersion(tExerciseSetupType aSetupType, const char* aOperation, tLessonVersion aVersion)
{
    if (!InRange(aVersion, tLessonVersion::lv60, tLessonVersion::lv71))
        FailAssertion("%s.%s: unsupported aLessonVersion:%s", ClassName(aSetupType), aOperation, EnumName(aVersion));
}

void WarnUnsupported(const char* aOperation, tExSetupSettingID aID)
{
    WarnInternal("tExSetupBase.%s: unsupported SetupSettingID:%s", aOperation, EnumName(aID));
}

template <class tSetup>
tSetup* CastOrWarn(tExSetupBase* aSetup, const char* aOperation)
{
    auto* const lSetup = dynamic_cast<tSetup*>(aSetup);
    if (!lSetup)
        WarnInternal("tExSetupBase.%s: wrong type", aOperation);
    return lSetup;
}

}  // namespace

std::shared_ptr<tExSetupBase> tExSetupBase::CreateType(tExerciseID aExerciseID)
{
    return CreateOfType(aExerciseID, ExerciseSetupTypeOf(aExerciseID));
}

std::shared_ptr<tExSetupBase> tExSetupBase::CreateOfType(tExerciseID aExerciseID, tExerciseSetupType aSetupType)
{
    switch (aSetupType) {
    case xstChord: return tChordExSetup::Create(aExerciseID);
    case xstRhythm: return tRhythmExSetup::Create(aExerciseID);
    case xstMelody: return tMelodyExSetup::Create(aExerciseID);
    default: return nullptr;
    }
}

tExSetupBase::tExSetupBase(tExerciseID aExerciseID, tExerciseSetupType aSetupType)
    : fExerciseID(aExerciseID), fExerciseSetupType(aSetupType),
      fFixedAllowedSettings(FixedSettingsOf(aExerciseID, aSetupType)), fPermissions(aExerciseID)
{
    const bool lIsPlainRhythm = aSetupType == xstRhythm && aExerciseID == tExerciseID::excNone;
    if (ExerciseSetupTypeOf(aExerciseID) != aSetupType && !lIsPlainRhythm)
        WarnInternal("%s.Create: unsupported ExerciseID:%s", ClassName(aSetupType), EnumName(aExerciseID));
}

std::shared_ptr<tExSetupBase> tExSetupBase::Clone()
{
    auto lClone = CreateOfType(fExerciseID, fExerciseSetupType);
    lClone->Assign(*this);
    return lClone;
}

void tExSetupBase::SetDefaultValues()
{
    fPermissions.SetDefaultValues();
    fIgnorePermissionEnabledSettings = false;
    fQuestionCount = cDefaultQuestionCount;
}

void tExSetupBase::Assign(tExSetupBase& aSource)
{
    Assert(aSource.fExerciseSetupType == fExerciseSetupType, "Cannot assign exercise setup of different type");
    fQuestionCount = aSource.fQuestionCount;

    tExPermissions& lPermissions = aSource.fPermissions;
    const bool lIsSameExercise = aSource.fExerciseID == fExerciseID;
    fPermissions.Assign(lPermissions, lIsSameExercise);
    if (!lIsSameExercise) {
        fPermissions.RevertPermissions(lPermissions.ForcedOnDefaultSet() | lPermissions.ForcedOffDefaultSet());
        fPermissions.UpdatePermissions();
    }
}

bool tExSetupBase::IsEqual(tExSetupBase& aOther)
{
    return fExerciseSetupType == aOther.fExerciseSetupType && fQuestionCount == aOther.fQuestionCount;
}

tToneDefinitionType tExSetupBase::ToneDefinitionType() const
{
    return fExerciseSetupType == xstMelody ? tToneDefinitionType::tdtScale : ToneDefinitionTypeOf(fExerciseID);
}

tPitchExSetup* tExSetupBase::AsPitch()
{
    return CastOrWarn<tPitchExSetup>(this, "AsPitch");
}

tChordExSetup* tExSetupBase::AsChord()
{
    return CastOrWarn<tChordExSetup>(this, "AsChord");
}

tRhythmGenerateExSetup* tExSetupBase::AsRhythmGenerate()
{
    return CastOrWarn<tRhythmGenerateExSetup>(this, "AsRhythmGenerate");
}

tScoreLibExSetup* tExSetupBase::AsScoreLib()
{
    return CastOrWarn<tScoreLibExSetup>(this, "AsScoreLib");
}

tRhythmExSetup* tExSetupBase::AsRhythm()
{
    return CastOrWarn<tRhythmExSetup>(this, "AsRhythm");
}

tMelodyExSetup* tExSetupBase::AsMelody()
{
    return CastOrWarn<tMelodyExSetup>(this, "AsMelody");
}

bool tExSetupBase::GetSettingChecked(tExSetupSettingID aID) const
{
    WarnUnsupported("GetSettingChecked", aID);
    return false;
}

void tExSetupBase::SetSettingChecked(tExSetupSettingID aID, bool /*aValue*/)
{
    WarnUnsupported("SetSettingChecked", aID);
}

int tExSetupBase::GetSettingInteger(tExSetupSettingID aID) const
{
    if (aID == tExSetupSettingID::ecsQuestionCount)
        return fQuestionCount;
    WarnUnsupported("GetSettingInteger", aID);
    return 0;
}

void tExSetupBase::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    const auto lBounds = fExerciseSetupType == xstRhythm ? std::nullopt : SettingBounds(aID);
    StoreSettingInteger(aID, lBounds ? Clamp(aValue, lBounds->Min, lBounds->Max) : aValue);
}

void tExSetupBase::StoreSettingInteger(tExSetupSettingID aID, int aValue)
{
    if (aID == tExSetupSettingID::ecsQuestionCount)
        SetQuestionCount(aValue);
    else
        WarnUnsupported("SetSettingInteger", aID);
}

int tExSetupBase::GetSettingIntegerMin(tExSetupSettingID aID) const
{
    if (const auto lBounds = SettingBounds(aID))
        return lBounds->Min;
    WarnUnsupported("GetSettingIntegerMin", aID);
    return 0;
}

int tExSetupBase::GetSettingIntegerMax(tExSetupSettingID aID) const
{
    if (const auto lBounds = SettingBounds(aID))
        return lBounds->Max;
    WarnUnsupported("GetSettingIntegerMax", aID);
    return 0;
}

std::optional<tExSetupBase::tBounds> tExSetupBase::SettingBounds(tExSetupSettingID aID) const
{
    if (aID == tExSetupSettingID::ecsQuestionCount)
        return tBounds{cFewestQuestions, cMostQuestions};
    return std::nullopt;
}

void tExSetupBase::SetTimeSignature(tTimeSignatureIndex /*aIndex*/)
{
    WarnInternal("tExSetupBase.SetTimeSignature: This exercise setup does not support setting a TimeSignature");
}

tSolfegeSettings tExSetupBase::EstimateSolfegeKeyboardSettings() const
{
    WarnInternal("tExSetupBase.EstimateSolfegeKeyboardSettings");
    return {};
}

void tExSetupBase::LoadFromStream(tStreamReader& aStream, tLessonVersion aLessonVersion)
{
    CheckVersion(fExerciseSetupType, "LoadFromStream", aLessonVersion);
    const int lStoredSize = aStream.ReadInteger();
    const qsizetype lStart = aStream.Position();
    ReadBody(aStream, aLessonVersion, lStoredSize);
    fPermissions.CorrectValues(aLessonVersion);

    const qsizetype lRead = aStream.Position() - lStart;
    if (lRead != lStoredSize)
        throw eStreamError(OSFormat("%s.LoadFromStream: Exercise setup format has changed: read:%d size:%d",
                                    ClassName(fExerciseSetupType), lRead, lStoredSize));
}

void tExSetupBase::SaveToStream(tStreamWriter& aStream, tLessonVersion aLessonVersion)
{
    CheckVersion(fExerciseSetupType, "SaveToStream", aLessonVersion);
    aStream.WriteSized([&] { WriteBody(aStream, aLessonVersion); });
}

QString tExSetupBase::GetAsBase64(tLessonVersion aLessonVersion)
{
    tStreamWriter lStream;
    SaveToStream(lStream, aLessonVersion);
    lStream.WriteWord(fQuestionCount);
    return StreamToBase64(lStream.Data());
}

bool tExSetupBase::SetAsBase64(tLessonVersion aLessonVersion, const QString& aBase64data)
{
    if (aBase64data.isEmpty())
        return false;
    try {
        tStreamReader lStream(Base64ToBytes(aBase64data).value_or(QByteArray()));
        LoadFromStream(lStream, aLessonVersion);
        fQuestionCount = lStream.TryRead<std::uint16_t>().value_or(cDefaultQuestionCount);
        return true;
    } catch (const std::exception& lError) {
        LogInfo(QString("tExSetupBase.SetAsBase64: ") + lError.what());
        SetDefaultValues();
        return false;
    }
}
