#include "screens/setup_editor/setup_editor_screen.h"

#include "courses/states/course_mode.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/app_state.h"
#include "library/scores/sqlite_score_lib.h"
#include "screens/exercise_settings/exercise_settings_screen.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/music_library/music_library_form.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QEvent>

namespace {

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

}  // namespace

// Kernel

bool tKernelExSetupAdapter::TutorMode() const
{
    return fKernel.TutorMode();
}

std::shared_ptr<tExSetupBase> tKernelExSetupAdapter::SelectedExerciseSetup() const
{
    const tExcBase* lSelected = fKernel.Exercises().Selected();
    return lSelected != nullptr ? lSelected->ExerciseSetup() : nullptr;
}

void tKernelExSetupAdapter::SetSelectedExerciseState(tExerciseState aState)
{
    if (fKernel.Exercises().Selected() != nullptr)
        fKernel.Exercises().SetSelectedState(aState);
}

void tKernelExSetupAdapter::ResetAndApplySelectedPreset(tExerciseID aExerciseID)
{
    // Another exercise may have come to run under the editor: the one shown takes its place, without a lesson and
    // inactive until Begin activates it.
    if (fKernel.Exercises().SelectedExID() != aExerciseID)
        fKernel.SetMode(Ord(aExerciseID), false, false);
    tExcBase* lSelected = fKernel.Exercises().Selected();
    if (lSelected == nullptr || lSelected->ExerciseID() != aExerciseID)
        return;
    lSelected->ResetExercise();
    fKernel.ApplySelectedExSetupPreset();
}

bool tKernelExSetupAdapter::CheckShowMicWizard()
{
    return fKernel.CheckShowMicWizard();
}

void tKernelExSetupAdapter::MarkExSetupCustomized(tExerciseID aExerciseID)
{
    tLoginUser* lUser = LoginUser();
    if (lUser != nullptr
        && lUser->CourseMode().SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmBegin, aExerciseID))
        fKernel.SaveLoginUser(true, true, false, "tVMExSetupMain.BeginClicked");
}

// Screen

tExSetupEditorScreen::tExSetupEditorScreen(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fMainWindow(aMainWindow), fKernel(aKernel), fAdapter(aKernel), fPanel(new QWidget),
      fFrame(new tExSetupMainFrame(fAdapter, *this, fPanel))
{
    fPanel->setObjectName("ExSetupEditorArea");
    fPanel->installEventFilter(this);
    fFrame->OnSavePresets = [this] { fMainWindow.SavePresets(); };
    fFrame->LibraryHooks =
        MusicLibraryHooks([this] { return fMainWindow.Widget(); }, fMainWindow.ShowWindowActionProc(),
                          [this]() -> tScoreLibraryBase* { return &fKernel.ScoreLibrary(); });
}

tExSetupEditorScreen::~tExSetupEditorScreen()
{
    fPanel->removeEventFilter(this);
    delete fPanel;
}

void tExSetupEditorScreen::Show(const tScreenShowArgs& aArgs)
{
    tLoginUser* lUser = LoginUser();
    if (lUser == nullptr)
        return;
    fFrame->ShowIt(fPanel, aArgs.SetupMode, nullptr, &lUser->CustomExPresets());
    fFrame->ParentPositionChanged(fPanel->size());
}

void tExSetupEditorScreen::ParentPositionChanged(const QRect& aArea)
{
    fFrame->ParentPositionChanged(aArea.size());
}

bool tExSetupEditorScreen::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fPanel && aEvent->type() == QEvent::Resize && fFrame->isVisible())
        fFrame->ParentPositionChanged(fPanel->size());
    return QObject::eventFilter(aWatched, aEvent);
}

void tExSetupEditorScreen::GoHome()
{
    fMainWindow.GoHome();
}

void tExSetupEditorScreen::HideEditor()
{
    fMainWindow.ShowDropDownView(false, true);
}

void tExSetupEditorScreen::ExerciseBegins()
{
    fKernel.AppStateChanged(tAppStateChanged::ascExerciseBegin);
}

void tExSetupEditorScreen::ToggleHelp(QWidget* aRoot)
{
    if (tInfoLayerFrame::IsShowing())
        tInfoLayerFrame::Instance().HideInfoLayer();
    else
        tInfoLayerFrame::CreateShow(aRoot, fMainWindow.ShowWindowActionProc(), nullptr);
}

void RegisterSetupScreens()
{
    RegisterHostedScreen(tHostedScreen::hsExerciseSetup,
                         [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
                             if (gKelKernel == nullptr)
                                 return nullptr;
                             return std::make_unique<tExSetupEditorScreen>(aMainWindow, *gKelKernel);
                         });
    RegisterHostedScreen(tHostedScreen::hsExerciseSettings,
                         [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
                             // The settings view model belongs to the program's main window.
                             auto* lMainForm = dynamic_cast<tMainForm*>(&aMainWindow);
                             if (lMainForm == nullptr)
                                 return nullptr;
                             return std::make_unique<tExerciseSettingsScreen>(lMainForm->VMExerciseSettings());
                         });
}
