#pragma once

#include "courses/model/lesson_settings.h"
#include "foundation/basic_defs.h"
#include "questions/setups/controlled_setting.h"

#include <QString>

#include <memory>
#include <optional>

class tExPermissions;
class tExSetupBase;
class tStreamReader;
class tStreamWriter;

/// An exercise setup with its texts, pass marks and options; or, without a setup, a page of instruction.
class tCourseLesson {
public:
    static constexpr int cPreviousLesson = -1;

    explicit tCourseLesson(tExerciseID aExerciseID);
    /// With a setup of its own, and without a lesson index.
    tCourseLesson(const tCourseLesson& aLessonToCopy);
    tCourseLesson& operator=(const tCourseLesson&) = delete;

    /// Copies all but the lesson index. Without `aCopySetup` the setup only changes to the other's exercise.
    void Assign(const tCourseLesson& aOther, bool aCopySetup);
    /// Compares neither the lesson index nor the setup.
    bool IsEqual(const tCourseLesson& aOther) const { return fData == aOther.fData; }

    /// None for an instruction lesson.
    const std::shared_ptr<tExSetupBase>& ExSetup() const { return fExSetup; }
    tExerciseID GetExerciseID() const;
    /// Replaces the setup by one that keeps as much of the old one as suits the exercise.
    void SetExerciseID(tExerciseID aExerciseID);
    tToneDefinitionType GetToneDefinitionType() const { return ToneDefinitionTypeOf(GetExerciseID()); }

    /// Both count from 0, and are kept by the module. They are -1 for a lesson that was never in one.
    int ModuleIndex() const { return fData.ModuleIndex; }
    void SetModuleIndex(int aIndex) { fData.ModuleIndex = static_cast<std::int16_t>(aIndex); }
    int LessonIndex() const { return fLessonIndex; }
    void SetLessonIndex(int aIndex) { fLessonIndex = aIndex; }

    /// Empty when the automatic title is to be shown.
    const QString& OwnTitle() const { return fData.Title; }
    void SetOwnTitle(const QString& aTitle) { fData.Title = aTitle; }
    QString GetTitle() const { return fData.Title.isEmpty() ? GetAutoTitle() : fData.Title; }
    QString GetAutoTitle() const;
    /// "2.3", as the user counts.
    QString GetNumberStr() const;
    QString GetNumberAndTitle() const;

    /// HTML in which every line break shows.
    const QString& Description() const { return fData.Description; }
    void SetDescription(const QString& aDescription) { fData.Description = aDescription; }
    /// With the setup's own description where that is wanted, and with working links.
    QString GetDescriptionHtml() const;

    /// There are 16 options; any beyond them is never set.
    bool IsOptionSet(tLessonOption aOption) const;
    void SetOption(tLessonOption aOption, bool aValue);

    int QuestionsInLesson() const { return fData.QuestionsInLesson; }
    /// Also sets the setup's question count.
    void SetQuestionsInLesson(int aCount);
    int SupplementalQuestions() const { return fData.SupplementalQuestions; }
    void SetSupplementalQuestions(int aCount) { fData.SupplementalQuestions = static_cast<std::uint16_t>(aCount); }
    /// The percentage from which the lesson is passed.
    int UpgradeScore() const { return fData.UpgradeScore; }
    void SetUpgradeScore(int aPercent) { fData.UpgradeScore = static_cast<std::uint8_t>(aPercent); }
    /// The percentage below which it is failed.
    int DowngradeScore() const { return fData.DowngradeScore; }
    void SetDowngradeScore(int aPercent) { fData.DowngradeScore = static_cast<std::uint8_t>(aPercent); }
    /// Where a failed lesson sends the student: an index in the module or, when negative, so many lessons back.
    int PriorLesson() const { return fData.PriorLesson; }
    void SetPriorLesson(int aIndex) { fData.PriorLesson = static_cast<std::int16_t>(aIndex); }

    /// The permission that a setting stands for; none for the lesson's own settings and for the pages.
    static std::optional<tControlledSetting> ControlledSettingOf(tLessonSettingID aID);
    tLessonSettings GetUsedSettings() const;
    bool IsFeatureUsed(tLessonSettingID aID) const { return GetUsedSettings().Contains(aID); }
    // These throw for a setting that has no such value.
    bool GetSettingChecked(tLessonSettingID aID) const;
    void SetSettingChecked(tLessonSettingID aID, bool aValue);
    int GetSettingInteger(tLessonSettingID aID) const;
    void SetSettingInteger(tLessonSettingID aID, int aValue);
    static int GetSettingIntegerMin(tLessonSettingID aID);
    static int GetSettingIntegerMax(tLessonSettingID aID);

    /// Writes the whole chunk.
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Reads what follows the exercise in the chunk's body. Throws for data that is damaged or not supported.
    void LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion);

private:
    /// What is copied and compared.
    struct tData {
        QString Title;
        QString Description;
        std::int16_t ModuleIndex = -1;
        std::uint64_t OpaqueWord = 0;
        std::uint16_t Options = 0;
        std::uint16_t QuestionsInLesson = 10;
        std::uint16_t SupplementalQuestions = 0;
        std::uint8_t Reserved = 20;
        std::uint8_t UpgradeScore = 90;
        std::uint8_t DowngradeScore = 70;
        std::int16_t PriorLesson = cPreviousLesson;

        bool operator==(const tData&) const = default;
    };

    tExPermissions& Permissions() const;
    bool StoresOpaqueWord(tLessonVersion aVersion) const;

    tData fData;
    int fLessonIndex = -1;
    std::shared_ptr<tExSetupBase> fExSetup;
};

using tLessonPtr = std::shared_ptr<tCourseLesson>;
