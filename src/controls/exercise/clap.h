#pragma once

#include "controls/base/control_base.h"
#include "foundation/assets/assets.h"
#include "foundation/basic_defs.h"

class tCtrlSkinBtn5State;

/// The clap pad: the mouse, the space bar or the Down arrow claps on it. Its pictures are the program's assets.
class tCtrlClap : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlClap(QWidget* aParent = nullptr);

    /// Shows the hands closed or open. The pad does not do so by itself: the exercise echoes claps from any source.
    void Clap(bool aDown) { SetAndRepaint(fClapIsDown, aDown); }

    bool ClapIsAudible() const;
    void SetClapIsAudible(bool aAudible);
    tCtrlSkinBtn5State* AudibleButton() const { return fButtonClapIsAudible; }

    void SetOnTabAction(tTabAction aAction) { fTabAction = std::move(aAction); }
    void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption);
    void SetReduceSize(bool aReduce);

signals:
    void OnClapDown();
    void OnClapUp();
    void OnClapIsAudibleChanged(bool aAudible);

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    bool event(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    void UpdateHeight();
    void ReleaseKey();
    QRectF PictureRect() const;

    tCtrlSkinBtn5State* fButtonClapIsAudible;
    tTabAction fTabAction;
    tAssetPicture fImageClapDown;
    tAssetPicture fImageClapUp;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    int fHeldKey = 0;  ///< the key that holds the clap down
    bool fClapIsDown = false;
    bool fReduceSize = false;
};
