#include "screens/setup_editor/setup_editor_frame.h"

#include "controls/lists/list_box.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "screens/setup_editor/presets_frame.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/sound/test_midi.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExSetupSettingID;

namespace {

class tFakeKernel final : public iExSetupKernel {
public:
    bool TutorMode() const override { return false; }
    std::shared_ptr<tExSetupBase> SelectedExerciseSetup() const override { return Running; }
    void SetSelectedExerciseState(tExerciseState aState) override { States.push_back(aState); }
    void ResetAndApplySelectedPreset() override { ++Resets; }
    bool CheckShowMicWizard() override { return false; }
    void MarkExSetupCustomized(tExerciseID) override {}

    std::shared_ptr<tExSetupBase> Running;
    std::vector<tExerciseState> States;
    int Resets = 0;
};

class tFakeHost final : public iExSetupEditorHost {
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

class SetupEditor : public testing::Test {
protected:
    explicit SetupEditor(QSize aSize = {1024, 600}) : Window(aSize) { ShowAndActivate(&Window); }

    /// Shows the user's selected preset of the exercise, as the main window does before it begins.
    void Show(tExerciseID aExercise, tExSetupShowMode aMode = tExSetupShowMode::exmCustomNew)
    {
        Kernel.Running = tExSetupBase::CreateType(aExercise);
        Frame.ShowIt(&Window, aMode, nullptr, &Presets);
        SettleWidgets();
    }
    QStringList MasterTags() const
    {
        QStringList lTags;
        for (const tListBoxItem* lItem : Frame.MasterList()->Items())
            lTags << (lItem->Tag() < 0 ? (lItem->Text().isEmpty() ? "|" : lItem->Text())
                                       : EnumName(static_cast<tExSetupSettingID>(lItem->Tag())));
        return lTags;
    }
    tListBoxItem* MasterItem(tExSetupSettingID aSetting) const
    {
        for (tListBoxItem* lItem : Frame.MasterList()->Items()) {
            if (lItem->Tag() == Ord(aSetting))
                return lItem;
        }
        return nullptr;
    }
    void ClickMaster(tExSetupSettingID aSetting)
    {
        tListBoxItem* lItem = MasterItem(aSetting);
        ASSERT_NE(lItem, nullptr) << EnumName(aSetting).toStdString();
        Frame.MasterList()->ScrollToItem(lItem);
        SettleWidgets();
        MouseClick(lItem);
        SettleWidgets();
    }
    tListBoxItemExSetup* DetailRow(tExSetupSettingID aSetting, int aSubValue) const
    {
        return Frame.ActiveController()->GetDetailItemByID(aSetting, aSubValue, false);
    }
    void ClickControl(QWidget* aControl)
    {
        Frame.DetailList()->ScrollToItem(static_cast<tListBoxItem*>(aControl->parentWidget()));
        SettleWidgets();
        MouseClick(aControl, QPoint(8, aControl->height() / 2));
        SettleWidgets();
    }
    tExSetupBase& Edited() { return *Frame.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(); }

    tScopedToneLibrary ToneLibrary;
    tTestMidi Midi;
    tTestWindow Window;
    tFakeKernel Kernel;
    tFakeHost Host;
    tCustomExSetupPresets Presets;
    tExSetupMainFrame Frame{Kernel, Host};
};

}  // namespace

TEST_F(SetupEditor, Snapshots)
{
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        Window.resize(lSize);
        for (const auto& [lExercise, lSetting] :
             std::vector<std::pair<tExerciseID, tExSetupSettingID>>{{excChordId, ecsMultipleChoice},
                                                                     {excChordId, ecsGRPTransposition},
                                                                     {excIntvalId, ecsGRPExecution},
                                                                     {excRhythmImit, ecsNoteValues},
                                                                     {excRhythmImit, ecsTimeSignature},
                                                                     {excMelodyDict, ecsGRPMelodyGenerator},
                                                                     {excMelodyDict, ecsPitchRange}}) {
            Show(lExercise);
            ClickMaster(lSetting);
            SaveSnapshot(RenderWidget(&Window), QString("setup_%1_%2_%3")
                                                    .arg(EnumName(lExercise), EnumName(lSetting))
                                                    .arg(lSize.width()));
            EXPECT_GT(Frame.DetailList()->Count(), 0) << EnumName(lExercise).toStdString() << " " << EnumName(lSetting).toStdString();
        }
    }
}
