#pragma once

#include "foundation/basic_defs.h"
#include "music/file_vocabulary.h"
#include "questions/setups/controlled_setting.h"

#include <QString>

#include <optional>
#include <vector>

class tGUIelementOrder;
struct tExPermissionsFileV6;
struct tExPermissionsFileV7;

/// One choice of an enumerated setting.
struct tControlledSettingChoice {
    QString Text;
    int ID = 0;
};

struct tForcedInstruments {
    tControlledSettings ForcedOn;
    tControlledSettings ForcedOff;
};

/// `cInstrumentNotSet` leaves a place to the student.
struct tUpperLowerInstruments {
    tControlledSetting Upper = cInstrumentNotSet;
    tControlledSetting Lower = cInstrumentNotSet;

    bool operator==(const tUpperLowerInstruments&) const = default;
};

struct tUpperLowerTexts {
    QString Upper;
    QString Lower;
};

/// For each controlled setting: whether the exercise offers it (available), whether the student may change it
/// (enabled), and its value. A setting that is not enabled is forced to its value.
class tExPermissions {
public:
    /// Knows what the exercise offers and forces; the rest is zero until `SetDefaultValues`.
    explicit tExPermissions(tExerciseID aExerciseID);
    virtual ~tExPermissions() = default;
    Q_DISABLE_COPY_MOVE(tExPermissions)

    /// Leaves `AutoNewQuestionType` as it is.
    void SetDefaultValues();
    /// Copies what the stored form keeps, which also touches the source (see `GetAsFileV7`); with `aFullCopy` the
    /// available settings too. What the exercise itself forces is never copied.
    virtual void Assign(tExPermissions& aSource, bool aFullCopy);
    /// Imposes what the exercise itself forces.
    void UpdatePermissions();
    /// Hands these settings back to the student, unchecked.
    void RevertPermissions(tControlledSettings aPreviousForcedSet);
    /// Derives, after reading, what a stored form of that version does not state.
    void CorrectValues(tLessonVersion aLessonVersion);

    bool Enabled(tControlledSetting aSetting) const { return fEnabledSettings.Contains(aSetting); }
    void SetEnabled(tControlledSetting aSetting, bool aValue) { fEnabledSettings.Set(aSetting, aValue); }
    /// Warns for a setting whose value is an integer.
    virtual bool Checked(tControlledSetting aSetting) const;
    void SetChecked(tControlledSetting aSetting, bool aValue) { fCheckedSettings.Set(aSetting, aValue); }
    bool Available(tControlledSetting aSetting) const { return fAvailableSettings.Contains(aSetting); }
    /// Only for `cDynamicAvailable`.
    virtual void SetAvailable(tControlledSetting aSetting, bool aValue);
    tControlSettingState State(tControlledSetting aSetting) const;
    void SetState(tControlledSetting aSetting, tControlSettingState aState);
    virtual bool ForcedOn(tControlledSetting aSetting) const { return ForcedOnSet().Contains(aSetting); }
    virtual bool ForcedOff(tControlledSetting aSetting) const { return ForcedOffSet().Contains(aSetting); }

    tControlledSettings EnabledSet() const { return fEnabledSettings; }
    void SetEnabledSet(tControlledSettings aSettings) { fEnabledSettings = aSettings; }
    tControlledSettings CheckedSet() const { return fCheckedSettings; }
    void SetCheckedSet(tControlledSettings aSettings) { fCheckedSettings = aSettings; }
    tControlledSettings AvailableSet() const { return fAvailableSettings; }
    /// What the exercise forces, whatever the lesson says.
    tControlledSettings ForcedOnDefaultSet() const { return fForcedOnExConst; }
    tControlledSettings ForcedOffDefaultSet() const { return fForcedOffExConst; }

    /// A setting that is not available reads, and stores, 0.
    int IntegerValue(tControlledSetting aSetting) const;
    void SetIntegerValue(tControlledSetting aSetting, int aValue);

    /// Seconds; 0 is no limit.
    int AnswerTimeLimit() const { return fAnswerTimeLimit; }
    void SetAnswerTimeLimit(int aSeconds) { fAnswerTimeLimit = aSeconds; }
    /// 0 is no limit.
    int MaxPlayQuestion() const { return fMaxPlayQuestion; }
    void SetMaxPlayQuestion(int aCount) { fMaxPlayQuestion = aCount; }
    tAutoNewQuestionType AutoNewQuestionType() const { return fAutoNewQuestionType; }
    void SetAutoNewQuestionType(tAutoNewQuestionType aType) { fAutoNewQuestionType = aType; }
    int AutoNewQuestionDelay() const { return fAutoNewQuestionDelay; }
    void SetAutoNewQuestionDelay(int aSeconds) { fAutoNewQuestionDelay = aSeconds; }
    int AutoNewQuestionThreshold() const { return fAutoNewQuestionThreshold; }
    void SetAutoNewQuestionThreshold(int aPercent) { fAutoNewQuestionThreshold = aPercent; }
    int AutoReplayQuestionDelay() const { return fAutoReplayQuestionDelay; }
    void SetAutoReplayQuestionDelay(int aSeconds) { fAutoReplayQuestionDelay = aSeconds; }
    /// `aaDisabled` while `lsAutoAnswer` is not available.
    tAutoAnswerFileV6 AutoEvaluateType() const;
    void SetAutoEvaluateType(tAutoAnswerFileV6 aType) { fAutoEvaluateType = aType; }
    tCountInPositionFileV71 CountInPosition() const { return fCountInPosition; }
    void SetCountInPosition(tCountInPositionFileV71 aPosition) { fCountInPosition = aPosition; }
    int CountInBars() const { return fCountInBars; }
    void SetCountInBars(int aBars) { fCountInBars = aBars; }
    tToneNamingFileV6 ToneNaming() const { return fToneNaming; }
    void SetToneNaming(tToneNamingFileV6 aNaming) { fToneNaming = aNaming; }
    tNoteArticulationFileV6 NoteArticulation() const { return fNoteArticulation; }
    void SetNoteArticulation(tNoteArticulationFileV6 aArticulation) { fNoteArticulation = aArticulation; }
    tMetronomeClickTypeFileV6 MetronomeClickType() const { return fMetronomeClickType; }
    void SetMetronomeClickType(tMetronomeClickTypeFileV6 aType) { fMetronomeClickType = aType; }

    /// Also unchecks the instruments that the student may choose.
    tForcedInstruments GetForcedInstruments();
    /// Which places on the screen are taken. The student's order decides between two forced instruments that fit both.
    tUpperLowerInstruments GetForcedUpperLower(tControlledSettings aForcedOn, const tGUIelementOrder& aGUIorder) const;
    /// Keeps a lesson's forced instruments usable after its author changed one setting, which is never changed back.
    /// True when they were not.
    bool CorrectForcedInstruments(tControlledSetting aLastChanged);
    /// Names what may appear above and below, for the lesson's author.
    tUpperLowerTexts GetUpperLowerInstrumentList(tExerciseID aExerciseID);

    /// These warn and give -1 for a setting that has no bounds, or no choices.
    static int IntegerMinValue(tControlledSetting aSetting);
    static int IntegerMaxValue(tControlledSetting aSetting);
    static int EnumerationCount(tControlledSetting aSetting);
    /// None for an index outside the choices, and for a setting that has none.
    static std::optional<tControlledSettingChoice> EnumerationElement(tControlledSetting aSetting, int aIndex);
    /// All choices; none for a setting that is not enumerated.
    static std::vector<tControlledSettingChoice> EnumerationElements(tControlledSetting aSetting);

    static std::optional<tControlledSetting> VisibleToControl(tVisibleElement aElement);
    /// Warns for a setting that is no answer instrument.
    static std::optional<tVisibleElement> ControlToVisible(tControlledSetting aSetting);
    /// The name of an instrument or input; empty for other settings.
    static QString ControlSettingStr(tControlledSetting aSetting);
    /// The program string that explains a setting; -1 for none.
    static int ControlToHelpHint(tControlledSetting aSetting, bool aIsWorkbookEdit);

    // The stored forms. The readers throw `eUnsupportedFeature` for what this version cannot do.
    tExPermissionsFileV6 GetAsV6file() const;
    void SetAsV6file(const tExPermissionsFileV6& aRecord);
    /// First folds `AutoNewQuestionType` into the checked state of `lsAutoNewQuestion`, which is how it is stored.
    tExPermissionsFileV7 GetAsFileV7();
    void SetAsFileV7(const tExPermissionsFileV7& aRecord);
    std::uint16_t GetAsFileV71Add() const;
    void SetAsFileV71Add(std::uint16_t aWord);
    std::uint8_t GetAsFileV71AddChord() const;
    void SetAsFileV71AddChord(std::uint8_t aByte);

private:
    tControlledSettings ForcedOnSet() const { return fCheckedSettings - fEnabledSettings; }
    tControlledSettings ForcedOffSet() const
    {
        return tControlledSettings::All() - fCheckedSettings - fEnabledSettings;
    }
    tControlledSettings FixedByExercise() const { return fForcedOnExConst | fForcedOffExConst | fForcedOnOrOffExConst; }
    bool UsesThreshold() const { return fAutoNewQuestionType == tAutoNewQuestionType::anqIfAboveThreshold; }
    /// The fields that the records of both versions have.
    template <class tRecord>
    tRecord GetCommonFields() const;
    template <class tRecord>
    void SetCommonFields(const tRecord& aRecord);
    /// Gives the student the first of the candidates that lies in the earliest group. False when there is none.
    bool ReleaseFirst(tControlledSettings aCandidates, std::initializer_list<tControlledSettings> aGroups,
                      bool aChecked);

    tControlledSettings fEnabledSettings;
    tControlledSettings fCheckedSettings;
    tControlledSettings fAvailableSettings;
    tControlledSettings fForcedOnExConst;
    tControlledSettings fForcedOffExConst;
    tControlledSettings fForcedOnOrOffExConst;  ///< not the student's choice, but the lesson's
    int fAnswerTimeLimit = 0;
    int fMaxPlayQuestion = 0;
    tAutoNewQuestionType fAutoNewQuestionType{};
    int fAutoNewQuestionDelay = 0;
    int fAutoNewQuestionThreshold = 0;
    int fAutoReplayQuestionDelay = 0;
    tAutoAnswerFileV6 fAutoEvaluateType{};
    tCountInPositionFileV71 fCountInPosition{};
    int fCountInBars = 0;
    tToneNamingFileV6 fToneNaming{};
    tNoteArticulationFileV6 fNoteArticulation{};
    tMetronomeClickTypeFileV6 fMetronomeClickType{};
};
