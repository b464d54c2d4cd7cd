#include "screens/course_editor/course_editor_screen.h"

#include "library/scores/sqlite_score_lib.h"
#include "screens/course_editor/course_editor_form.h"
#include "screens/music_library/music_library_form.h"

#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

tCourseEditorScreen::tCourseEditorScreen(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fMainWindow(aMainWindow), fKernel(aKernel), fAdapter(aKernel),
      fForm(new tCourseEditorForm(fAdapter, aMainWindow.Widget()))
{
    fForm->RecentFileList = &fKernel.RecentFiles();
    // The music library opens over the course editor when the course editor asks for it
    fForm->LibraryHooks = MusicLibraryHooks(
        [this]() -> QWidget* { return fForm ? static_cast<QWidget*>(fForm) : fMainWindow.Widget(); },
        fMainWindow.ShowWindowActionProc(), [this]() -> tScoreLibraryBase* { return &fKernel.ScoreLibrary(); });
}

tCourseEditorScreen::~tCourseEditorScreen()
{
    delete fForm;
}

QWidget* tCourseEditorScreen::Panel()
{
    return fForm;
}

void tCourseEditorScreen::Show(const tScreenShowArgs& /*aArgs*/)
{
    const auto& lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser)
        return;
    fForm->CreateShow(fMainWindow.ShowWindowActionProc(), &lUser->CustomExPresets());
}

void RegisterCourseEditorScreen()
{
    RegisterHostedScreen(tHostedScreen::hsCourseEditor, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tCourseEditorScreen>(aMainWindow, *gKelKernel);
    });
}
