#pragma once

#include "engine/kernel/app_host.h"
#include "foundation/prog_str.h"
#include "screens/home/vm_home_screen.h"
#include "screens/main/main_window.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class tCourse;
class QVBoxLayout;
class tCtrlCollection;
class tKelKernel;

/// The screen behind everything: the student picks a training mode, then an exercise of it, and begins.
class tHomeScreenFrame final : public QWidget, public iHostedScreen, public iHomeScreen {
    Q_OBJECT

public:
    tHomeScreenFrame(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tHomeScreenFrame() override;

    QWidget* Panel() override { return this; }
    void Show(const tScreenShowArgs& aArgs) override;

    bool ResumeSelectedActivity() const override { return fVM->ResumeSelectedActivity(); }
    void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity) override;
    void SetVisible(bool aVisible) override { fVM->SetVisible(aVisible); }

    tVMHomeScreen& VM() const { return *fVM; }
    tCtrlCollection& Activities() const { return *fCollectionActivity; }
    QTreeWidget& Lessons() const { return *fTreeLesson; }
    QPushButton& BeginButton() const { return *fButtonBegin; }
    /// The buttons of the training modes, in the list's order.
    const std::vector<QPushButton*>& ModeButtons() const { return fModeButtons; }
    bool LessonChoiceShowing() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void DoUpdateModeList(const tTrainingModeList& aList);
    void DoUpdateExerciselist(tExerciseID aSelected);
    void DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList);
    void DoUpdateLessonList(int aModule, int aLesson, const tCourse* aCourse);
    void DoSelectedActivityChanged(tExerciseID aExercise);
    void ShowLessonChoice(bool aShow);
    void ActivitySelected(int aSectionIndex, int aItemIndex);
    void LayOut();
    void LoadLanguage();

    iMainWindow& fMainWindow;
    tKelKernel& fKernel;
    QImage fBackground;
    QWidget* fLayoutTrainingMode;
    QLabel* fLabelChooseMode;
    QWidget* fModeList;
    QVBoxLayout* fModeListLayout;
    std::vector<QPushButton*> fModeButtons;
    QWidget* fLayoutLessonChoice;
    QPushButton* fButtonBack;
    QLabel* fLabelCourseTitle;
    QLabel* fLabelActivity;
    tCtrlCollection* fCollectionActivity;
    QTreeWidget* fTreeLesson;
    QLabel* fLabelSelectedActivity;
    QPushButton* fButtonBegin;
    std::unique_ptr<tVMHomeScreen> fVM;
    tSubscription fLanguage;
};

/// Offers the home screen to the main window, on `gKelKernel`.
void RegisterHomeScreen();
