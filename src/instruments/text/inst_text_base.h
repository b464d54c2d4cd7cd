#pragma once

#include "controls/base/colors.h"
#include "instruments/base/inst_offscreen_base.h"

#include <QMarginsF>
#include <QRectF>

#include <cstdint>
#include <vector>

class tVoiceListQuestion;
struct tListOfPitch;
struct tPitchItem;

/// One note of the question as the text instruments show it.
struct tInstTextNoteInfo {
    QString Text;
    double TextWidth = 0;
    double TextHeight = 0;
    int RelativeTone = 0;  ///< on the ladder, 0 to 11 above the root
    int Accidental = 0;    ///< on the ladder, relative to the key: -1 sharp, +1 flat
    QRectF Rect;
    int Row = 0;
    tAlphaColor Color = 0xFFFFFFFF;
};
using tInstTextNoteInfoList = std::vector<tInstTextNoteInfo>;

/// An instrument that shows the notes of the question as text, and takes no input. It rebuilds its picture lazily,
/// at the next paint after anything that it shows has changed; sung pitches are drawn at once over the picture.
class tInstTextBase : public tInstOffscreenBase {
    Q_OBJECT

public:
    /// Only the first notes of a question can be highlighted.
    static constexpr int cMaxHighlighted = 64;

    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

    /// Rebuilds at the next paint.
    void Refresh();
    void Clear();
    /// Shows every note unhighlighted from the next paint on.
    void ClearHighlighted() { fHighlightedElements = 0; }
    bool IsHighlighted(int aNoteIndex) const;
    bool OneToneMode() const { return fOneToneMode; }
    bool ShowPitchCurve() const { return fShowPitchCurve; }
    void SetShowPitchCurve(bool aValue);
    const tInstTextNoteInfoList& NoteInfos() const { return fNoteInfoList; }
    double SemiToneDeltaY() const { return fSemiToneDeltaY; }
    /// Where a pitch at that time, in ms from the reference, lies over the note.
    double CalculatePitchItemX(int aRelativeTime, int aNoteIndex) const;
    double CalculatePitchItemY(const tPitchItem& aItem, int aNoteIndex) const;

protected:
    tInstTextBase(tInstrumentType aType, QWidget* aParent, double aScreenScale);

    virtual void PaintToCanvas(tCanvas& aCanvas);
    virtual void CalculateToneRange(const tVoiceStaff& aVoice);
    virtual void CalculateFontSizes(const tVoiceStaff& aVoice) = 0;
    virtual void CalculatePitchCurveThickness() = 0;
    virtual void MakeNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList);
    virtual void MeasureTexts(tInstTextNoteInfoList& aList);
    virtual void LayoutNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList) = 0;
    virtual QString GetToneText(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey) const;

    /// The question voice that is shown, or null.
    tVoicePtr QuestionVoice() const;
    void DrawPitchCurve(tCanvas& aCanvas, const tListOfPitch* aItems);
    /// The background and the caption; false when there is nothing to build.
    bool PrepareCanvas(tCanvas& aCanvas);

    void PaintOffscreen(const tRect& aClientRect) override;
    void Resized() override;

    double Scale() const { return ScreenScale(); }
    int BitmapWidth() const { return OffscreenBitmap().width(); }
    int BitmapHeight() const { return OffscreenBitmap().height(); }

    std::uint64_t fHighlightedElements = 0;
    bool fOneToneMode = false;
    bool fShowPitchCurve = false;
    bool fDoRecalculate = true;
    QMarginsF fMargins;
    double fClientWidth = 0;
    double fClientHeight = 0;
    double fMaxTextWidth = 0;
    double fMaxTextHeight = 0;
    double fTextDeltaX = 0;
    double fSemiToneDeltaY = 10;
    bool fUsesNoteSpacing = false;
    double fToneFontSize = 12;
    double fPitchCurveThickness = 2;
    tInstTextNoteInfoList fNoteInfoList;
    std::vector<QRectF> fRowRects;

private:
    void HighlightBar(int aBar);
};
