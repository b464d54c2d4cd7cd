#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "instruments/guitar/inst_guitar.h"
#include "instruments/images/images_tone.h"
#include "instruments/strings.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/diatonic.h"

#include <QPainter>

#include <map>

using enum tDragState;
using enum tGuitarOption;

namespace {

constexpr int cNoteOffset = -5;
constexpr int cOpenStringMarkWidth = 30;
constexpr int cOpenStringNameRoom = 40;
constexpr int cMaxCountedStrings = 16;
constexpr tAlphaColor cPermanentColor = 0xFFFF0000;
constexpr tAlphaColor cGrey = 0xFF808080;

tCanvasFont OpenStringNameFont()
{
    return {.Size = 11, .Bold = true};
}
constexpr std::array<const char*, 12> cDegreeNames{"I",  "bII", "II",  "bIII", "III",  "IV",
                                                   "bV", "V",   "bVI", "VI",   "bVII", "VII"};

/// An answer's note before evaluation shows as chosen: the cross means a string that is not played.
tQuestionRelation ShownRelation(const tNote& aNote)
{
    return aNote.QuestionRelation() == tQuestionRelation::qrNotSelected ? tQuestionRelation::qrSelected
                                                                        : aNote.QuestionRelation();
}

}  // namespace

void tInstGuitar::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    if (!fGuitarFrames)
        return;
    Guarded("tInstGuitar.PaintClient", [&] {
        QPainter& lPainter = aCanvas.Painter();
        lPainter.save();
        PaintBoard(aCanvas, aClientRect);
        if (GetVoiceList()) {
            if (ToneImages())
                PaintFirstTone(aCanvas);
            aCanvas.SetFill(fGuitarFrames->StringTextColor);
            aCanvas.SetFont({.Size = 12, .Bold = true});
            PaintTransposition(aCanvas);
            for (const tRectObject& lString : fStrings)
                fGuitarFrames->DrawString(aCanvas, lString.Rect, lString.MidiTone);
            const tVoiceListEdit* lEdit = GetEditVoiceList();
            const bool lDegrees = lEdit && lEdit->EditVoiceOption(tEditVoiceOption::soShowScaleDegrees);
            if (lDegrees)
                PaintScaleDegrees(aCanvas);
            if (ToneImages()) {
                PaintHover(aCanvas, aClientRect);
                if (const tKey* lKey = GetKey()) {
                    for (const tNotePtr& lTonic : lKey->TonicTones()) {
                        if (const tRect lCell = NoteCell(lTonic.get());
                            lTonic->Option(tNoteOption::opSelected) && !lCell.IsEmpty())
                            ToneImages()->DrawHover(aCanvas, lCell);
                    }
                }
                std::bitset<cMaxCountedStrings> lStringsWithNotes;
                if (const tVoicePtr lVoice = GetLimitedVoice()) {
                    CalculateOnString(*lVoice);
                    lStringsWithNotes = PaintNotes(aCanvas, *lVoice);
                }
                PaintOpenStrings(aCanvas, lStringsWithNotes, !lDegrees && Options().Contains(gtStringTuning));
                PaintDragTone(aCanvas);
            }
        }
        lPainter.restore();
    });
}

void tInstGuitar::PaintBoard(tCanvas& aCanvas, const tRect& aClientRect) const
{
    const tRect& lNut = fFrets[0].Rect;
    const bool lLeftHanded = IsLeftHanded();
    if (!fGuitarFrames->FretBoard().isNull()) {
        tRect lBoard = aClientRect;
        if (lLeftHanded)
            lBoard.Right = lNut.Left;
        else
            lBoard.Left = lNut.Right;
        fGuitarFrames->DrawFretBoard(aCanvas, lBoard.ToQRectF());
        aCanvas.Painter().fillRect(QRect(lNut.Left, aClientRect.Top, lNut.Width(), aClientRect.Height()),
                                   ToQColor(fGuitarFrames->HeadColor));
    }
    fGuitarFrames->DrawFret(aCanvas, lNut.ToQRectF(), true, lLeftHanded);
    const tGuitarOptions lOptions = Options();
    if (!lOptions.Contains(gtShowFrets) && !lOptions.Contains(gtShowDotInlays))
        return;
    const tGuitarFretSet& lVisible = fGuitarFrames->FretSet();
    for (int lFret = 1; lFret <= fFretCount; ++lFret) {
        const tRect& lColumn = fFrets[static_cast<std::size_t>(lFret)].Rect;
        if (lOptions.Contains(gtShowFrets) && lVisible.test(static_cast<std::size_t>(lFret)))
            fGuitarFrames->DrawFret(aCanvas, lColumn.ToQRectF(), false, lLeftHanded);
        const int lDots = lFret <= 24 ? fDotInlayScheme.at(static_cast<std::size_t>(lFret - 1)) : 0;
        if (lOptions.Contains(gtShowDotInlays) && lDots > 0)
            fGuitarFrames->DrawDotInlay(aCanvas, lColumn, lDots, lOptions);
    }
}

void tInstGuitar::PaintFirstTone(tCanvas& aCanvas) const
{
    const tVoiceListEdit* lEdit = GetEditVoiceList();
    const tVoiceEditPtr lVoice = lEdit ? lEdit->EditVoice() : nullptr;
    if (!lVoice || !lVoice->VisibleFirstTone())
        return;
    int lString = -1;
    int lFret = -1;
    if (!GetStringAndFret(lVoice->FirstTone().get(), lString, lFret, 0))
        return;
    const tRect lNote = GetNoteRect(lString, lFret, cNoteOffset);
    const int lSize = std::min(Round(1.3 * fStringHeight), 26);
    tImagesTone::DrawFirstTone(aCanvas, CenterRectVert(lNote, tRect::FromSize(lNote.Left, 0, lSize, lSize)));
}

void tInstGuitar::PaintTransposition(tCanvas& aCanvas) const
{
    if (fTransposeToMelody == 0)
        return;
    const QString lText = fTransposeToMelody < 0
                              ? ProgStr(str::GuitarShownLower, QString::number(-fTransposeToMelody / 12))
                              : ProgStr(str::GuitarShownHigher, QString::number(fTransposeToMelody / 12));
    const double lSize = aCanvas.Font().Size;
    aCanvas.SetFontSize(IsSmallSize() ? 9 : 10);
    const tRect lBox = CenterRectVert(tRect::From(rect()), tRect::FromSize(fFrets[0].Rect.Right + 2, 0, 400, 14));
    aCanvas.FillText(lBox.ToQRectF(), lText, tTextWrap::SingleLine, Qt::AlignLeft | Qt::AlignVCenter);
    aCanvas.SetFontSize(lSize);
}

void tInstGuitar::PaintScaleDegrees(tCanvas& aCanvas) const
{
    const tKey* lKey = GetKey();
    if (!lKey)
        return;
    const auto& lSteps = lKey->Scale() == tScaleMode::roMinor ? cMinorScaleSteps : cMajorScaleSteps;
    const tCanvasFont lFont{.Size = 11};
    aCanvas.SetFont(lFont);
    for (const int lStep : lSteps) {
        int lString = -1;
        int lFret = -1;
        if (!FindStringAndFret(lKey->ScaleRootMidiTone() + lStep, lString, lFret, 0, true))
            continue;
        const QString lName = QString::fromLatin1(cDegreeNames.at(static_cast<std::size_t>(lStep)));
        const tRect lRow = fStrings[static_cast<std::size_t>(lString)].Rect;
        QRectF lBox;
        Qt::Alignment lAlignment = Qt::AlignVCenter;
        if (lFret == 0) {
            lBox = QRectF(lRow.Left + 2, lRow.Top, lFont.TextWidth(lName) + 2, lRow.Height());
            lAlignment |= Qt::AlignLeft;
        } else {
            lBox = GetNoteRect(lString, lFret, cNoteOffset).ToQRectF().adjusted(-20, 0, 20, 0);
            lAlignment |= Qt::AlignHCenter;
        }
        aCanvas.SetFill(cGrey);
        aCanvas.FillText(lBox.translated(1, 1), lName, tTextWrap::SingleLine, lAlignment);
        aCanvas.SetFill(colors::cWhite);
        aCanvas.FillText(lBox, lName, tTextWrap::SingleLine, lAlignment);
    }
}

void tInstGuitar::PaintHover(tCanvas& aCanvas, const tRect& aClientRect) const
{
    if (const tNotePtr lDragTone = ManagersDragTone()) {
        if (GetDragState() == dsHover && MouseEntered())
            if (const tRect lCell = NoteCell(lDragTone.get()); !lCell.IsEmpty())
                ToneImages()->DrawHover(aCanvas, lCell);
        return;
    }
    if (GetDragState() != dsDragOn && GetDragState() != dsDragPlay && InstrumentsHoverTone())
        if (const tRect lCell = GetCellRect(fMouseFretIndex, fMouseStringIndex); !lCell.IsEmpty())
            ToneImages()->DrawHover(aCanvas, lCell.Intersected(aClientRect));
}

std::bitset<16> tInstGuitar::PaintNotes(tCanvas& aCanvas, const tVoiceBase& aVoice) const
{
    std::bitset<cMaxCountedStrings> lStrings;
    std::map<std::pair<int, int>, int> lPerCell;
    for (const tNotePtr& lNote : aVoice.Notes()) {
        int lString = -1;
        int lFret = -1;
        if (lNote->IsARest() || lNote->Option(tNoteOption::opDragNote)
            || !GetStringAndFret(lNote.get(), lString, lFret, 0))
            continue;
        if (lString < cMaxCountedStrings)
            lStrings.set(static_cast<std::size_t>(lString));
        tRect lRect = GetNoteRect(lString, lFret, cNoteOffset);
        // A further note on the same cell stands beside the first, towards the nut.
        const int lBefore = lPerCell[{lString, lFret}]++;
        lRect = lRect.Translated((IsLeftHanded() ? 1 : -1) * lBefore * lRect.Width(), 0);
        ToneImages()->DrawToneIcon(aCanvas, lRect, ShownRelation(*lNote));
        ToneImages()->DrawToneName(aCanvas, lRect, GetToneName(lNote->Tone(), lNote->AbsoluteAccidental()),
                                   lNote->Permanent() ? cPermanentColor : colors::cBlack, false, lNote->OnString() < 0);
    }
    return lStrings;
}

tInstGuitar::tOpenStringPlace tInstGuitar::OpenStringPlace(int aString) const
{
    // The marks and names stay in the head, before the bone of the nut, and the names left of the marks
    // (right of them when left-handed), so that neither covers the other nor the nut.
    const tRect lNut = fFrets.empty() ? tRect{} : fFrets.front().Rect;
    const int lHeadLeft = IsLeftHanded() ? lNut.Left + tImagesGuitar::NutWidth : lNut.Left;
    const int lHeadRight = IsLeftHanded() ? lNut.Right : lNut.Right - tImagesGuitar::NutWidth;
    tRect lMark = GetNoteRect(aString, 0, 0).Inflated(0, -1);
    if (IsLeftHanded()) {
        lMark.Right = std::min(lMark.Right, lMark.Left + cOpenStringMarkWidth);
        if (!lNut.IsEmpty() && lMark.Left < lHeadLeft)
            lMark = lMark.Translated(lHeadLeft - lMark.Left, 0);
        return {lMark, {lMark.Right, lMark.Top, std::min(lMark.Right + cOpenStringNameRoom, lHeadRight), lMark.Bottom}};
    }
    lMark.Left = std::max(lMark.Left, lMark.Right - cOpenStringMarkWidth);
    if (!lNut.IsEmpty() && lMark.Right > lHeadRight)
        lMark = lMark.Translated(lHeadRight - lMark.Right, 0);
    return {lMark, {std::max(lMark.Left - cOpenStringNameRoom, lHeadLeft), lMark.Top, lMark.Left, lMark.Bottom}};
}

QString tInstGuitar::OpenStringName(int aString) const
{
    const tKey* lKey = GetKey();
    if (!lKey)
        return {};
    const int lTuning = fStrings[static_cast<std::size_t>(aString)].MidiTone;
    return lKey->GetToneName(lTuning, lKey->GetPreferredAccidental(lTuning));
}

void tInstGuitar::PaintOpenStrings(tCanvas& aCanvas, std::bitset<16> aStringsWithNotes, bool aWithNames) const
{
    const bool lDarkHead = qAlpha(fGuitarFrames->StringTextColor) != 0;
    for (int lString = 0; lString < StringCount(); ++lString) {
        if (lString < cMaxCountedStrings && aStringsWithNotes.test(static_cast<std::size_t>(lString)))
            continue;
        const tOpenStringPlace lPlace = OpenStringPlace(lString);
        ToneImages()->DrawToneIcon(aCanvas, lPlace.Mark, tQuestionRelation::qrNotSelected);
        const QString lName = aWithNames ? OpenStringName(lString) : QString();
        if (lName.isEmpty())
            continue;
        // The string stops short of its name, as the head's colour covers it there; not under the hover mark.
        const bool lHovered = fMouseFretIndex == 0 && fMouseStringIndex == lString;
        if (qAlpha(fGuitarFrames->HeadColor) != 0 && !lHovered) {
            const tCanvasFont lFont = OpenStringNameFont();
            const tRect lBehind = CenterRectInRect(
                lPlace.Name, tRect::FromSize(0, 0, Round(lFont.TextWidth(lName)) + 4, Round(lFont.TextHeight(lName))));
            aCanvas.Painter().fillRect(lBehind.ToQRect(), ToQColor(fGuitarFrames->HeadColor));
        }
        ToneImages()->DrawToneName(aCanvas, lPlace.Name, lName, lDarkHead ? colors::cSilver : cGrey, true);
    }
}

void tInstGuitar::PaintDragTone(tCanvas& aCanvas) const
{
    const tNotePtr lDragTone = ManagersDragTone();
    if (!lDragTone || (GetDragState() != dsDragOn && GetDragState() != dsDragPlay))
        return;
    const tRect lCell = NoteCell(lDragTone.get());
    if (lCell.IsEmpty())
        return;
    ToneImages()->DrawDrag(aCanvas, lCell);
    if (!lDragTone->IsARest())
        ToneImages()->DrawToneName(aCanvas, lCell, GetToneName(lDragTone->Tone(), lDragTone->AbsoluteAccidental()),
                                   ToneImages()->DragFontColor);
}
