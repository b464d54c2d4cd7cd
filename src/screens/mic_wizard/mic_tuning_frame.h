#pragma once

#include "controls/base/colors.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "music/lists/stable_pitch.h"
#include "screens/main/main_window.h"
#include "screens/mic_wizard/mic_checks.h"
#include "sound/audio/audio_backend.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLayout;
class QPropertyAnimation;
class QPushButton;
class QSlider;
class QVBoxLayout;
class tCtrlLedMeter;
class tCtrlMicrophone;
class tKelKernel;
class tRectangle;

/// The microphone check before an exercise that listens, and on demand: the user sings a steady tone, or claps four
/// times evenly, until the microphone has shown that it hears. A help page shows the devices, the level, what was
/// heard, and what to try when nothing is.
///
/// It listens to the one recording device itself; no exercise gets the microphone while it shows.
class tMicTuningFrame final : public QWidget {
public:
    static constexpr int cWidth = 780;
    static constexpr int cAnimationMs = 200;
    /// From a Skip to the restart of the exercise; a success stays visible for `cSuccessShownMs` more.
    static constexpr int cCloseStepMs = 50;
    static constexpr int cSuccessShownMs = 600;

    tMicTuningFrame(tKelKernel& aKernel, iMainWindow& aMainWindow);
    ~tMicTuningFrame() override;

    QWidget* Panel() const;
    void CreateShow(QWidget* aParent, bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aConfigMode);
    /// Hides the panel at once, and lets go of the device a little later: after the success mark has been seen when
    /// aDelayed. Once for each showing.
    void Close(bool aDelayed);
    /// At the bottom of the area, centred.
    void ParentPositionChanged(const QRect& aParentBounds);

    bool IsShowing() const { return fShowing; }
    bool IsPercussiveMode() const { return fIsPercussiveMode; }
    bool IsSecondPageShown() const;
    /// Runs the page animation to its end.
    void FinishAnimation();

    // Handlers, also for tests
    void Label_SkipClick() { Close(false); }
    void Button_HelpClick();
    void DoPeakMeter(int aPeakDB);
    void DoPitchData(const tArrayOfPitchData& aItems);
    void DoClapDetected(int aTimeStamp);

    // Controls, for tests
    QLabel* TitleLabel() const { return fLabelTitle; }
    QLabel* SubTitleLabel() const { return fLabelSubTitle; }
    QLabel* AskForActionLabel() const { return fLabelAskForAction; }
    QLabel* CheckMarkLabel() const { return fLabelCheckMark; }
    QPushButton* SkipLabel() const { return fLabelSkip; }
    QLabel* PitchToneLabel() const { return fLabelPitchTone; }
    QLabel* PitchFreqLabel() const { return fLabelPitchFreq; }
    QPushButton* HelpButton() const { return fButtonHelp; }
    QComboBox* DeviceList() const { return fComboBoxDeviceList; }
    QSlider* ClapSensitivity() const { return fTrackBarClapSensitivity; }
    tCtrlLedMeter* LedMeter() const { return fLedMeter; }
    /// The lit lamp, -1 when none is.
    int CurrentClapLamp() const { return fCurrentClapLamp; }

private:
    struct tRectColorDefine {
        tAlphaColor StrokeColor;
        tAlphaColor FillColor;
    };

    void CreateControls();
    void CreateHeading(QVBoxLayout& aMain);
    QWidget* CreateClapLamps();
    QWidget* CreateMicrophonePage();
    QWidget* CreateDevicePage();
    QLayout* CreateDeviceRow();
    QLayout* CreateLevelRow();
    QWidget* CreateClapSensitivityRow();
    void DoLanguageLoaded();
    void FillDeviceList();
    void SetUpPitch();
    void SetUpClaps();
    void UpdateStateTexts();
    /// With aPlace, the panel moves to the bottom of the area; else it keeps its top.
    void ShowPage(bool aSecond, bool aPlace);
    void SetSuccessMark(bool aSuccess);
    void LightClapLamp(int aLamp);
    void FitHeight(bool aPlace);
    int PageHeight() const;
    void AnimateTop(int aTo, const std::function<void()>& aOnFinished);
    void DoPermission(tAudioInputPermission aPermission);
    void Hook();
    void Unhook();
    void CloseStep();

    tKelKernel& fKernel;
    iMainWindow& fMainWindow;
    bool fShowing = false;
    bool fIsUpdating = false;
    bool fIsPercussiveMode = false;
    bool fSetActiveWhenClosed = false;
    /// The main view when the wizard opened, and the count of main view changes then.
    tWindowShowing fShownOver = tWindowShowing::wsNone;
    int fShownOverChanges = 0;
    tAudioInputPermission fMicPermissionState = tAudioInputPermission::aipDidNotAskYet;
    tMicWizardConfigMode fConfigMode = tMicWizardConfigMode::mcmLessonIntro;
    std::unique_ptr<tStablePitchDetect> fStablePitchDetector;
    int fLastPitchShowedTimestamp = 0;
    tRectColorDefine fClapSelectColors{0xFF8D5500, 0xFFFF9E0E};
    tRectColorDefine fClapNormalColors{0xFF071730, 0xFF536682};
    int fCurrentClapLamp = -1;
    tClapRhythmCheck fClapCheck;

    QPointer<tRectangle> fRectangleMain;
    QLabel* fLabelTitle = nullptr;
    QLabel* fLabelSubTitle = nullptr;
    QLabel* fLabelAskForAction = nullptr;
    QLabel* fLabelCheckMark = nullptr;
    QPushButton* fLabelSkip = nullptr;
    QWidget* fLayoutClapLamps = nullptr;
    std::array<tRectangle*, tClapRhythmCheck::cClapCount> fClapLamps{};
    QWidget* fLayoutPage1 = nullptr;
    tCtrlMicrophone* fCtrlMicrophone = nullptr;
    QLabel* fLabelHelp = nullptr;
    QPushButton* fButtonHelp = nullptr;
    QLabel* fLabelHeadset = nullptr;
    QLabel* fImageHeadset = nullptr;
    QWidget* fLayoutPage2 = nullptr;
    QLabel* fLabelDevice = nullptr;
    QComboBox* fComboBoxDeviceList = nullptr;
    QPushButton* fButtonOSAudioSettings = nullptr;
    QLabel* fLabelTooHigh = nullptr;
    QLabel* fLabelIdealVolume = nullptr;
    QLabel* fLabelTooLow = nullptr;
    tCtrlLedMeter* fLedMeter = nullptr;
    QWidget* fPitchLabels = nullptr;
    QLabel* fLabelPitchFreq = nullptr;
    QLabel* fLabelPitchTone = nullptr;
    QLabel* fLabelSteps = nullptr;
    QWidget* fRectangleClapSensitivity = nullptr;
    QLabel* fLabelClapSensitivity = nullptr;
    QSlider* fTrackBarClapSensitivity = nullptr;
    QLabel* fLabelClapSensLow = nullptr;
    QLabel* fLabelClapSensHi = nullptr;
    QPointer<QPropertyAnimation> fAnimation;

    tSubscription fLanguage;
    tSubscription fDevicesChanged;
    tDeferredCalls fCloseStep;   ///< the late step of a close
    tDeferredCalls fPageStep;    ///< the second half of the page animation
    tDeferredCalls fPermission;  ///< the answer of the permission check of this showing
};

/// The wizard in the main window's pop-up area.
class tMicWizardScreen final : public iHostedScreen {
public:
    tMicWizardScreen(tKelKernel& aKernel, iMainWindow& aMainWindow);
    ~tMicWizardScreen() override;

    QWidget* Panel() override;
    void Show(const tScreenShowArgs& aArgs) override;
    void ParentPositionChanged(const QRect& aArea) override;

    tMicTuningFrame& Frame() { return *fFrame; }

private:
    std::unique_ptr<tMicTuningFrame> fFrame;
};

/// Offers the wizard to the main window, on `gKelKernel`.
void RegisterMicWizardScreen();
