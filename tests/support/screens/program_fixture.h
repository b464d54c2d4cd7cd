#pragma once

#include "courses/course_defs.h"
#include "engine/kernel/app_host.h"
#include "foundation/basic_defs.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/main/main_form.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class tHomeScreenFrame;

/// The program as main() starts it, with fake devices: the kernel, the main window with the home screen behind
/// everything, and the exercise screen, in a window of 1024 x 600.
class tProgramTest : public testing::Test {
protected:
    /// aRegisterScreens offers the screens that the test needs; without it, those offered already stay.
    explicit tProgramTest(std::function<void()> aRegisterScreens = {});
    ~tProgramTest() override;

    /// The deferred steps and the animations run to their end.
    void Settle();

    /// Null when the home screen is not offered.
    tHomeScreenFrame* Home() const;
    /// The index of the first enabled mode of that source on the home screen, and for a course of that type (of any
    /// type for none); -1 when there is none.
    int ModeOf(tExSetupSource aSource, std::optional<tCourseType> aType = tCourseType::ctStandard) const;
    /// The mode chosen on the home screen, and the screen settled.
    void ClickMode(int aIndex);

    tFakeMidi fMidi;
    tFakeAudio fAudio;
    iAppHost fApp;
    std::unique_ptr<tMainForm> fMain;
    std::unique_ptr<tExerciseContentsForm> fExercise;

private:
    bool fOwnsScreens = false;
};
