#pragma once

#include "screens/lesson_finish/vm_lesson_finish.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class tCtrlSkinBtnIcon;
class tKelKernel;
class tRectangle;

/// The stars of a score: five, of which the grade's are lit, or the one star of a perfect score.
class tLessonFinishStars final : public QWidget {
public:
    explicit tLessonFinishStars(QWidget* aParent);

    int Rating() const { return fRating; }
    void SetRating(int aRating);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    int fRating = 0;
    QImage fStarOff;
    QImage fStarOn;
    QImage fStarPerfect;
};

/// The lesson finish: the score, what it means, and the buttons for the next step.
class tLessonFinishFrame final : public QWidget {
public:
    static constexpr QSize cDesignSize{843, 562};

    tLessonFinishFrame(iLessonFinishHost& aHost, QWidget* aParent);

    tVMLessonFinish& VMLessonFinish() { return fVMLessonFinish; }

    void ShowIt(QWidget* aParent, int aResultPercent, tExerciseID aExerciseID, bool aIsCourseMode,
                bool aShowHomeButton);
    /// Centres the screen in the area.
    void ParentPositionChanged(const QSize& aArea);

    int StarRating() const { return fStars->Rating(); }
    tLessonFinishStars* Stars() const { return fStars; }
    QLabel* PercentLabel() const { return fLabelPercent; }
    QLabel* InfoHeaderLabel() const { return fLabelInfoHeader; }
    QPushButton* PreviousButton() const { return fButtonPrevious; }
    QPushButton* RepeatButton() const { return fButtonRepeat; }
    QPushButton* NextButton() const { return fButtonNext; }
    tCtrlSkinBtnIcon* BackButton() const { return fBackButton; }

private:
    void DoNavOptionConfig(tNavigationOptionID aNavOption, bool aVisible, bool aEnabled, const QString& aOptionText);
    void DoLessonFinishConfig(int aResultPercent, tNavigationOptionID aSuggestedOption, const QString& aInfoHeader,
                              const QString& aInfoText);

    tVMLessonFinish fVMLessonFinish;
    double fFontScale = 1.0;
    tLessonFinishStars* fStars;
    QLabel* fLabelPercent;
    QLabel* fLabelInfoHeader;
    QLabel* fLabelInfoText;
    tCtrlSkinBtnIcon* fBackButton;
    QPushButton* fButtonPrevious;
    QPushButton* fButtonRepeat;
    QPushButton* fButtonNext;
};

/// The kernel and the login user as the lesson finish needs them.
class tKernelLessonFinishAdapter final : public iLessonFinishHost {
public:
    explicit tKernelLessonFinishAdapter(tKelKernel& aKernel) : fKernel(aKernel) {}

    const tCourseModuleList* ActiveModules() override;
    tModuleNLesson SelectedLesson(tExerciseID aExerciseID) override;
    int ResultCorrectLevel() override;
    int ResultFailLevel() override;
    bool StepBackSelectedLesson(int aPriorLesson) override;
    bool AdvanceSelectedLesson() override;
    void SaveLoginUser(const QString& aCaller) override;
    void ApplySetupFromCourse() override;
    void ApplySelectedExSetupPreset() override;
    void SetSelectedExerciseActive() override;

private:
    tKelKernel& fKernel;
};

/// The lesson finish in the main window's drop-down area.
class tLessonFinishScreen final : public QObject, public iHostedScreen {
public:
    tLessonFinishScreen(iMainWindow& aMainWindow, std::unique_ptr<iLessonFinishHost> aHost);
    ~tLessonFinishScreen() override;

    QWidget* Panel() override { return fPanel; }
    void Show(const tScreenShowArgs& aArgs) override;
    void ParentPositionChanged(const QRect& aArea) override;

    tLessonFinishFrame& Frame() const { return *fFrame; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    std::unique_ptr<iLessonFinishHost> fHost;
    /// Fills the area; the screen stands centred in it.
    QPointer<QWidget> fPanel;
    tLessonFinishFrame* fFrame;
};

/// Offers the lesson finish to the main window, on `gKelKernel`.
void RegisterLessonFinishScreen();
