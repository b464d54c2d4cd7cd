#pragma once

#include "courses/model/course.h"
#include "foundation/deferred.h"
#include "foundation/dialogs.h"
#include "foundation/events.h"
#include "screens/course_editor/course_properties_frame.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class tHtmlPanel;
class tListBox;

/// Asks for a file to open or to save, as `OSFileDialog` does.
using tAskFileNameProc = std::function<bool(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle,
                                            const QString& aFilter, const QString& aInitialFolder)>;

/// Lets the teacher choose another course, a standard one or a file, and check which of its modules and lessons
/// are to be copied into the edited course. It changes no course: the window imports when it is hidden with OK.
class tCourseLessonSelectorFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize cDesignSize{785, 585};

    explicit tCourseLessonSelectorFrame(QWidget* aParent = nullptr);

    /// The file dialog of Browse.
    tAskFileNameProc AskFileName;

    /// Starts on the choice of a course, with Cancel as the result.
    void PrepareToShow(QWidget* aParent, tShowHidePanelProc aShowHideAction);
    /// The tree's check marks, in the shape of the chosen course.
    tCourseLessonsChecked GetCheckedLessons() const;
    const tCoursePtr& Course() const { return fCourse; }
    tModalResult ModalResult() const { return fModalResult; }
    void SetCourse(tCoursePtr aCourse);

    void Button_InsertClick();
    void Button_CancelClick();
    void Button_BrowseClick();

    tListBox* CourseList() const { return fCourseList; }
    QTreeWidget* Tree() const { return fTree; }
    bool LessonChoiceShown() const;

private:
    /// The title with Cancel and Insert.
    QWidget* CreateTopBar();
    /// The first step: the list of courses to take lessons from.
    void CreateCourseChoice();
    /// The second step: the chosen course's lessons, with the details of the one under the cursor.
    void CreateLessonChoice();
    void LoadTexts();
    void FillCourseList();
    void ShowCourseChoice(bool aShow);
    void FillCourseTree();
    void TreeChangeCheck(QTreeWidgetItem* aItem);
    void ShowLessonInfo(QTreeWidgetItem* aItem);

    tShowHidePanelProc fShowHideAction;
    tModalResult fModalResult = tModalResult::mrCancel;
    tCoursePtr fCourse;
    std::vector<tCoursePtr> fStandardCourses;
    bool fIsUpdating = false;

    QLabel* fTitleLabel = nullptr;
    QPushButton* fCancelButton = nullptr;
    QPushButton* fInsertButton = nullptr;
    QWidget* fCourseChoice = nullptr;
    QLabel* fChooseCourseLabel = nullptr;
    tListBox* fCourseList = nullptr;
    QPushButton* fBrowseButton = nullptr;
    QWidget* fLessonChoice = nullptr;
    QLabel* fCourseTitleLabel = nullptr;
    QLabel* fChooseLessonLabel = nullptr;
    QTreeWidget* fTree = nullptr;
    QLabel* fLessonTitleLabel = nullptr;
    QLabel* fInstructionLessonLabel = nullptr;
    QLabel* fLessonPropTitles = nullptr;
    QLabel* fLessonPropValues = nullptr;
    tHtmlPanel* fLessonDescription = nullptr;
    tSubscription fLanguageNotify;
    tDeferredCalls fDeferred;
};
