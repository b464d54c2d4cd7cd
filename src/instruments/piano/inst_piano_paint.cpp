#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "instruments/images/images_tone.h"
#include "instruments/piano/inst_piano.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/diatonic.h"
#include "music/theory/tones_naming.h"

#include <QPainter>

using enum tPianoImageType;
using enum tDragState;

namespace {

constexpr tAlphaColor cCNameColor = colors::cSilver;
constexpr tAlphaColor cDragNameColor = 0xFFCCCCCC;
constexpr tAlphaColor cPermanentColor = 0xFFFF0000;
constexpr double cBlackKeyMarkHeight = 0.87;
constexpr std::array<const char*, 7> cDegreeNames{"I", "II", "III", "IV", "V", "VI", "VII"};
constexpr std::array<const char*, 7> cMinorDegreeNames{"I", "II", "bIII", "IV", "V", "bVI", "bVII"};

}  // namespace

/// What every step of a frame needs to know.
struct tInstPiano::tPaintState {
    std::vector<int> Pressed;
    std::vector<tNotePtr> Shown;
    tNotePtr DragTone;
    tDragState DragState = dsOff;

    bool IsPressed(int aTone) const { return std::ranges::find(Pressed, aTone) != Pressed.end(); }
};

void tInstPiano::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    int lStep = 1;
    try {
        aCanvas.Painter().fillRect(aClientRect.ToQRect(), Qt::black);
        if (!HasKeyImages())
            return;
        lStep = 2;
        aCanvas.SetFontSize(14);
        tPaintState lState{.DragTone = ManagersDragTone(), .DragState = GetDragState()};
        const bool lPressing = lState.DragState == dsDragOn || lState.DragState == dsDragPlay;
        if (lState.DragTone && lPressing)
            lState.Pressed.push_back(lState.DragTone->Tone());
        if (const tKey* lKey = GetKey()) {
            for (const tNotePtr& lTonic : lKey->TonicTones()) {
                if (lTonic->Option(tNoteOption::opSelected))
                    lState.Pressed.push_back(lTonic->Tone());
            }
        }
        if (const tVoicePtr lVoice = GetLimitedVoice())
            lState.Shown = ShownTones(*lVoice);
        const int lDragTone = lState.DragTone ? lState.DragTone->Tone() : cNoTone;
        lStep = 3;
        PaintKeys(aCanvas, true, lState);
        lStep = 4;
        if (!lPressing && lDragTone >= 0 && !IsBlackKey(lDragTone))
            PaintHover(aCanvas, lDragTone);
        lStep = 5;
        PaintKeys(aCanvas, false, lState);
        lStep = 6;
        if (!lPressing && IsBlackKey(lDragTone))
            PaintHover(aCanvas, lDragTone);
        lStep = 7;
        const tVoiceListEdit* lEdit = GetEditVoiceList();
        if (lEdit && lEdit->EditVoiceOption(tEditVoiceOption::soShowScaleDegrees))
            PaintScaleDegrees(aCanvas);
        lStep = 8;
        if (lEdit && lEdit->EditVoice())
            PaintFirstTone(aCanvas, *lEdit->EditVoice());
        PaintTones(aCanvas, lState.Shown);
        lStep = 9;
        if (!IsSmallSize()) {
            lStep = 10;
            PaintInstrumentSelector(aCanvas);
            lStep = 11;
            PaintOctaveSelector(aCanvas);
        }
    } catch (...) {
        Guarded(OSFormatInvariant("tInstPiano.PaintClient: Step:%d failed", lStep), [] { throw; });
    }
}

void tInstPiano::PaintKeys(tCanvas& aCanvas, bool aWhite, const tPaintState& aState) const
{
    const int lUnit = fScaledWhiteKeyHeight / 40;
    for (const tRectObject& lKey : aWhite ? fWhiteKeys : fBlackKeys) {
        const bool lPressed = aState.IsPressed(lKey.MidiTone);
        if (!aWhite) {
            if (lPressed)
                fPianoFrames->DrawBlackKeyDown(aCanvas, lKey.Rect);
            else
                fPianoFrames->DrawBlackKey(aCanvas, lKey.Rect);
            continue;
        }
        if (lPressed)
            fPianoFrames->DrawWhiteKeyDown(aCanvas, lKey.Rect);
        else
            fPianoFrames->DrawWhiteKey(aCanvas, lKey.Rect);

        // A pressed key goes down, and its name with it.
        const int lRaise = lPressed ? lUnit : 2 * lUnit;
        if (PitchClass(lKey.MidiTone) != 0)
            continue;
        const tCanvasFont lFont{.Size = aCanvas.Font().Size, .Bold = true};
        const QString lName = gTonesNaming.GetStdToneNameWoctave(lKey.MidiTone, true);
        const double lHeight = lFont.TextHeight(lName);
        // A key that shows a tone of the answer has no room for its own name.
        if (std::ranges::find(aState.Shown, lKey.MidiTone, &tNote::Tone) == aState.Shown.end()) {
            aCanvas.SetFont(lFont);
            aCanvas.SetFill(cCNameColor);
            aCanvas.FillText(QRectF(lKey.Rect.Left, lKey.Rect.Bottom - lRaise - lHeight, lKey.Width(), lHeight), lName,
                             tTextWrap::SingleLine, Qt::AlignCenter);
            aCanvas.SetFont({.Size = lFont.Size});
        }
        if (lKey.MidiTone == cMiddleC && fOptions.Contains(tPianoOption::poShowKeyHole) && fPianoFrames->HasKeyHole()) {
            tRect lHole = fPianoFrames->RectKeyHole();
            int lHoleRaise = lRaise + 2 * lUnit;
            if (IsSmallSize()) {
                lHole = tRect::FromSize(0, 0, lHole.Width() * 2 / 3, lHole.Height() * 2 / 3);
                lHoleRaise += 3 * lUnit;
            }
            lHole = AlignRectBottom(lKey.Rect, CenterRectHorz(lKey.Rect, lHole));
            fPianoFrames->DrawKeyHole(aCanvas, lHole.Translated(1, -lHoleRaise - Round(lHeight)));
        }
    }
    // The name of the tone that is being pointed at or pressed, above its key.
    const tNotePtr& lDragTone = aState.DragTone;
    if (IsSmallSize() || !fOptions.Contains(tPianoOption::poShowToneName) || !lDragTone || !InstrumentsHoverTone()
        || !(aState.DragState == dsHover || aState.DragState == dsDragOn || aState.DragState == dsDragPlay)
        || IsBlackKey(lDragTone->Tone()) == aWhite)
        return;
    tRect lKeyRect;
    if (!RectByMidiTone(lDragTone->Tone(), lKeyRect, false))
        return;
    const tCanvasFont lFont{.Size = aCanvas.Font().Size, .Bold = true};
    const QString lName = GetToneName(lDragTone->Tone(), lDragTone->AbsoluteAccidental());
    const double lHeight = lFont.TextHeight(lName);
    aCanvas.SetFont(lFont);
    aCanvas.SetFill(cDragNameColor);
    aCanvas.FillText(QRectF(lKeyRect.Left - 20, lKeyRect.Top - lHeight, lKeyRect.Width() + 40, lHeight), lName,
                     tTextWrap::SingleLine, Qt::AlignCenter);
    aCanvas.SetFont({.Size = lFont.Size});
}

void tInstPiano::PaintHover(tCanvas& aCanvas, int aMidiTone) const
{
    if (!ToneImages() || GetDragState() != dsHover)
        return;
    tRect lRect;
    if (!RectByMidiTone(aMidiTone, lRect, false))
        return;
    if (IsBlackKey(aMidiTone))
        lRect = tRect::FromSize(lRect.Left + 7, lRect.Top + 7, lRect.Width() - 14,
                                Round(lRect.Height() * cBlackKeyMarkHeight) - 14);
    else
        lRect = tRect::FromSize(lRect.Left + 2, lRect.Top + 2, lRect.Width() - 4, Round(lRect.Height() * 0.98) - 4);
    ToneImages()->DrawHover(aCanvas, lRect);
}

std::vector<tNotePtr> tInstPiano::ShownTones(const tVoiceBase& aVoice) const
{
    std::vector<tNotePtr> lShown;
    const auto* lEdit = dynamic_cast<const tVoiceEdit*>(&aVoice);
    const tInputCursor lCursor = lEdit ? lEdit->InputCursor() : tInputCursor();
    const int lCount = static_cast<int>(aVoice.Notes().size());
    if (lEdit && lEdit->InputCursorVisible() && !lCursor.IsBefore) {
        if (lCursor.Index >= 0 && lCursor.Index < lCount) {
            const tNotePtr& lSelected = aVoice.Notes()[static_cast<std::size_t>(lCursor.Index)];
            if (!lSelected->Option(tNoteOption::opDragNote))
                lShown.push_back(lSelected);
        }
    } else {
        for (const tNotePtr& lNote : aVoice.Notes()) {
            if (!lNote->Option(tNoteOption::opDragNote))
                lShown.push_back(lNote);
        }
    }
    std::ranges::stable_sort(lShown, {}, &tNote::Tone);
    return lShown;
}

void tInstPiano::PaintTones(tCanvas& aCanvas, const std::vector<tNotePtr>& aShown) const
{
    if (!InstrumentManager() || !ToneImages())
        return;
    tRect lBox;
    int lPreviousTone = cNoTone;
    for (const tNotePtr& lNote : aShown) {
        const int lTone = lNote->Tone();
        if (lTone < fBottomKey || lTone > fTopKey)
            continue;
        if (lTone == lPreviousTone) {
            // The same tone again stacks above.
            lBox = lBox.Translated(0, -Round(0.42 * lBox.Height()));
        } else {
            tRect lKey;
            RectByMidiTone(lTone, lKey, false);
            if (IsBlackKey(lTone))
                lKey.Bottom = lKey.Top + Round(lKey.Height() * cBlackKeyMarkHeight);
            const int lRaise = Round(0.06 * lKey.Height());
            lBox = {lKey.Left, lKey.Bottom - lRaise - 20, lKey.Right, lKey.Bottom - lRaise};
        }
        lPreviousTone = lTone;
        if (lNote->IsARest())
            continue;
        // Before the evaluation a tone of the answer shows as chosen, readable on either colour of key.
        ToneImages()->DrawToneIcon(aCanvas, lBox,
                                   lNote->QuestionRelation() == tQuestionRelation::qrNotSelected
                                       ? tQuestionRelation::qrSelected
                                       : lNote->QuestionRelation());
        ToneImages()->DrawToneName(aCanvas, lBox, GetToneName(lTone, lNote->AbsoluteAccidental()),
                                   lNote->Permanent() ? cPermanentColor : colors::cBlack);
    }
}

void tInstPiano::PaintFirstTone(tCanvas& aCanvas, const tVoiceEdit& aVoice) const
{
    if (!aVoice.VisibleFirstTone())
        return;
    tRect lInner;
    if (!RectByMidiTone(aVoice.FirstTone()->Tone(), lInner, true))
        return;
    const int lSize = Round(fKeyWidthScaling * 26);
    tImagesTone::DrawFirstTone(aCanvas,
                               CenterRectHorz(lInner, tRect::FromSize(lInner.Left, lInner.Top + 6, lSize, lSize)));
}

void tInstPiano::PaintScaleDegrees(tCanvas& aCanvas) const
{
    const tKey* lKey = GetKey();
    if (!lKey)
        return;
    const bool lMinor = lKey->Scale() == tScaleMode::roMinor;
    const auto& lSteps = lMinor ? cMinorScaleSteps : cMajorScaleSteps;
    const auto& lNames = lMinor ? cMinorDegreeNames : cDegreeNames;
    const int lBlackHeight = fBlackKeys.empty() ? 0 : fBlackKeys.front().Height();
    aCanvas.SetFont({.Size = 14, .Bold = true});
    for (std::size_t lDegree = 0; lDegree < lSteps.size(); ++lDegree) {
        const int lTone = lKey->ScaleRootMidiTone() + lSteps[lDegree];
        tRect lRect;
        if (!RectByMidiTone(lTone, lRect, false))
            continue;
        const bool lBlack = IsBlackKey(lTone);
        if (!lBlack)
            lRect = lRect.Translated(0, lBlackHeight);
        const QString lName = QString::fromLatin1(lNames[lDegree]);
        const QRectF lText(lRect.Left, lRect.Top, lRect.Width(), aCanvas.Font().TextHeight(lName));
        aCanvas.SetFill(lBlack ? 0xFF808080 : colors::cSilver);
        aCanvas.FillText(lText.translated(1, 1), lName, tTextWrap::SingleLine, Qt::AlignHCenter | Qt::AlignTop);
        aCanvas.SetFill(lBlack ? colors::cWhite : colors::cBlack);
        aCanvas.FillText(lText, lName, tTextWrap::SingleLine, Qt::AlignHCenter | Qt::AlignTop);
    }
}

void tInstPiano::PaintSelectorPart(tCanvas& aCanvas, tPianoImageType aUp, tPianoImageType aDown,
                                   const QRectF& aRect) const
{
    fPianoFrames->PaintByType(fButtonDown == aUp && aDown != pitNone ? aDown : aUp, aCanvas, aRect);
}

void tInstPiano::PaintOctaveSelector(tCanvas& aCanvas) const
{
    PaintSelectorPart(aCanvas, pitOctaveMinusUp, pitOctaveMinusDown, fOctaveMinusRect);
    PaintSelectorPart(aCanvas, pitOctaveDisplay, pitNone, fOctaveDisplayRect);
    PaintSelectorPart(aCanvas, pitOctavePlusUp, pitOctavePlusDown, fOctavePlusRect);
    aCanvas.SetFont({.Size = 15, .Bold = true});
    aCanvas.SetFill(colors::cWhite);
    aCanvas.FillText(fOctaveDisplayRect, QString::number(OctaveShown()), tTextWrap::SingleLine, Qt::AlignCenter);
}

void tInstPiano::PaintInstrumentSelector(tCanvas& aCanvas)
{
    // Without an output device there is no sound to choose: an empty selector would only puzzle.
    if (!HasInstrumentSelector())
        return;
    SyncInstrument();
    PaintSelectorPart(aCanvas, pitMidiInstMinusUp, pitMidiInstMinusDown, fMidiInstMinusRect);
    PaintSelectorPart(aCanvas, pitMidiInstDisplay, pitNone, fMidiInstDisplayRect);
    PaintSelectorPart(aCanvas, pitMidiInstPlusUp, pitMidiInstPlusDown, fMidiInstPlusRect);
    aCanvas.SetFont({.Size = 12});
    aCanvas.SetFill(0xFFCCCCCC);
    aCanvas.FillText(fMidiInstDisplayRect.adjusted(4, 0, -4, 0), SelectedInstrumentName(), tTextWrap::Words,
                     Qt::AlignCenter);
}
