#pragma once

#include "engine/exercises/exercise_managers.h"
#include "engine/kernel/exercise_view.h"
#include "foundation/events.h"
#include "foundation/notify.h"
#include "screens/exercise/screen_elements.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class tCtrlBtnHost;
class tCtrlClap;
class tCtrlImitationBars;
class tCtrlMicrophone;
class tCtrlQuestionProgress;
class tExGuiState;
class tExcBase;
class tExerciseList;
class tImagesBackground;
class tImagesGuitar;
class tImagesPiano;
class tImagesStaff;
class tImagesTone;
class tInstAudioInput;
class tInstChordQuality;
class tInstGuitar;
class tInstMidiInput;
class tInstMultipleChoice;
class tInstPiano;
class tInstSolfege;
class tInstStaff;
class tInstToneLadder;
class tInstToneNames;
class tKelKernel;
class tNoteToolbar;
class tVMNoteToolbar;
enum class tExcGuiProperty : std::uint8_t;

/// The exercise screen: every answer instrument, the seven managers, the button bar, the bar lights, the clap pad,
/// the microphone and the question dots. It never is a window of its own: the main window takes its `MainLayout` into
/// its exercise area. The engine changes the exercise's GUI state, and this form turns each change into the controls.
class tExerciseContentsForm : public QWidget, public iExerciseView {
    Q_OBJECT

public:
    explicit tExerciseContentsForm(tKelKernel& aKernel, QWidget* aParent = nullptr);
    ~tExerciseContentsForm() override;

    QWidget* MainLayout() const { return fLayoutMain; }

    /// The ground's set: the colour of the ground, or a picture stretched over it.
    tImagesBackground* BackgroundImage() const { return fBackgroundImage.get(); }
    QWidget* InstructionsHere() const { return fInstructionsHere; }
    QWidget* ExOptionsHere() const { return fExOptionsHere; }
    tScreenElements& ScreenElements() { return fScreenElements; }
    tVMNoteToolbar& VMNoteToolbar() { return *fVMNoteToolbar; }
    QAction* ActionPlayTonic() const { return fActionPlayTonic; }
    QAction* ActionUndo() const { return fActionUndo; }
    tCtrlBtnHost* ControlButtons() const { return fControlButtons; }
    tCtrlClap* CtrlClap() const { return fCtrlClap; }
    tInstStaff* Staff() const { return fStaff; }
    tCtrlImitationBars* ImitationBars() const { return fCtrlImitationBars; }
    tCtrlQuestionProgress* QuestionProgress() const { return fQuestionProgress; }
    tCtrlMicrophone* Microphone() const { return fCtrlMicrophone; }
    tInstSolfege* SolfegeKeyboard() const { return fSolfegeKeyboard; }
    tInstToneNames* ToneNames() const { return fInstToneNames; }
    tInstToneLadder* ToneLadder() const { return fInstToneLadder; }
    tInstMultipleChoice* MultipleChoice() const { return fMultipleChoice; }
    QLabel* QuestionMark() const { return fQuestionMark; }
    tMngrClap& MngrClap() { return fManagers.Clap; }
    tExerciseManagers& Managers() { return fManagers; }

    void DoExcGuiPropertyChanged(const tExGuiState& aSender, tExcGuiProperty aProperty);
    void SetActiveManager(tExcBase& aExercise);
    void ApplyVisibleInstruments();
    void UpdateLayout();
    void SetButtonFocus(int aButtonIndex);
    void ClapIsAudibleChanged(bool aValue);
    void StaffZoomChanged(double aZoom);
    /// A press on the bar lights or the ground is a clap.
    void BackgroundClap(bool aDown);

    // iExerciseView
    bool FormExists() const override { return true; }
    void SetExerciseActions(bool aCanPlayTonic, bool aCanUndo) override;
    void SetMainLayoutVisible(bool aVisible) override;
    void UpdateWorkareaGUI() override;
    void UpdateFromSettings() override;
    void UpdateGUIfromProfiles() override;
    void AudioInData(const tArrayOfPitchData& aPitchData) override;
    void AudioInputStarted() override;
    void MidiInData(tMidiData aMessage) override;
    bool MidiInputEnabled() const override;
    void SetMicrophoneClapMode(bool aClapMode) override;
    void MicrophoneClapDetected() override;
    void SetMicrophoneLocked(bool aLocked) override;
    bool ClapPadVisible() const override;
    void UpdateClapIsAudible() override;
    tMngrClap* ClapManager() const override { return const_cast<tMngrClap*>(&fManagers.Clap); }
    void ExecuteButtonAction(int aButtonIndex) override;
    void StopPlaying() override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateImages();
    void CreateControls();
    void RegisterElements();
    void WireEvents();
    void AttachHelpTopics();
    void LoadLanguage();
    void UpdateFromUserSettings(tGUINotifyEventType aEvent);
    tExcBase* Selected() const;
    void ApplyFlowProperty(const tExGuiState& aSender, tExcGuiProperty aProperty);
    void ApplyInstrumentProperty(const tExGuiState& aSender, tExcGuiProperty aProperty);

    tKelKernel& fKernel;
    std::unique_ptr<tImagesPiano> fPianoImages;
    std::unique_ptr<tImagesGuitar> fGuitarImages;
    std::unique_ptr<tImagesGuitar> fGuitarImages2;
    std::unique_ptr<tImagesStaff> fStaffImages;
    std::unique_ptr<tImagesTone> fToneImages;
    std::unique_ptr<tImagesBackground> fButtonBackground;
    std::unique_ptr<tImagesBackground> fBackgroundImage;  ///< the ground under the instruments
    tExerciseManagers fManagers;
    std::unique_ptr<tInstAudioInput> fAudioInput;
    std::unique_ptr<tInstMidiInput> fMidiInput;
    std::unique_ptr<tVMNoteToolbar> fVMNoteToolbar;

    QWidget* fLayoutMain;
    tInstStaff* fStaff;
    tInstChordQuality* fChordQuality;
    tInstGuitar* fGuitar;
    tInstPiano* fPiano;
    tInstMultipleChoice* fMultipleChoice;
    tInstSolfege* fSolfegeKeyboard;
    tInstToneNames* fInstToneNames;
    tInstToneLadder* fInstToneLadder;
    tCtrlBtnHost* fControlButtons;
    tCtrlImitationBars* fCtrlImitationBars;
    tCtrlClap* fCtrlClap;
    tCtrlMicrophone* fCtrlMicrophone;
    tCtrlQuestionProgress* fQuestionProgress;
    QLabel* fQuestionMark;
    QWidget* fInstructionsHere;
    QLabel* fInstructionsText;
    QWidget* fExOptionsHere;
    QLabel* fExOptionsText;
    QAction* fActionPlayTonic;
    QAction* fActionUndo;
    std::unique_ptr<tNoteToolbar> fNoteToolbar;
    tScreenElements fScreenElements;
    bool fLastShowFocusEffect = true;
    /// A control that changes its height while the screen is laid out has it laid out once more after.
    bool fInLayout = false;
    bool fLayoutAgain = false;
    tSubscription fLanguage;
    tSubscription fSettingsNotify;
};
