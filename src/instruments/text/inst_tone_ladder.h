#pragma once

#include "controls/icons/vector_symbols.h"
#include "instruments/text/inst_text_base.h"

/// The question's tones as coloured pills on a ladder of scale steps, one rung per semitone, named relative to the
/// key.
class tInstToneLadder : public tInstTextBase {
    Q_OBJECT

public:
    explicit tInstToneLadder(QWidget* aParent = nullptr, double aScreenScale = ScreenMetrics().ScreenScale);

    double GetMinimumHeight() const override;
    int LowestRung() const { return fToneLowestLine; }
    int HighestRung() const { return fToneHighestLine; }
    int NotationRoot() const { return fNotationRoot; }
    /// The height of a tone's rung.
    double ToneY(int aTone) const { return fBottomLineY - (aTone - fToneLowestLine) * fSemiToneDeltaY; }

protected:
    void PaintToCanvas(tCanvas& aCanvas) override;
    void CalculateToneRange(const tVoiceStaff& aVoice) override;
    void CalculateFontSizes(const tVoiceStaff& aVoice) override;
    void CalculatePitchCurveThickness() override;
    void MakeNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList) override;
    void MeasureTexts(tInstTextNoteInfoList& aList) override;
    void LayoutNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList) override;
    QString GetToneText(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey) const override;

private:
    /// The step above the root, 0 to 11, also far below it.
    int Relative(int aTone) const { return FloorMod(aTone - fNotationRoot, cSemitonesPerOctave); }
    void DrawRungs(tCanvas& aCanvas, const tVoiceStaff& aVoice);
    void DrawTones(tCanvas& aCanvas, const tVoiceStaff& aVoice);

    int fToneHighestLine = 72;
    int fToneLowestLine = 60;
    int fNotationRoot = 60;
    double fBottomLineY = 0;
    double fMaxToneWidth = 0;
    double fLadderLeft = 0;
    double fLadderRight = 0;
    std::uint16_t fSharpTonesUsed = 0;
    std::uint16_t fFlatTonesUsed = 0;
    tInstVectorSymbols fVectorSymbols;
    double fLegendFontSize = 12;
};
