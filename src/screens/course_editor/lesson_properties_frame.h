#pragma once

#include "controls/base/colors.h"
#include "courses/model/course_module.h"
#include "foundation/deferred.h"
#include "foundation/events.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class tListBox;
class tListBoxItemSubControls;
class tMasterDetailListBoxSet;

/// Everything of a course lesson but its exercise setup: title, description, questions, pass marks, and for each
/// setting of its exercise whether the student may change it or the lesson fixes it, and to what.
///
/// Every control writes at once into the lesson that it was given, the editor's working copy; title, description and
/// the two check boxes are written by `SaveDataToLesson`.
class tLessonPropertiesFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cHeightAnimationMs = 200;

    explicit tLessonPropertiesFrame(QWidget* aParent = nullptr);
    ~tLessonPropertiesFrame() override;

    /// Shows that lesson of that module; the module's lesson titles fill the return-lesson choice.
    void DoShow(QWidget* aParent, tCourseLesson* aLesson, tModulePtr aModule, bool aExerciseIdLocked);
    /// Lets go of the lesson, which is about to go.
    void Unbind();
    void SaveDataToLesson();
    void ExerciseIDChanged(bool aFromExcNone);
    /// A value of the lesson changed elsewhere.
    void DoValueChanged(int aID);
    /// The label of a lesson setting. Asserts for an id that has none.
    static QString LessonPropertyStr(int aID, bool aAlt = false);

    tListBox* MasterList() const { return fMasterList; }
    tListBox* DetailList() const { return fDetailList; }
    QLineEdit* TitleEdit() const { return fTitleEdit; }
    QPlainTextEdit* DescriptionMemo() const { return fDescriptionMemo; }
    QCheckBox* InstructionLessonBox() const { return fInstructionLessonBox; }
    /// The row of a setting on the page shown, if any.
    tListBoxItemSubControls* DetailItem(int aID) const;
    /// Selects the page of that id.
    void SelectPage(int aID);
    /// The remembered page.
    int PageShown() const;
    /// The frame's height nearest aHeight, and at most aMaxHeight, at which the list of pages ends between two of its
    /// rows, so that no page's name or summary shows cut; aHeight itself when the whole list fits.
    int FittingHeight(int aHeight, int aMaxHeight);
    /// Told when the list of pages has been filled anew, as its rows then end elsewhere.
    std::function<void()> OnPagesChanged;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void LoadTexts();
    void UpdateMasterList();
    void UpdateMasterListSettings();
    QString PageSummary(int aID) const;
    void BuildDetailList(int aPage);
    void AddStepperItem(int aID, const QString& aFormat = {});
    void AddCheckBoxItem(int aID);
    void AddPriorLessonItem();
    void AddDetailCtrlSettingItem(int aID, bool aAltTexts = false, bool aForceAlt = false);
    void AddDetailCtrlSettingSubItems(tListBoxItemSubControls* aItem);
    void ExpandDetailCtrlSettingItem(tListBoxItemSubControls* aItem, bool aAnimate);
    void OnRadioClicked(tListBoxItemSubControls* aItem, int aState);
    void OnSegmentButtonsClicked(tListBoxItemSubControls* aItem);
    void CorrectForcedInstruments(int aID);
    void CheckUpdateInstrumentCtrlStatus();
    void AddHelpTopic(QWidget* aControl, int aID, tListBoxItemSubControls* aItem);
    bool IsInstructionLesson() const;
    bool IsFeatureUsed(int aID) const;

    tCourseLesson* fEditedLesson = nullptr;
    tModulePtr fModule;
    bool fIsUpdating = false;
    bool fExerciseIdLocked = false;
    bool fIndentHelpTopic = false;
    std::unique_ptr<tMasterDetailListBoxSet> fLists;

    QWidget* fLayoutMain = nullptr;
    QLabel* fTitleLabel = nullptr;
    QLineEdit* fTitleEdit = nullptr;
    QCheckBox* fInstructionLessonBox = nullptr;
    tListBox* fMasterList = nullptr;
    tListBox* fDetailList = nullptr;
    QWidget* fDescriptionPage = nullptr;
    QPlainTextEdit* fDescriptionMemo = nullptr;
    QCheckBox* fShowExamplesBox = nullptr;
    QPointer<QLabel> fInstrumentStatus;
    QString fDescriptionShown;
    tSubscription fLanguageNotify;
    tDeferredCalls fDeferred;
};
