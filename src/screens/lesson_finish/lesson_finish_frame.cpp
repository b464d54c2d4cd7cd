#include "screens/lesson_finish/lesson_finish_frame.h"

#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/model/course.h"
#include "courses/states/course_mode.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/format.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_info.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr tAlphaColor cStrokeColor = 0xFF4B4B4B;
constexpr tAlphaColor cTextColor = 0xFFFFFFFF;
constexpr int cStarDistance = 60;
constexpr int cStarCount = 5;
constexpr int cPerfectRating = 6;
constexpr int cLongHeader = 80;

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

QLabel* WhiteLabel(QWidget* aParent, const char* aName, double aFontSize)
{
    QLabel* const lLabel = PlainTextLabel(aParent, aName, aFontSize, cTextColor);
    lLabel->setAlignment(Qt::AlignCenter);
    return lLabel;
}

/// A push button whose text wraps within it, as a lesson's long title must in a third of the screen's width.
class tWordWrapButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter lPainter(this);
        QStyleOptionButton lOption;
        initStyleOption(&lOption);
        const QString lText = std::exchange(lOption.text, QString());
        lPainter.drawControl(QStyle::CE_PushButton, lOption);
        const QRect lRoom =
            style()->subElementRect(QStyle::SE_PushButtonContents, &lOption, this).marginsRemoved(cTextMargins);
        lPainter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        lPainter.drawText(lRoom, Qt::AlignCenter | Qt::TextWordWrap, lText);
    }

private:
    static constexpr QMargins cTextMargins{6, 2, 6, 2};
};

QPushButton* NavigationButton(QWidget* aParent, const char* aName)
{
    auto* lButton = new tWordWrapButton(aParent);
    lButton->setObjectName(aName);
    SetButtonLook(lButton, tButtonLook::Blue);
    SetFontSize(lButton, 22);
    lButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return lButton;
}

}  // namespace

// Stars

tLessonFinishStars::tLessonFinishStars(QWidget* aParent)
    : QWidget(aParent), fStarOff(BitmapLoadFromResource("AID_StarOff")), fStarOn(BitmapLoadFromResource("AID_StarOn")),
      fStarPerfect(BitmapLoadFromResource("AID_StarPerfect"))
{
    setObjectName("PaintBox_Stars");
    setFixedHeight(138);
}

void tLessonFinishStars::SetRating(int aRating)
{
    fRating = aRating;
    update();
}

void tLessonFinishStars::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pictures are drawn at twice the size that they show
    const auto lDraw = [&](const QImage& aImage, double aLeft) {
        const QSizeF lSize = QSizeF(aImage.size()) / aImage.devicePixelRatio() * 0.5;
        lPainter.drawImage(QRectF(QPointF(aLeft, (height() - lSize.height()) / 2), lSize), aImage);
        return lSize.width();
    };
    if (fRating == cPerfectRating) {
        if (!fStarPerfect.isNull()) {
            const double lWidth = fStarPerfect.width() / fStarPerfect.devicePixelRatio() * 0.5;
            lDraw(fStarPerfect, (width() - lWidth) / 2);
        }
    } else if (fRating >= 0 && fRating <= cStarCount && !fStarOn.isNull() && !fStarOff.isNull()) {
        const double lWidth = fStarOn.width() / fStarOn.devicePixelRatio() * 0.5;
        for (int i = 1; i <= cStarCount; ++i)
            lDraw(i <= fRating ? fStarOn : fStarOff, cStarDistance * i - 180 + (width() - lWidth) / 2);
    }
}

// Frame

tLessonFinishFrame::tLessonFinishFrame(iLessonFinishHost& aHost, QWidget* aParent)
    : QWidget(aParent), fVMLessonFinish(aHost)
{
    auto* lMain = new tRectangle(this, colors::cPanel, cStrokeColor, 1, 8);
    lMain->setObjectName("Rectangle_Main");
    lMain->SetClientAligned(true);
    resize(cDesignSize);

    auto* lColumn = new QVBoxLayout(lMain);
    // The large percentage keeps some room below the panel's top edge; the stars, whose box has room above them,
    // stay where they are
    constexpr int cPercentTop = 20;
    lColumn->setContentsMargins(0, cPercentTop, 0, 30);
    lColumn->setSpacing(0);
    fLabelPercent = WhiteLabel(lMain, "Label_Percent", 120);
    fLabelPercent->setFixedHeight(137);
    lColumn->addWidget(fLabelPercent);
    fStars = new tLessonFinishStars(lMain);
    lColumn->addSpacing(-10 - cPercentTop);
    lColumn->addWidget(fStars);
    fLabelInfoHeader = WhiteLabel(lMain, "Label_InfoHeader", 40);
    fLabelInfoHeader->setContentsMargins(20, 0, 20, 0);
    fLabelInfoHeader->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    lColumn->addWidget(fLabelInfoHeader, 1);
    fLabelInfoText = WhiteLabel(lMain, "Label_InfoText", 20);
    fLabelInfoText->setContentsMargins(40, 0, 40, 0);
    fLabelInfoText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fLabelInfoText->setMinimumHeight(100);
    lColumn->addWidget(fLabelInfoText);

    auto* lButtons = new QWidget(lMain);
    lButtons->setObjectName("Layout_Buttons");
    lButtons->setFixedHeight(88);
    auto* lRow = new QHBoxLayout(lButtons);
    lRow->setContentsMargins(30, 0, 30, 0);
    lRow->setSpacing(4);
    fButtonPrevious = NavigationButton(lButtons, "Button_PreviousLesson");
    fButtonRepeat = NavigationButton(lButtons, "Button_RepeatLesson");
    fButtonNext = NavigationButton(lButtons, "Button_NextLesson");
    for (QPushButton* lButton : {fButtonPrevious, fButtonRepeat, fButtonNext})
        lRow->addWidget(lButton, 1);
    lColumn->addWidget(lButtons);

    fBackButton = new tCtrlSkinBtnIcon(lMain, DataModule_Styling().SkinBtnHost_Transparent,
                                       tVectorSymbolID::vsCircleArrowBack, 1.1);
    fBackButton->setObjectName("SkinButton_Back");
    fBackButton->setFixedSize(44, 44);
    fBackButton->move(8, 8);
    fBackButton->raise();

    fVMLessonFinish.OnNavOptionConfig = [this](tNavigationOptionID aNavOption, bool aVisible, bool aEnabled,
                                               const QString& aOptionText, const QString& /*aOptionLessonTitle*/) {
        DoNavOptionConfig(aNavOption, aVisible, aEnabled, aOptionText);
    };
    fVMLessonFinish.OnLessonFinishConfig = [this](int aResultPercent, tNavigationOptionID aSuggestedOption,
                                                  const QString& aInfoHeader, const QString& aInfoText) {
        DoLessonFinishConfig(aResultPercent, aSuggestedOption, aInfoHeader, aInfoText);
    };
    connect(fButtonPrevious, &QPushButton::clicked, this, [this] { fVMLessonFinish.DoPreviousLessonClicked(); });
    connect(fButtonRepeat, &QPushButton::clicked, this, [this] { fVMLessonFinish.DoRepeatLessonClicked(); });
    connect(fButtonNext, &QPushButton::clicked, this, [this] { fVMLessonFinish.DoNextLessonClicked(); });
    connect(fBackButton, &tCtrlBase::OnClick, this, [this] { fVMLessonFinish.DoBackClicked(); });
}

void tLessonFinishFrame::ShowIt(QWidget* aParent, int aResultPercent, tExerciseID aExerciseID, bool aIsCourseMode,
                                bool aShowHomeButton)
{
    fVMLessonFinish.PrepareToShow(aResultPercent, aExerciseID, aIsCourseMode);
    fBackButton->setVisible(aShowHomeButton);
    if (parentWidget() != aParent)
        setParent(aParent);
    show();
}

void tLessonFinishFrame::ParentPositionChanged(const QSize& aArea)
{
    // An area smaller than the design gets a screen of its own size, so that no side of it is cut off
    if (!aArea.isEmpty())
        resize(cDesignSize.boundedTo(aArea));
    move(std::max(0, static_cast<int>(std::trunc((aArea.width() - width()) * 0.5))),
         std::max(0, static_cast<int>(std::trunc((aArea.height() - height()) * 0.5))));
}

void tLessonFinishFrame::DoNavOptionConfig(tNavigationOptionID aNavOption, bool aVisible, bool aEnabled,
                                           const QString& aOptionText)
{
    QPushButton* lButton = nullptr;
    switch (aNavOption) {
    case tNavigationOptionID::noiPreviousLesson: lButton = fButtonPrevious; break;
    case tNavigationOptionID::noiRepeat: lButton = fButtonRepeat; break;
    case tNavigationOptionID::noiNextLesson:
    case tNavigationOptionID::noiEditExerciseSetup: lButton = fButtonNext; break;
    case tNavigationOptionID::noiBackClicked: return;
    }
    // A hidden button keeps its place, so that the others stay where the student expects them
    QSizePolicy lPolicy = lButton->sizePolicy();
    lPolicy.setRetainSizeWhenHidden(true);
    lButton->setSizePolicy(lPolicy);
    lButton->setVisible(aVisible && aEnabled);
    lButton->setText(aOptionText);
}

void tLessonFinishFrame::DoLessonFinishConfig(int aResultPercent, tNavigationOptionID aSuggestedOption,
                                              const QString& aInfoHeader, const QString& aInfoText)
{
    fLabelPercent->setText(OSFormat("%d %%", aResultPercent));
    fStars->SetRating(ScorePercentToGrade(aResultPercent));
    SetFontSize(fLabelInfoHeader, (aInfoHeader.size() <= cLongHeader ? 40 : 30) * fFontScale);
    fLabelInfoHeader->setText(aInfoHeader);
    fLabelInfoText->setText(aInfoText);
    const auto lLook = [&](bool aSuggested) { return aSuggested ? tButtonLook::Orange : tButtonLook::Blue; };
    SetButtonLook(fButtonPrevious, lLook(aSuggestedOption == tNavigationOptionID::noiPreviousLesson));
    SetButtonLook(fButtonRepeat, lLook(aSuggestedOption == tNavigationOptionID::noiRepeat));
    SetButtonLook(fButtonNext, lLook(aSuggestedOption == tNavigationOptionID::noiNextLesson
                                     || aSuggestedOption == tNavigationOptionID::noiEditExerciseSetup));
}

// Kernel

const tCourseModuleList* tKernelLessonFinishAdapter::ActiveModules()
{
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (lCourse == nullptr) {
        HandleAssertion("tVMLessonFinish.ChangeCurrentLesson: KelKernel.ExerciseCourse not assigned");
        return nullptr;
    }
    return &lCourse->GetActiveModuleList();
}

tModuleNLesson tKernelLessonFinishAdapter::SelectedLesson(tExerciseID aExerciseID)
{
    tLoginUser* lUser = LoginUser();
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (lUser == nullptr || lCourse == nullptr || !lUser->CourseMode().SelectedCourse())
        return cNoLessonPosition;
    return lUser->CourseMode().SelectedCourse()->GetModuleAndLesson(lCourse->IsMixed() ? tExerciseID::excNone
                                                                                       : aExerciseID);
}

int tKernelLessonFinishAdapter::ResultCorrectLevel()
{
    const tExcBase* lSelected = fKernel.Exercises().Selected();
    return lSelected ? lSelected->ResultCorrectLevel() : 90;
}

int tKernelLessonFinishAdapter::ResultFailLevel()
{
    const tExcBase* lSelected = fKernel.Exercises().Selected();
    return lSelected ? lSelected->ResultFailLevel() : 50;
}

bool tKernelLessonFinishAdapter::StepBackSelectedLesson(int aPriorLesson)
{
    tLoginUser* lUser = LoginUser();
    return lUser != nullptr && lUser->SafePriorSelectedLesson(fKernel.ExerciseCourse(), aPriorLesson);
}

bool tKernelLessonFinishAdapter::AdvanceSelectedLesson()
{
    tLoginUser* lUser = LoginUser();
    return lUser != nullptr && lUser->SafeIncrementSelectedLesson(fKernel.ExerciseCourse());
}

void tKernelLessonFinishAdapter::SaveLoginUser(const QString& aCaller)
{
    fKernel.SaveLoginUser(true, true, false, aCaller);
}

void tKernelLessonFinishAdapter::ApplySetupFromCourse()
{
    fKernel.ApplySetupFromCourse(false);
}

void tKernelLessonFinishAdapter::ApplySelectedExSetupPreset()
{
    fKernel.ApplySelectedExSetupPreset();
}

void tKernelLessonFinishAdapter::SetSelectedExerciseActive()
{
    if (fKernel.Exercises().Selected() != nullptr)
        fKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
}

// Screen

tLessonFinishScreen::tLessonFinishScreen(iMainWindow& aMainWindow, std::unique_ptr<iLessonFinishHost> aHost)
    : fHost(std::move(aHost)), fPanel(new QWidget), fFrame(new tLessonFinishFrame(*fHost, fPanel))
{
    fPanel->setObjectName("LessonFinishArea");
    fPanel->installEventFilter(this);
    fFrame->VMLessonFinish().OnCloseLessonFinish = [&aMainWindow](tNavigationOptionID aChoice) {
        aMainWindow.CloseLessonFinish(aChoice);
    };
}

tLessonFinishScreen::~tLessonFinishScreen()
{
    if (fPanel) {
        fPanel->removeEventFilter(this);
        delete fPanel;
    }
}

void tLessonFinishScreen::Show(const tScreenShowArgs& aArgs)
{
    fFrame->ShowIt(fPanel, aArgs.ResultPercent, aArgs.ExerciseID, aArgs.CourseMode, true);
    fFrame->ParentPositionChanged(fPanel->size());
}

void tLessonFinishScreen::ParentPositionChanged(const QRect& aArea)
{
    fFrame->ParentPositionChanged(aArea.size());
}

bool tLessonFinishScreen::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fPanel && aEvent->type() == QEvent::Resize)
        fFrame->ParentPositionChanged(fPanel->size());
    return QObject::eventFilter(aWatched, aEvent);
}

void RegisterLessonFinishScreen()
{
    RegisterHostedScreen(tHostedScreen::hsLessonFinish, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tLessonFinishScreen>(aMainWindow,
                                                     std::make_unique<tKernelLessonFinishAdapter>(*gKelKernel));
    });
}
