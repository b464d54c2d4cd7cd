#include "instruments/base/inst_base.h"

#include "controls/base/canvas.h"

tInstBase::tInstBase(tInstrumentType aType, QWidget* aParent) : tCtrlFramed(aParent), tInstCore(aType) {}

void tInstBase::SetInstrumentManager(tMngrBaseGlobal* aManager)
{
    if (aManager == InstrumentManager())
        return;
    tInstCore::SetInstrumentManager(aManager);
    InvalidateAll();
}

void tInstBase::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData&)
{
    if (aEvent == tInstEvent::ieCompleteRefresh && aSender == InstrumentManager())
        InvalidateAll();
}

double tInstBase::GetPreferredHeight(double aRequestedHeight) const
{
    return std::min(std::max(aRequestedHeight, GetMinimumHeight()), GetMaximumHeight());
}

void tInstBase::SetBounds(const QRect& aBounds)
{
    QSize lSize = aBounds.size();
    if (Frames()) {
        const int lMinimumHeight = Round(GetMinimumHeight());
        lSize = {std::max(lSize.width(), Frames()->WidthMin()),
                 lSize.height() < lMinimumHeight ? lMinimumHeight : std::min(lSize.height(), Frames()->HeightMax())};
    }
    setGeometry({aBounds.topLeft(), lSize});
}

QSize tInstBase::minimumSizeHint() const
{
    return Frames() ? QSize(Frames()->WidthMin(), Round(GetMinimumHeight())) : QSize();
}

void tInstBase::PrepareCaptionFont(tCanvas& aCanvas)
{
    aCanvas.SetFill(0xFFAAAAAA);
    aCanvas.SetFontSize(8);
}

void tInstBase::DrawCaption(tCanvas& aCanvas, double aX, double aY) const
{
    if (fCaption.isEmpty())
        return;
    PrepareCaptionFont(aCanvas);
    aCanvas.FillText({aX, aY, 200, 14}, fCaption, tTextWrap::SingleLine, Qt::AlignLeft | Qt::AlignTop);
}

void tInstBase::leaveEvent(QEvent* aEvent)
{
    SetHoverMidiTone(cNoTone);
    tCtrlFramed::leaveEvent(aEvent);
}
