#pragma once

#include "instruments/text/inst_text_base.h"

/// The names of the question's tones, in rows like a line of text, coloured by their evaluation.
class tInstToneNames : public tInstTextBase {
    Q_OBJECT

public:
    explicit tInstToneNames(QWidget* aParent = nullptr, double aScreenScale = ScreenMetrics().ScreenScale);

    double GetMinimumHeight() const override;

protected:
    void PaintToCanvas(tCanvas& aCanvas) override;
    void CalculateFontSizes(const tVoiceStaff& aVoice) override;
    void CalculatePitchCurveThickness() override;
    void LayoutNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList) override;
};
