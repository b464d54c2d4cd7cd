#pragma once

#include <QPointer>

#include "screens/main/main_window.h"
#include "screens/setup_editor/setup_editor_frame.h"

#include <memory>

class tKelKernel;

/// The kernel as the setup editor needs it.
class tKernelExSetupAdapter final : public iExSetupKernel {
public:
    explicit tKernelExSetupAdapter(tKelKernel& aKernel) : fKernel(aKernel) {}

    bool TutorMode() const override;
    std::shared_ptr<tExSetupBase> SelectedExerciseSetup() const override;
    void SetSelectedExerciseState(tExerciseState aState) override;
    void ResetAndApplySelectedPreset(tExerciseID aExerciseID) override;
    bool CheckShowMicWizard() override;
    void MarkExSetupCustomized(tExerciseID aExerciseID) override;

private:
    tKelKernel& fKernel;
};

/// The setup editor in the main window's drop-down area, on the presets of the logged-in user.
class tExSetupEditorScreen final : public QObject, public iHostedScreen, public iExSetupEditorHost {
public:
    tExSetupEditorScreen(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tExSetupEditorScreen() override;

    QWidget* Panel() override { return fPanel; }
    void Show(const tScreenShowArgs& aArgs) override;
    void ParentPositionChanged(const QRect& aArea) override;
    void AfterShow() override
    {
        fFrame->FallBackFromEmptyScoreList();
        fFrame->SavePresetsIfModified();
    }
    void HelpClick() override { ToggleHelp(fFrame); }

    void GoHome() override;
    void HideEditor() override;
    void ExerciseBegins() override;
    void ToggleHelp(QWidget* aRoot) override;

    tExSetupMainFrame& Frame() const { return *fFrame; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    iMainWindow& fMainWindow;
    tKelKernel& fKernel;
    tKernelExSetupAdapter fAdapter;
    /// Fills the area; the editor stands centred in it.
    QPointer<QWidget> fPanel;
    tExSetupMainFrame* fFrame;
};

/// Offers the setup editor and the exercise settings panel to the main window, on `gKelKernel`.
void RegisterSetupScreens();
