#pragma once

#include <QPointer>

#include "screens/exercise_settings/exercise_settings_frame.h"
#include "screens/main/main_window.h"

/// The exercise settings panel in the main window's slide-in beside the exercise screen.
class tExerciseSettingsScreen final : public iHostedScreen {
public:
    /// The view model must outlive it.
    explicit tExerciseSettingsScreen(tVMExerciseSettings& aVMExerciseSettings);
    ~tExerciseSettingsScreen() override;

    QWidget* Panel() override { return fPanel; }
    void Show(const tScreenShowArgs& aArgs) override;
    /// Once the slide-in is out, the rows go.
    void Hide() override { fFrame.ClearAll(); }

    tExerciseSettingsFrame& Frame() { return fFrame; }

private:
    QPointer<QWidget> fPanel;
    tExerciseSettingsFrame fFrame;
};
