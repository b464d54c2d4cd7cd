#pragma once

#include "screens/main/main_window.h"
#include "screens/setup_editor/setup_editor_screen.h"

#include <QPointer>

class tCourseEditorForm;

/// The course editor as the main window opens it: a window of its own, shown until the teacher closes it.
class tCourseEditorScreen final : public iHostedScreen {
public:
    tCourseEditorScreen(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tCourseEditorScreen() override;

    QWidget* Panel() override;
    /// Returns when the window has closed.
    void Show(const tScreenShowArgs& aArgs) override;

private:
    iMainWindow& fMainWindow;
    tKelKernel& fKernel;
    tKernelExSetupAdapter fAdapter;
    QPointer<tCourseEditorForm> fForm;
};

/// Offers the course editor to the main window, on `gKelKernel`.
void RegisterCourseEditorScreen();
