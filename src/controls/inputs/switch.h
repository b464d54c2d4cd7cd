#pragma once

#include "controls/base/control_base.h"
#include "foundation/deferred.h"

struct tSwitchColors {
    tSkinStateColorArray Checked{colors::cViolet, 0xFFA9A9A9, 0xFF444444, 0xFF7200E4};
    tSkinStateColorArray Unchecked{colors::cTransparent, 0xFFA9A9A9, 0xFF444444, 0xFF7200E4};
    tSkinStateColorArray Edge{0xFFDCDCDC, colors::cViolet, 0xFF444444, colors::cWhite};
    tAlphaColor Focus = colors::cOrange;
};

/// An on/off switch with a sliding knob.
class tCtrlSwitch : public tCtrlBase {
    Q_OBJECT

public:
    explicit tCtrlSwitch(QWidget* aParent = nullptr);

    bool IsChecked() const { return fIsChecked; }
    /// Without OnSwitch and without sliding.
    void SetIsChecked(bool aChecked);

    void SetColors(const tSwitchColors& aColors);
    /// Draws both fill and edge in every state. Otherwise it is filled while on or pressed, and else has an edge.
    void SetDrawNewApproach(bool aNewApproach);

    void Click() override;

signals:
    /// The user has switched it.
    void OnSwitch();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void DoSwitch(bool aChecked);
    void StartAnimation();
    void AnimationTick();
    /// From 0 at the left to 1 at the right.
    double KnobPosition() const;

    tSwitchColors fColors;
    tTimer fTimer;
    int fTicksLeft = 0;
    bool fIsChecked = false;
    bool fDrawNewApproach = false;
};
