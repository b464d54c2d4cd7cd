#pragma once

#include "controls/skins/skin.h"

/// The program's skins.
struct tStyling {
    tSkinBtnHost SkinBtnHost_Transparent;       ///< icon buttons on any ground: back, help, information
    tSkinBtnHost SkinBtnHost_ToolButton;        ///< tool and play buttons of message boxes and editors
    tSkinBtnHost SkinBtnHost_StaffZoom;         ///< zoom, refresh and report buttons
    tSkinBtnHost SkinBtnHost_Transparent_FS14;  ///< the same as Transparent, with smaller text
    tSkinBtnHost SkinBtnHost_ExerciseContents_NoteToolbar;
    tSkinBtnHost SkinBtnHost_ExerciseContents_MultipleChoice;  ///< also the chord qualities
    tSkinBtnHost SkinBtnHost_ExerciseContents_Purple;          ///< the solfege keyboard
    tSkinBtnHost SkinBtnHost_Main_StaffZoom;
    tSkinBtnHost SkinBtnHost_CourseEditLesson_Stepper;
    tSkinBtnHost SkinBtnHost_ExerciseSettings_Stepper;
    tSkinBtnHost SkinBtnHost_ExSetupMain;            ///< key and piano buttons of the setup editor
    tSkinBtnHost SkinBtnHost_HomeScreen_Blue;        ///< the course editor's tile
    tSkinBtnHost SkinBtnHost_HomeScreen_Purple;      ///< the assignments' tile
    tSkinBtnHost SkinBtnHost_HomeScreen_Orange;      ///< the tile of users and results
    tSkinBtnHost SkinBtnHost_HomeScreen_OrangeDown;  ///< the switch between teacher and student view
    tSkinBtnHost SkinBtnHost_HomeScreen_Green;       ///< the music library's tile
    tSkinBtnHost SkinBtnHost_Results_Navigation;
    tSkinBtnHost SkinBtnHost_ScoreRefEditor_TrimSwitch;
    tSkinBtnHost SkinBtnHost_ScoreRefEditor_TrimStepper;
    tSkinBtnHost SkinBtnHost_ScoreRefEditor_VoiceRole;
    tSkinBtnHost SkinBtnHost_ScoreRefEditor_PlayCursor;
};

/// Built on first use; lasts as long as the program.
const tStyling& DataModule_Styling();
