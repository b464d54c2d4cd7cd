#include "controls/exercise/microphone.h"

#include "controls/base/canvas.h"
#include "controls/icons/vector_symbols.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <array>

namespace {

constexpr int cSilenceDB = -50;
constexpr double cLevelRangeDB = 51;
constexpr int cFadeSteps = 10;
constexpr int cFadeStepMs = 50;
constexpr double cLockedOpacity = 0.33;
constexpr tAlphaColor cRingColor = 0xFF00FF00;
constexpr tAlphaColor cLockColor = 0xFFFF0000;

constexpr tAlphaColor cUnlitLed = 0xFFA9A9A9;
constexpr std::array<tAlphaColor, tCtrlLedMeter::cLedCount> cLedColors{
    0xFF2870C8, 0xFF2779CA, 0xFF2583CC, 0xFF248DCE, 0xFF2397D0, 0xFF21A1D1, 0xFF20ACD3, 0xFF1EB8D5,
    0xFF1DC3D7, 0xFF1CCFD9, 0xFF1ADBDA, 0xFF19DDD1, 0xFF17DFC8, 0xFF16E1BE, 0xFF15E3B4, 0xFF13E5AA,
    0xFF12E79F, 0xFF10E994, 0xFF0FEB89, 0xFF0DED7D, 0xFF0CEF70, 0xFF0AF164, 0xFF09F357, 0xFF08F549,
    0xFF06F73B, 0xFF05F92D, 0xFF03FB1E, 0xFF02FD0F, 0xFF00FF00, 0xFF2AFF00, 0xFF55FF00, 0xFF80FF00,
    0xFFAAFF00, 0xFFD4FF00, 0xFFFFFF00, 0xFFFFD500, 0xFFFFAA00, 0xFFFF8000, 0xFFFF5500, 0xFFFF2B00};

}  // namespace

tCtrlMicrophone::tCtrlMicrophone(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent), fImageActive("AID_Mic_Active"), fImagePassive("AID_Mic_Passive"),
      fImageActiveSmall("AID_Mic_ActiveSmall"), fImagePassiveSmall("AID_Mic_PassiveSmall"),
      fImageBackground(BitmapLoadFromResource("AID_Mic_Background")), fSlowFadeoutTimer([this] { FadeOutStep(); })
{
    SetPreferredSize({241, 200});
}

void tCtrlMicrophone::SetIsSmallSize(bool aSmall)
{
    fIsSmallSize = aSmall;
    UpdateHeight();
}

void tCtrlMicrophone::UpdateHeight()
{
    SetPreferredSize(
        {width(), fIsSmallSize ? fImageActiveSmall.Size().height() / 2 : fImageActive.Size().height() / 2});
}

void tCtrlMicrophone::DoPeakValueChanged(int aPeakValueDB)
{
    if (!fClapInputMode)
        SetLevel(std::max(0.0, (aPeakValueDB - static_cast<double>(cSilenceDB)) / cLevelRangeDB));
}

void tCtrlMicrophone::DoClapDetected()
{
    if (!fClapInputMode) {
        WarnInternal("tCtrlMicrophone.DoClapDetected: Not in ClapInput mode");
        return;
    }
    fFadeStepsLeft = cFadeSteps;
    SetLevel(1);
    fSlowFadeoutTimer.Start(cFadeStepMs);
}

void tCtrlMicrophone::FadeOutStep()
{
    SetLevel(static_cast<double>(--fFadeStepsLeft) / cFadeSteps);
    if (fFadeStepsLeft == 0)
        fSlowFadeoutTimer.Stop();
}

void tCtrlMicrophone::SetLevel(double aLevel)
{
    if (std::exchange(fPeakValue, aLevel) != aLevel)
        update(fLastDestRect.toAlignedRect());
}

void tCtrlMicrophone::InternalPaint(tCanvas& aCanvas)
{
    aCanvas.DrawBitmap(fImageBackground, rect());
    PaintHeadphones(aCanvas);

    const QImage& lActive = (fIsSmallSize ? fImageActiveSmall : fImageActive).Image();
    const QImage& lPassive = (fIsSmallSize ? fImagePassiveSmall : fImagePassive).Image();
    const int lBaseLine = height();
    const bool lReduced = lPassive.height() * cPictureScale > lBaseLine;
    const auto lPlace = [&](const QImage& aImage) {
        const QSizeF lSize = QSizeF(aImage.size()) * (lReduced ? cPictureScale / 2 : cPictureScale);
        return QRectF(QPointF((width() - lSize.width()) / 2, lBaseLine - lSize.height()), lSize);
    };
    aCanvas.DrawBitmap(lActive, lPlace(lActive), std::min(fPeakValue, 1.0));
    aCanvas.DrawBitmap(lPassive, lPlace(lPassive), fMicrophoneLocked ? cLockedOpacity : 1);
    fLastDestRect = lPlace(lActive).united(lPlace(lPassive));

    if (!fIsSmallSize)
        PaintRing(aCanvas, lBaseLine, lReduced);
    if (fMicrophoneLocked) {
        tVectorSymbols::DrawColor(aCanvas, width() / 2.0, Round(0.66 * lBaseLine), fIsSmallSize ? 0.4 : 1,
                                  tVectorSymbolID::vsLock, cLockColor);
    }
}

void tCtrlMicrophone::PaintHeadphones(tCanvas& aCanvas) const
{
    const QSizeF lSize = QSizeF(fImageHeadphones.size()) * cPictureScale;
    aCanvas.DrawBitmap(fImageHeadphones, QRectF(QPointF(10, 2), lSize.height() > height() - 30 ? lSize / 2 : lSize));
}

void tCtrlMicrophone::PaintRing(tCanvas& aCanvas, int aBaseLine, bool aReduced) const
{
    const double lDiameter = aReduced ? 24 : 48.5;
    const double lThickness = aReduced ? 3 : 4;
    aCanvas.SetStroke(ColorWithOpacity(cRingColor, std::min(0.8 * fPeakValue, 1.0)), lThickness);
    aCanvas.DrawEllipse(QRectF((width() - lDiameter) / 2, aBaseLine - lDiameter - lThickness, lDiameter, lDiameter));
}

tCtrlLedMeter::tCtrlLedMeter(QWidget* aParent) : tCtrlDoubleBuffer(aParent)
{
    SetDoubleBufferEnabled(true);
    SetPreferredSize({20, 332});
}

void tCtrlLedMeter::InternalPaint(tCanvas& aCanvas)
{
    const int lLedHeight = height() / cLedCount;
    aCanvas.SetStroke(colors::cBlack, 1);
    for (int lLed = 0; lLed < cLedCount; ++lLed) {
        const QRectF lRect(0, (cLedCount - 1 - lLed) * lLedHeight, width(), lLedHeight);
        aCanvas.SetFill(lLed < fValue ? cLedColors[lLed] : cUnlitLed);
        aCanvas.FillRect(lRect);
        aCanvas.DrawRect(lRect);
    }
}
