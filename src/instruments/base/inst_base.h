#pragma once

#include "answers/inst_core.h"
#include "foundation/basic_defs.h"
#include "instruments/base/framed_control.h"

class tImagesTone;

/// An instrument on the screen. It posts what the student does through `PostInstEvent`, and never edits an answer.
/// An override of `ProcessManagerEvent` calls this one first.
class tInstBase : public tCtrlFramed, public tInstCore {
    Q_OBJECT

public:
    explicit tInstBase(tInstrumentType aType, QWidget* aParent = nullptr);

    void SetInstrumentManager(tMngrBaseGlobal* aManager) override;
    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

    /// Not owned: the set must outlive the instrument, or be taken away first.
    const tImagesTone* ToneImages() const { return fToneImages; }
    virtual void SetToneImages(const tImagesTone* aImages) { fToneImages = aImages; }

    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    virtual void SetScreenSizeAdaption(tScreenSizeAdaption aValue) { fScreenSizeAdaption = aValue; }
    bool IsSmallSize() const { return fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal; }

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aCaption) { SetAndRepaint(fCaption, aCaption); }

    /// The range of an instrument that has one; `cNoTone` otherwise.
    virtual int GetLowestTone() const { return cNoTone; }
    virtual int GetHighestTone() const { return cNoTone; }

    virtual double GetMinimumHeight() const { return 0; }
    virtual double GetMinimumWidth() const { return 0; }
    virtual double GetMaximumHeight() const { return cNoSizeLimit; }
    virtual double GetMaximumWidth() const { return cNoSizeLimit; }
    /// The nearest height within the limits; the maximum wins over the minimum.
    virtual double GetPreferredHeight(double aRequestedHeight) const;
    /// Like `setGeometry`, but with a frame set it keeps to the minimum height and to the limits of that set.
    virtual void SetBounds(const QRect& aBounds);
    /// Tells a layout the same lower limits.
    QSize minimumSizeHint() const override;

protected:
    static constexpr double cNoSizeLimit = 10000;

    static void PrepareCaptionFont(tCanvas& aCanvas);
    void DrawCaption(tCanvas& aCanvas, double aX, double aY) const;

    void leaveEvent(QEvent* aEvent) override;

private:
    const tImagesTone* fToneImages = nullptr;
    QString fCaption;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
};
