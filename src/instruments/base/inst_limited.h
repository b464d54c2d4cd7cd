#pragma once

#include "instruments/base/inst_base.h"
#include "music/file_vocabulary.h"

#include <array>

/// An instrument with a limited range of tones: keys, frets or buttons. The left mouse button enters the hover tone
/// and the right one only plays it, so a subclass moves the hover tone before it passes a press on.
class tInstLimited : public tInstBase {
    Q_OBJECT

public:
    using tInstBase::tInstBase;

    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

    /// The notes at the cursor; null when whole voices are shown.
    tVoicePtr GetLimitedVoice() const;
    /// What the instrument should show, in the order of preference: the question's limits and its sub-range, each
    /// widened to the limited voice, and then the two as they are. Those that do not apply are not set.
    std::array<tToneRange, 4> GetDisplayRanges() const;

    /// Hands the keyboard focus to the next or the previous element of the screen.
    const tTabAction& OnTabAction() const { return fTabAction; }
    void SetOnTabAction(tTabAction aAction) { fTabAction = std::move(aAction); }

protected:
    /// The tone of the manager's last `ieToneEnter`, or `cNoTone`.
    int PrevTone() const { return fPrevTone; }
    /// Called before `PrevTone` gives way to a new one.
    virtual void InvalidatePrevTone() {}

    /// What a press and a release of these buttons post: the left one enters the hover tone, the right one plays it.
    void PostMouseDown(Qt::MouseButton aButton);
    void PostMouseUp(Qt::MouseButton aButton);
    /// Whether the mouse is over the control. While a button is held Qt reports no leave, so a move outside leaves
    /// here, and drags can tell that the pointer went off the instrument.
    bool FollowMouseInside(QPointF aPosition);

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    /// The second click of a double click is a press of its own.
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override { mousePressEvent(aEvent); }

private:
    tTabAction fTabAction;
    int fPrevTone = cNoTone;
};
