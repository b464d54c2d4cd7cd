#include "instruments/base/inst_limited.h"

#include "music/lists/voice_list_question.h"

#include <QMouseEvent>

using enum tInstEvent;

void tInstLimited::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstBase::ProcessManagerEvent(aSender, aEvent, aData);
    if (aEvent != ieToneEnter)
        return;
    if (fPrevTone != cNoTone)
        InvalidatePrevTone();
    fPrevTone = aData.Note() ? aData.Note()->Tone() : cNoTone;
}

tVoicePtr tInstLimited::GetLimitedVoice() const
{
    return GetVoiceList() ? GetVoiceList()->LimitedVoice() : nullptr;
}

std::array<tToneRange, 4> tInstLimited::GetDisplayRanges() const
{
    const tVoiceListQuestion* lQuestion = GetQuestionVoiceList();
    const tToneRange lLimits = lQuestion ? lQuestion->ToneRangeLimits() : tToneRange();
    const tToneRange lSub = lQuestion ? lQuestion->ToneRangeSub() : tToneRange();
    const tToneRange lShown = GetLimitedVoice() ? GetLimitedVoice()->GetHighestAndLowestTone() : tToneRange();
    const auto Widened = [&](tToneRange aRange) {
        aRange.ExtendWithRange(lShown);
        return lShown.IsSet() ? aRange : tToneRange();
    };
    return {Widened(lLimits), Widened(lSub), lLimits, lSub};
}

bool tInstLimited::FollowMouseInside(QPointF aPosition)
{
    const bool lInside = rect().contains(aPosition.toPoint());
    if (!lInside && MouseEntered()) {
        SetHoverMidiTone(cNoTone);
        SetMouseEntered(false);
    } else if (lInside) {
        SetMouseEntered(true);
    }
    return lInside;
}

void tInstLimited::PostMouseDown(Qt::MouseButton aButton)
{
    if (aButton == Qt::LeftButton)
        PostInstEvent(ieMouseDown, InstrumentsHoverTone());
    else if (aButton == Qt::RightButton && InstrumentsHoverTone())
        PostInstEvent(ieTonePlay, InstrumentsHoverTone());
}

void tInstLimited::PostMouseUp(Qt::MouseButton aButton)
{
    if (aButton == Qt::LeftButton)
        PostInstEvent(ieMouseUp, InstrumentsHoverTone());
    else if (aButton == Qt::RightButton)
        PostInstEvent(ieToneStop, InstrumentsHoverTone());
}

void tInstLimited::mousePressEvent(QMouseEvent* aEvent)
{
    PostMouseDown(aEvent->button());
}

void tInstLimited::mouseReleaseEvent(QMouseEvent* aEvent)
{
    PostMouseUp(aEvent->button());
}
