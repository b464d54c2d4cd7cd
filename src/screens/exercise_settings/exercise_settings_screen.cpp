#include "screens/exercise_settings/exercise_settings_screen.h"

tExerciseSettingsScreen::tExerciseSettingsScreen(tVMExerciseSettings& aVMExerciseSettings)
    : fPanel(new QWidget), fFrame(aVMExerciseSettings)
{
    fPanel->setObjectName("ExerciseSettingsArea");
}

tExerciseSettingsScreen::~tExerciseSettingsScreen()
{
    fFrame.ClearAll();
    delete fPanel;
}

void tExerciseSettingsScreen::Show(const tScreenShowArgs&)
{
    fFrame.CreateShow(fPanel);
}
