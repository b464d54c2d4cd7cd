#pragma once

#include "screens/setup_editor/setup_editor_frame.h"
#include "screens/setup_editor/vm_ex_setup.h"

#include <memory>
#include <vector>

/// The kernel as the setup editor sees it: it records what the editor asks of it.
class tFakeExSetupKernel final : public iExSetupKernel {
public:
    bool TutorMode() const override { return Tutor; }
    std::shared_ptr<tExSetupBase> SelectedExerciseSetup() const override { return Running; }
    void SetSelectedExerciseState(tExerciseState aState) override { States.push_back(aState); }
    void ResetAndApplySelectedPreset(tExerciseID aExerciseID) override { Resets.push_back(aExerciseID); }
    bool CheckShowMicWizard() override { return false; }
    void MarkExSetupCustomized(tExerciseID aExerciseID) override { Customized.push_back(aExerciseID); }

    bool Tutor = false;
    std::shared_ptr<tExSetupBase> Running;
    std::vector<tExerciseState> States;
    std::vector<tExerciseID> Customized;
    std::vector<tExerciseID> Resets;
};

/// The window around the setup editor: it counts the editor's calls.
class tFakeExSetupEditorHost final : public iExSetupEditorHost {
public:
    void GoHome() override { ++HomeClicks; }
    void HideEditor() override { ++Hidden; }
    void ExerciseBegins() override { ++Begun; }
    void ToggleHelp(QWidget*) override { ++HelpToggles; }

    int HomeClicks = 0;
    int Hidden = 0;
    int Begun = 0;
    int HelpToggles = 0;
};
