#pragma once

#include "controls/base/control_base.h"
#include "foundation/assets/assets.h"
#include "foundation/deferred.h"

/// A microphone that glows with the input level, or flashes at each clap. Its pictures are the program's assets.
class tCtrlMicrophone : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlMicrophone(QWidget* aParent = nullptr);

    void SetImageBackground(const QImage& aImage) { SetAndRepaint(fImageBackground, aImage); }
    /// Shown in the top left corner; there is none by default.
    void SetImageHeadphones(const QImage& aImage) { SetAndRepaint(fImageHeadphones, aImage); }

    void SetIsSmallSize(bool aSmall);
    void SetMicrophoneLocked(bool aLocked) { SetAndRepaint(fMicrophoneLocked, aLocked); }
    /// While listening for claps, the level is not shown.
    void SetClapInputMode(bool aClapInput) { fClapInputMode = aClapInput; }

    /// The glow, from 0 to about 1.
    double PeakValue() const { return fPeakValue; }
    void DoPeakValueChanged(int aPeakValueDB);
    void DoClapDetected();
    bool SoundIsOn() const { return fSoundIsOn; }
    void DoSoundOnChanged(bool aSoundIsOn) { fSoundIsOn = aSoundIsOn; }

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    void UpdateHeight();
    void SetLevel(double aLevel);
    void FadeOutStep();
    void PaintHeadphones(tCanvas& aCanvas) const;
    void PaintRing(tCanvas& aCanvas, int aBaseLine, bool aReduced) const;

    tAssetPicture fImageActive;
    tAssetPicture fImagePassive;
    tAssetPicture fImageActiveSmall;
    tAssetPicture fImagePassiveSmall;
    QImage fImageBackground;
    QImage fImageHeadphones;
    QRectF fLastDestRect;  ///< all that a change of level repaints
    tTimer fSlowFadeoutTimer;
    double fPeakValue = 0;
    int fFadeStepsLeft = 0;
    bool fSoundIsOn = false;
    bool fClapInputMode = false;
    bool fIsSmallSize = false;
    bool fMicrophoneLocked = false;
};

/// A column of lamps that shows a level.
class tCtrlLedMeter : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    static constexpr int cLedCount = 40;

    explicit tCtrlLedMeter(QWidget* aParent = nullptr);

    /// How many are lit, from the bottom.
    int Value() const { return fValue; }
    void SetValue(int aValue) { SetAndRepaint(fValue, aValue); }

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    int fValue = 0;
};
