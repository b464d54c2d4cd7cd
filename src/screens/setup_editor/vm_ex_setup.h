#pragma once

#include "engine/exercises/base/exercise_defs.h"
#include "music/lists/play_type.h"
#include "questions/setups/ex_setup_base.h"
#include "screens/setup_editor/value_selection.h"

#include <QImage>
#include <QString>

#include <memory>

class tChordExSetup;
class tLessonScoreRefList;
class tLessonScoreReference;
class tMelodyExSetup;
class tRhythmExSetup;
class tScoreLibExSetup;
class tToneDefinitionList;

/// Why the setup editor is shown: before a custom exercise, during one, or for a lesson of the course editor.
enum class tExSetupShowMode { exmCustomNew, exmCustomView, exmCourseEditor };
/// What Begin decided: close; rebuild the lists and close; stay, because the setup has no scores.
enum class tExSetupCanClose { excOkToClose, excResetExSetup, excNoScores };

/// What the setup editor needs of the running program. The main window gives the kernel's.
class iExSetupKernel {
public:
    virtual ~iExSetupKernel() = default;

    virtual bool TutorMode() const = 0;
    /// Null when no exercise is selected.
    virtual std::shared_ptr<tExSetupBase> SelectedExerciseSetup() const = 0;
    virtual void SetSelectedExerciseState(tExerciseState aState) = 0;
    /// Resets the exercise and gives it the user's selected preset. When another exercise is selected, this one
    /// takes its place first.
    virtual void ResetAndApplySelectedPreset(tExerciseID aExerciseID) = 0;
    /// True when the microphone wizard comes first.
    virtual bool CheckShowMicWizard() = 0;
    /// Records with the user's course mode that the exercise now runs a custom setup, and saves the user when that
    /// changed anything.
    virtual void MarkExSetupCustomized(tExerciseID aExerciseID) = 0;
};

/// Shows one family of setups in the editor: the summaries of its settings, their help topics and their examples.
/// In the course editor it edits the lesson's own setup; otherwise a copy of its own, which it keeps between showings.
class tVMExSetupBase {
public:
    virtual ~tVMExSetupBase() = default;
    Q_DISABLE_COPY_MOVE(tVMExSetupBase)

    void PrepareToShow(const std::shared_ptr<tExSetupBase>& aExSetup, tExSetupShowMode aShowMode);
    /// Makes the own copy a setup of that exercise.
    void SetExerciseID(tExerciseID aExerciseID);

    tExerciseID ExerciseID() const { return fExerciseID; }
    bool OwnsExerciseSetup() const { return fOwnsExerciseSetup; }
    tExSetupShowMode ShowMode() const { return fShowMode; }
    tExSetupBase* ExerciseSetup() const { return fExerciseSetup.get(); }
    /// Only of the own copy; otherwise a warning and nothing.
    QString CustomizedPresetName() const;
    void SetCustomizedPresetName(const QString& aName);

    /// The one-line summary of a setting of the master list; plain text.
    virtual QString GetMasterListSettingStr(tExSetupSettingID aSetting) const;
    QString GetDetailListSettingStr(tExSetupSettingID aSetting) const;
    /// The chosen keys, by their major and minor names.
    QString GetKeySignatureList() const;
    /// The chosen root tones, by their major keys.
    QString GetRootToneList() const;
    /// The program-string line of the setting's help, or -1. aSubValue is -1 for the setting itself.
    int GetHintProgStr(tExSetupSettingID aSetting, int aSubValue) const;

    virtual bool CanPlayExample(tExSetupSettingID aSetting, int aSubValue) const;
    virtual void PlayExample(tExSetupSettingID aSetting, int aSubValue);
    /// Null for setups without scores.
    virtual tLessonScoreRefList* GetScoreReferenceList() const { return nullptr; }

    /// The key signature of the major key on each pitch class, from C upwards.
    static int RootKeySignature(int aPitchClass);

protected:
    tVMExSetupBase() = default;

    /// Takes the typed view of the setup, and refreshes what follows from it.
    virtual void BindTypedSetup() = 0;
    bool IsScoreLib() const;

private:
    std::shared_ptr<tExSetupBase> fExerciseSetup;
    tExerciseID fExerciseID = tExerciseID::excNone;
    tExSetupShowMode fShowMode = tExSetupShowMode::exmCustomNew;
    bool fOwnsExerciseSetup = false;
};

class tVMExSetupChord final : public tVMExSetupBase {
public:
    tVMExSetupChord() = default;

    tChordExSetup* ExSetupChord() const { return fExSetupChord; }
    std::shared_ptr<tToneDefinitionList> ToneDefinitionList() const;
    /// Whether the definitions that the list shows are all asked; temporary ones that it hides do not count.
    bool AllMultipleChoiceSelected() const;
    void SetAllMultipleChoiceSelected(bool aValue);
    /// Whether the list shows the definition: a temporary one only while it is asked.
    bool IsListed(int aIndex) const;

    QString GetMasterListSettingStr(tExSetupSettingID aSetting) const override;
    bool CanPlayExample(tExSetupSettingID aSetting, int aSubValue) const override;
    void PlayExample(tExSetupSettingID aSetting, int aSubValue) override;
    int LastChordVariantIndex() const { return fLastChordVariantIndex; }

protected:
    void BindTypedSetup() override;

private:
    int FirstCheckedID() const;
    /// The first play method that the setup enables, with its orders: the voicing examples play that way.
    tPlayType VoicingPlayType() const;
    void PlayVoicingExample(int aVoicing);

    tChordExSetup* fExSetupChord = nullptr;
    int fLastChordVariantIndex = 0;
};

/// The setups that take their questions from scores or generate rhythms.
class tVMExSetupScoreLib : public tVMExSetupBase {
public:
    tScoreLibExSetup* ExSetupScoreLib() const { return fExSetupScoreLib; }
    tVMNoteValueSelectionList& NoteValueSelection() { return fNoteValueSelectionList; }
    tVMTimeSignatureSelectionList& TimeSignatureSelection() { return fTimeSignatureSelectionList; }
    /// Swing needs a meter of quarter beats.
    bool AllowSwing() const;
    int GetScoreRefTempo(const tLessonScoreReference& aScoreReference) const;

    QString GetMasterListSettingStr(tExSetupSettingID aSetting) const override;
    void PlayExample(tExSetupSettingID aSetting, int aSubValue) override;
    tLessonScoreRefList* GetScoreReferenceList() const override;

protected:
    explicit tVMExSetupScoreLib(bool aReducedSetForMelody);

    void BindTypedSetup() override;

private:
    void NoteValuesChanged();
    void TimeSignatureClicked();
    void DoTimeSignatureChanged();

    tScoreLibExSetup* fExSetupScoreLib = nullptr;
    tVMNoteValueSelectionList fNoteValueSelectionList;
    tVMTimeSignatureSelectionList fTimeSignatureSelectionList;
};

class tVMExSetupRhythm final : public tVMExSetupScoreLib {
public:
    static constexpr int cEvaluationSettingCount = 3;

    tVMExSetupRhythm() : tVMExSetupScoreLib(false) {}

    tRhythmExSetup* ExSetupRhythm() const { return fExSetupRhythm; }
    QString GetMasterListSettingStr(tExSetupSettingID aSetting) const override;

protected:
    void BindTypedSetup() override;

private:
    tRhythmExSetup* fExSetupRhythm = nullptr;
};

class tVMExSetupMelody final : public tVMExSetupScoreLib {
public:
    tVMExSetupMelody() : tVMExSetupScoreLib(true) {}

    tMelodyExSetup* ExSetupMelody() const { return fExSetupMelody; }
    QString GetMasterListSettingStr(tExSetupSettingID aSetting) const override;
    bool CanPlayExample(tExSetupSettingID aSetting, int aSubValue) const override;
    void PlayExample(tExSetupSettingID aSetting, int aSubValue) override;

protected:
    void BindTypedSetup() override;

private:
    tMelodyExSetup* fExSetupMelody = nullptr;
};

/// The editor's model: the family that shows the setup, and what Begin does.
class tVMExSetupMain {
public:
    /// The kernel must outlive it.
    explicit tVMExSetupMain(iExSetupKernel& aKernel);

    tExerciseSetupType ActiveExSetupType() const { return fActiveExSetupType; }
    /// Null for `xstNone`.
    tVMExSetupBase* VMExSetup(tExerciseSetupType aType);
    tVMExSetupBase* ActiveVMExSetup() { return VMExSetup(fActiveExSetupType); }
    const tVMExSetupBase* ActiveVMExSetup() const { return const_cast<tVMExSetupMain&>(*this).ActiveVMExSetup(); }
    tVMExSetupChord& VMExSetupChord() { return fVMExSetupChord; }
    tVMExSetupRhythm& VMExSetupRhythm() { return fVMExSetupRhythm; }
    tVMExSetupMelody& VMExSetupMelody() { return fVMExSetupMelody; }

    /// False in tutor mode, which leaves everything as it is.
    bool PrepareToShow(const std::shared_ptr<tExSetupBase>& aExSetup, tExSetupShowMode aShowMode);
    /// aSetupChanged: whether the exercise now runs another setup.
    tExSetupCanClose BeginClicked(bool& aSetupChanged);
    /// The name of the exercise being set up.
    QString GetTitleStr() const;
    /// The picture of free practice, which a setup begun here becomes.
    static void AssignCourseImageToBitmap(QImage& aBitmap);
    static QImage CreateCourseBitmap(double aScale);

private:
    iExSetupKernel& fKernel;
    tExerciseSetupType fActiveExSetupType = tExerciseSetupType::xstNone;
    tVMExSetupChord fVMExSetupChord;
    tVMExSetupRhythm fVMExSetupRhythm;
    tVMExSetupMelody fVMExSetupMelody;
};
