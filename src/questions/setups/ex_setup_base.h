#pragma once

#include "foundation/basic_defs.h"
#include "music/music_defs.h"
#include "music/theory/solfege.h"
#include "questions/setups/ex_setup_setting.h"
#include "questions/setups/permissions.h"

#include <QString>

#include <memory>
#include <optional>

class tChordExSetup;
class tMelodyExSetup;
class tPitchExSetup;
class tRhythmExSetup;
class tRhythmGenerateExSetup;
class tScoreLibExSetup;
class tStreamReader;
class tStreamWriter;

enum class tExSetupValidationResult { evrOk, evrScoreListEmpty };
enum class tExSetupRhythmType { ertNotSet, ertNoRhythm, ertRhythmSomeTimes, ertRhythmAlways };
enum class tExSetupTempoControl { tclNoTempo, tclFixedTempo, tclQuestionTempo };

/// Everything that decides what one exercise asks, and which aids the student has.
///
/// Saving, comparing and copying all go through the stored form, and bring the setup that is read into line with it
/// (see `tExPermissions::GetAsFileV7`). That is why they are not const.
///
/// The version-6 forms are not checked when they are read, and a field that is not in use may hold anything in any
/// version: whoever indexes or divides with a value checks it first.
class tExSetupBase : public std::enable_shared_from_this<tExSetupBase> {
public:
    static constexpr int cDefaultQuestionCount = 15;

    /// The default setup of an exercise; none for `excNone`.
    static std::shared_ptr<tExSetupBase> CreateType(tExerciseID aExerciseID);
    virtual ~tExSetupBase() = default;
    Q_DISABLE_COPY_MOVE(tExSetupBase)

    /// A new setup of the same exercise, to which this one is assigned.
    std::shared_ptr<tExSetupBase> Clone();
    virtual void SetDefaultValues();
    /// Throws for a setup of another `ExerciseSetupType`. The exercise may differ.
    virtual void Assign(tExSetupBase& aSource);
    virtual bool IsEqual(tExSetupBase& aOther);

    tExerciseID ExerciseID() const { return fExerciseID; }
    tExerciseSetupType ExerciseSetupType() const { return fExerciseSetupType; }
    tToneDefinitionType ToneDefinitionType() const;
    int QuestionCount() const { return fQuestionCount; }
    void SetQuestionCount(int aCount) { fQuestionCount = static_cast<std::uint16_t>(aCount); }
    tExPermissions& Permissions() { return fPermissions; }
    const tExPermissions& Permissions() const { return fPermissions; }
    /// While it is set, `IsEqual` overlooks which settings the student may choose.
    bool IgnorePermissionEnabledSettings() const { return fIgnorePermissionEnabledSettings; }
    void SetIgnorePermissionEnabledSettings(bool aValue) { fIgnorePermissionEnabledSettings = aValue; }
    /// The preset that this setup came from. It is neither copied, compared nor stored.
    const QString& CustomizedPresetName() const { return fCustomizedPresetName; }
    void SetCustomizedPresetName(const QString& aName) { fCustomizedPresetName = aName; }

    /// The same object as that class; null, with a warning, when it is of another.
    tPitchExSetup* AsPitch();
    tChordExSetup* AsChord();
    tRhythmGenerateExSetup* AsRhythmGenerate();
    tScoreLibExSetup* AsScoreLib();
    tRhythmExSetup* AsRhythm();
    tMelodyExSetup* AsMelody();

    /// The settings that the exercise offers with the present values.
    tExSetupSettings GetSupportedSettings() const { return fFixedAllowedSettings | GetDynamicSupportedSettings(); }
    bool GetIsSettingSupported(tExSetupSettingID aID) const { return GetSupportedSettings().Contains(aID); }
    // A setting that has no such value here gives a warning, and false or 0.
    virtual bool GetSettingChecked(tExSetupSettingID aID) const;
    virtual void SetSettingChecked(tExSetupSettingID aID, bool aValue);
    virtual int GetSettingInteger(tExSetupSettingID aID) const;
    /// Chord and melody setups keep the value within its bounds.
    void SetSettingInteger(tExSetupSettingID aID, int aValue);
    int GetSettingIntegerMin(tExSetupSettingID aID) const;
    int GetSettingIntegerMax(tExSetupSettingID aID) const;

    /// Decides anew which permissions the material allows.
    virtual void UpdateDynamicAvailable() {}
    virtual tExSetupValidationResult ValidateData() const { return tExSetupValidationResult::evrOk; }
    virtual tTimeSignatureIndex TimeSignature() const { return tTimeSignatureIndex::tsNotSet; }
    virtual void SetTimeSignature(tTimeSignatureIndex aIndex);
    virtual bool UsesCustomizedTones() const { return false; }
    /// Whether the questions stand in a key.
    virtual bool GetIsKeyPossible() const { return false; }
    virtual tExSetupRhythmType GetHasRhythm() const { return tExSetupRhythmType::ertNotSet; }
    virtual tExSetupTempoControl TempoControl() const { return tExSetupTempoControl::tclNoTempo; }
    /// The tempo, when the setup fixes one.
    virtual std::optional<int> GetTempo() const { return std::nullopt; }
    virtual tSolfegeSettings EstimateSolfegeKeyboardSettings() const;
    /// Plain text.
    virtual QString GetAutoTitle() const { return {}; }
    virtual bool SupportsAutoDescription() const { return false; }
    /// HTML.
    virtual QString GetAutoDescription() const { return {}; }
    /// Whether the questions come from a list of scores that is not empty.
    virtual bool ExSetupHasScores() const { return false; }

    /// The size of the records, and the records. Reading throws for data that is cut, damaged or not supported,
    /// and keeps what it had applied by then.
    void LoadFromStream(tStreamReader& aStream, tLessonVersion aLessonVersion);
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aLessonVersion);
    /// The stream form and the question count.
    QString GetAsBase64(tLessonVersion aLessonVersion);
    /// False for an empty text, which changes nothing, and for one that cannot be read, which leaves the defaults.
    bool SetAsBase64(tLessonVersion aLessonVersion, const QString& aBase64data);

protected:
    struct tBounds {
        int Min;
        int Max;
    };

    tExSetupBase(tExerciseID aExerciseID, tExerciseSetupType aSetupType);

    /// From the first member of an enumeration to its last.
    template <tEnumeration E>
    static constexpr tBounds BoundsOf()
    {
        return {0, cEnumCount<E> - 1};
    }
    virtual std::optional<tBounds> SettingBounds(tExSetupSettingID aID) const;
    virtual void StoreSettingInteger(tExSetupSettingID aID, int aValue);
    virtual tExSetupSettings GetDynamicSupportedSettings() const { return {}; }
    tExSetupSettings FixedAllowedSettings() const { return fFixedAllowedSettings; }

    virtual void ReadBody(tStreamReader& aStream, tLessonVersion aLessonVersion, int aStoredSize) = 0;
    virtual void WriteBody(tStreamWriter& aStream, tLessonVersion aLessonVersion) = 0;

    /// Compares two stored records, minding `IgnorePermissionEnabledSettings`.
    template <class tRecord>
    bool Compare(const tRecord& aOwn, tRecord aOther) const
    {
        if (fIgnorePermissionEnabledSettings)
            aOther.Permissions.epEnabledSettings = aOwn.Permissions.epEnabledSettings;
        return aOwn == aOther;
    }

private:
    static std::shared_ptr<tExSetupBase> CreateOfType(tExerciseID aExerciseID, tExerciseSetupType aSetupType);

    const tExerciseID fExerciseID;
    const tExerciseSetupType fExerciseSetupType;
    const tExSetupSettings fFixedAllowedSettings;
    std::uint16_t fQuestionCount = cDefaultQuestionCount;
    tExPermissions fPermissions;
    bool fIgnorePermissionEnabledSettings = false;
    QString fCustomizedPresetName;
};
