#pragma once

#include "answers/managers/mngr_base.h"

/// The answer is a set of marks: a click on a note of the edit voice sets or clears its `Marked`.
class tMngrRhythmCorrection final : public tMngrBase {
public:
    /// Null unless the voice list is a `tVoiceListEdit` with an edit voice.
    std::shared_ptr<tVoiceEdit> GetEditVoice() const;

private:
    void DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo) override;
};
