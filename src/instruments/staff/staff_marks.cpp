// Notes and what belongs to them: ledger lines, heads and stems, labels, evaluation marks, chord symbols, beams,
// tuplet brackets, ties, rests, step names and claps.

#include "controls/base/canvas.h"
#include "controls/base/colors.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/system/developer_settings.h"
#include "instruments/base/inst_globals.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_real_time.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr tAlphaColor cBlue = 0xFF4169E1;
constexpr tAlphaColor cDragged = 0xFF5D7ABA;
constexpr tAlphaColor cPreselected = 0xFF800000;
/// Half the rise of a tie's curve, in hundredths of the line height: pulled half a line height from its ends, it rises
/// three eighths of one.
constexpr int cTieHalfRise = 19;

struct tClapLook {
    tVectorSymbolID Symbol;
    tAlphaColor BarColor;
};

tClapLook ClapLook(tQuestionRelation aRelation)
{
    using enum tQuestionRelation;
    using enum tVectorSymbolID;
    switch (aRelation) {
    case qrPreselected: return {vsClapNormal, 0xFFC0C0C0};
    case qrSelected: return {vsClapNormal, 0xFFFFFFFF};
    case qrCorrect: return {vsClapCorrect, 0xFFA8D4AF};
    case qrWrong: return {vsClapWrong, 0xFFF5B2B6};
    default: return {vsClapNormal, 0xFFCCD8EF};
    }
}

/// The colour of a note head or a rest, by its marks.
tAlphaColor NoteColor(const tNote& aNote)
{
    if (aNote.Option(tNoteOption::opGrayed) || aNote.Option(tNoteOption::opHovered))
        return colors::cSilver;
    if (aNote.Option(tNoteOption::opDragNote))
        return cDragged;
    if (aNote.Option(tNoteOption::opSelected))
        return cBlue;
    if (aNote.QuestionRelation() == tQuestionRelation::qrPreselected)
        return cPreselected;
    return colors::cBlack;
}

/// The next note after aIndex that is not a rest, or -1.
int NextNonRest(const tVoiceStaff& aVoice, int aIndex)
{
    for (int lIndex = aIndex + 1; lIndex < aVoice.Count(); ++lIndex) {
        if (!aVoice[lIndex]->IsARest())
            return lIndex;
    }
    return -1;
}

}  // namespace

void tInstStaff::DrawLedgerLines(const tNote& aNote, const tRect& aStaveRect)
{
    if (aNote.IsARest() || aStaveRect.IsEmpty())
        return;
    const int lY = aNote.Layout().YPos;
    const int lFirstBelow = aStaveRect.Bottom + fLineHeight - 1;
    const int lFirstAbove = aStaveRect.Top - fLineHeight;
    if (lY > lFirstAbove && lY < lFirstBelow)
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    const int lThickness = LineThickness();
    lCanvas.SetStroke(colors::cBlack, lThickness);
    const double lHalf = lThickness == 1 ? 0.5 : 0;
    const int lExtra =
        aNote.NoteValue() == tNoteValue::nvWhole && fTTStyle == tTTFStyle::ttClassical ? fLineHeight / 2 : 0;
    double lLeft = aNote.Layout().XPos - fLineHeight;
    const double lRight = aNote.Layout().XPos + fLineHeight + lExtra;
    // Ledger lines stop short of the note's sign, so that they do not run through it.
    const tAccidental lSign = aNote.DrawnAccidental();
    if (fTTF && aNote.Layout().AccidentalOffset >= 0 && lSign.Code() != tAccidentalCode::acNone) {
        const double lSignRight = fTTF->AccidentalBox(aNote.Layout().NoteRect.Left, aNote.Layout().YPos, lSign,
                                                      aNote.Layout().AccidentalOffset)
                                      .right();
        const double lGap = std::max(1, LineHeightPercent(10));
        lLeft = std::max(lLeft, std::min(lSignRight + lGap, aNote.Layout().NoteRect.Left - lGap));
    }
    for (int lLine = lFirstBelow; lLine <= lY; lLine += fLineHeight)
        lCanvas.DrawLine({lLeft, lLine + lHalf}, {lRight, lLine + lHalf});
    for (int lLine = lFirstAbove; lLine >= lY; lLine -= fLineHeight)
        lCanvas.DrawLine({lLeft, lLine + lHalf}, {lRight, lLine + lHalf});
}

void tInstStaff::DrawNote(const tNote& aNote, bool aOwnStem)
{
    tCanvas& lCanvas = *fTargetCanvas;
    const QBrush lOldFill = lCanvas.Fill();
    const tNoteLayout& lLayout = aNote.Layout();
    const int lX = lLayout.XPos;
    const int lY = lLayout.YPos;
    if (!aNote.IsARest() && fTTF) {
        if (aNote.Option(tNoteOption::opDragNote)) {
            const QString lName = GetToneName(aNote.Tone(), aNote.AbsoluteAccidental());
            const QSizeF lSize = fTTF->TextExtent(lName);
            const double lTop = aNote.StemDirection() == tTTFStemStyle::ssStemDown ? lY - lSize.height() - fLineHeight
                                                                                   : lY + fLineHeight;
            lCanvas.SetFill(cDragged);
            fTTF->DrawText(lX - lSize.width() / 2, lTop, lName, cDragged);
        }
        lCanvas.SetFill(NoteColor(aNote));
        fTTF->DrawFullNote(aNote, aOwnStem ? aNote.StemDirection() : tTTFStemStyle::ssNoStem, lLayout.IsOnStaveLine);
        if (gDeveloperSettings.IsActive(tDeveloperFlag::UseMeasureLatency)) {
            const QString lTiming =
                aNote.Timing() == tNote::cTimingNotSet ? QStringLiteral("-") : QString::number(aNote.Timing());
            const QSizeF lSize = fTTF->TextExtent(lTiming, 220);
            fTTF->DrawText(lX - lSize.width() / 2, lY + 3 * fLineHeight, lTiming, 0xFFFF0000, 220);
        }
    }
    if (aNote.Marked()) {
        lCanvas.SetFill(cBlue);
        lCanvas.SetStroke(colors::cSilver, 1);
        const int lY0 = lY + (aNote.IsARest() ? LineHeightPercent(50) : 0);
        const QRectF lMark(QPointF(lX - LineHeightPercent(40), lY0 + LineHeightPercent(90)),
                           QPointF(lX + LineHeightPercent(40), lY0 + LineHeightPercent(170)));
        lCanvas.FillEllipse(lMark);
        lCanvas.DrawEllipse(lMark);
    }
    lCanvas.SetFill(lOldFill);
}

int tInstStaff::ChordStemNote(const tVoiceStaff& aVoice, int aIndex)
{
    const tNote& lNote = *aVoice[aIndex];
    const int lPosition = aVoice.GetNoteAbsolutePosition(aIndex);
    const bool lDown = lNote.StemDirection() == tTTFStemStyle::ssStemDown;
    const auto InChord = [&](int aOther) {
        return aVoice.GetNoteAbsolutePosition(aOther) == lPosition && !aVoice[aOther]->IsARest()
               && aVoice[aOther]->Layout().DestStave == lNote.Layout().DestStave;
    };
    int lFirst = aIndex;
    while (lFirst > 0 && aVoice.GetNoteAbsolutePosition(lFirst - 1) == lPosition)
        --lFirst;
    int lStemNote = aIndex;
    for (int lOther = lFirst; lOther < aVoice.Count() && aVoice.GetNoteAbsolutePosition(lOther) == lPosition;
         ++lOther) {
        if (!InChord(lOther))
            continue;
        const int lY = aVoice[lOther]->Layout().YPos;
        const int lStemY = aVoice[lStemNote]->Layout().YPos;
        if (lDown ? lY < lStemY : lY > lStemY)
            lStemNote = lOther;
    }
    return lStemNote;
}

void tInstStaff::DrawChordStem(const tVoiceStaff& aVoice, int aFirst, int aLast)
{
    if (!fTTF)
        return;
    const tNote& lFoot = *aVoice[ChordStemNote(aVoice, aFirst)];
    const bool lUp = lFoot.StemDirection() == tTTFStemStyle::ssStemUp;
    const tNote* lTip = &lFoot;
    bool lOneColor = true;
    for (int lIndex = aFirst; lIndex <= aLast; ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (lNote.IsARest() || lNote.Layout().DestStave != lFoot.Layout().DestStave)
            continue;
        lOneColor = lOneColor && NoteColor(lNote) == NoteColor(lFoot);
        if (lUp ? lNote.Layout().YPos < lTip->Layout().YPos : lNote.Layout().YPos > lTip->Layout().YPos)
            lTip = &lNote;
    }
    tCanvas& lCanvas = *fTargetCanvas;
    const QBrush lOldFill = lCanvas.Fill();
    lCanvas.SetFill(lOneColor ? NoteColor(lFoot) : colors::cBlack);
    const tPoint lFrom = lFoot.Layout().StemOrigin();
    const int lTipY = lTip->Layout().StemOrigin().Y;
    fTTF->DrawStemTo(lFrom, lTipY);
    fTTF->DrawStemAndFlag({lFrom.X, lTipY}, lFoot.NoteValue(), lUp);
    lCanvas.SetFill(lOldFill);
}

void tInstStaff::DrawNoteLabel(const tNote& aNote)
{
    const tLabelNote* lLabel = aNote.NoteLabel();
    if (!lLabel || !fTTF || !lLabel->Visible)
        return;
    if (lLabel->Framed) {
        fTargetCanvas->SetStroke(lLabel->FrameColor, 1);
        fTargetCanvas->DrawRect(lLabel->FrameRect(fLineHeight).ToQRectF());
    }
    fTTF->DrawText(lLabel->X, lLabel->Y, lLabel->Caption, lLabel->TextColor, cNoteLabelTextSize, NoteLabelsBold());
}

void tInstStaff::DrawEvaluation(const tNote& aNote)
{
    const std::optional<tVectorSymbolID> lSymbol = EvaluationSymbol(aNote.Evaluation());
    if (!lSymbol)
        return;
    const tRect lStave = Sheet()->GetStaveRectOfNote(aNote, "tInstStaff.DrawEvaluation");
    double lY = std::max(aNote.Layout().NoteRect.Bottom, lStave.Bottom) + 1.2 * fLineHeight;
    if (fShowClaps)
        lY += 0.8 * fLineHeight;
    fVectorSymbols.DrawSymbol(*fTargetCanvas, aNote.Layout().XPos, lY, *lSymbol);
}

void tInstStaff::DrawChordSymbol(const tNote& aNote)
{
    if (!fTTF)
        return;
    const tVoiceListStaff& lVoices = *GetVoiceList();
    const tSheetParams& lSheet = lVoices.SheetParams();
    const int lBar = aNote.Position().BarNum;
    if (!lSheet.Bars().HasIndex(lBar))
        return;
    const tAlphaColor lColor = aNote.Option(tNoteOption::opSelected) ? cBlue
                               : aNote.IsGrayed()                    ? colors::cSilver
                                                                     : colors::cBlack;
    int lY = lSheet.SystemRowRects()[static_cast<size_t>(lSheet.Bars()[lBar].RowIndex)].Top;
    if (lVoices.EvaluatedVoiceIsChords())
        lY += Round(0.33 * lSheet.GetRowRectMarkingChordsShowRect(0, 0).Height());
    fTTF->DrawChordSymbol(aNote, lY, lColor);
}

void tInstStaff::DrawBeamRect(QRectF aRect)
{
    if (aRect.bottom() <= aRect.top()) {
        WarnInternal("tInstStaff.DrawBeams: DrawBeamRect Bottom:%4.1f <= Top:%4.1f", aRect.bottom(), aRect.top());
        if (aRect.top() > aRect.bottom())
            aRect = QRectF(QPointF(aRect.left(), aRect.bottom() + 1), QPointF(aRect.right(), aRect.top() + 1));
    }
    fTargetCanvas->FillRect(aRect);
}

void tInstStaff::DrawBeams(const tVoiceStaff& aVoice)
{
    tCanvas& lCanvas = *fTargetCanvas;
    lCanvas.SetFill(colors::cBlack);
    lCanvas.SetStroke(colors::cBlack, 1);
    const tStave* lStave = aVoice.Stave();
    if (!lStave)
        WarnInternal("tInstStaff.DrawBeams: lVoice.Stave not assigned");
    const bool lPercussion = lStave && lStave->ClefType() == tClefType::ctPercussionLine;
    const int lCount = aVoice.Count();

    int lGroup = 0;
    int lFirst = -1;
    const tNote* lExtreme = nullptr;
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (lNote.IsARest())
            continue;
        if (lNote.BeamGroup() != lGroup) {
            lGroup = lNote.BeamGroup();
            lFirst = lIndex;
            lExtreme = nullptr;
        }
        if (lGroup <= 0)
            continue;
        const bool lDown = lNote.StemDirection() == tTTFStemStyle::ssStemDown;
        if (!lExtreme
            || (lDown ? lNote.Layout().YPos > lExtreme->Layout().YPos : lNote.Layout().YPos < lExtreme->Layout().YPos))
            lExtreme = &lNote;
        const int lNext = NextNonRest(aVoice, lIndex);
        if (lNext >= 0 && aVoice[lNext]->BeamGroup() == lGroup)
            continue;

        DrawBeamGroup(aVoice, lFirst, lIndex, *lExtreme, lPercussion);
        lExtreme = nullptr;
        lCanvas.SetFill(colors::cBlack);
    }
}

void tInstStaff::DrawBeamGroup(const tVoiceStaff& aVoice, int aFirst, int aLast, const tNote& aExtreme,
                               bool aPercussion)
{
    const int lGroup = aVoice[aLast]->BeamGroup();
    const bool lDown = aVoice[aLast]->StemDirection() == tTTFStemStyle::ssStemDown;
    const int lStub = LineHeightPercent(70);
    const double lD = Trunc<int>(0.5 * fLineHeight);
    const double lE = Trunc<int>((2.0 * fLineHeight - 3 * lD) / 2) + 1;
    const double lStem =
        aExtreme.Layout().IsOnStaveLine && !aPercussion ? Trunc<int>(3.0 * fLineHeight) : Trunc<int>(3.5 * fLineHeight);
    const double lY = aExtreme.Layout().YPos;
    // A chord's heads share the stem of the one at the stem's far end.
    const auto StemX = [&](int aIndex) -> double {
        return aVoice[ChordStemNote(aVoice, aIndex)]->Layout().StemOrigin().X;
    };
    const double lLeft = StemX(aFirst);
    const double lRight = StemX(aLast);
    QRectF lBeam;
    double lStep = lD + lE;
    if (lDown) {
        lBeam = QRectF(QPointF(lLeft, lY + lStem - lD), QPointF(lRight, lY + lStem));
        lStep = -lStep;
    } else {
        lBeam = QRectF(QPointF(lLeft, lY - lStem), QPointF(lRight, lY - lStem + lD));
    }
    bool lGrayed = false;
    for (int lJ = aFirst; lJ <= aLast; ++lJ)
        lGrayed = lGrayed || aVoice[lJ]->IsGrayed();
    SetGrayedColor(lGrayed, true, false);
    DrawBeamRect(lBeam);

    const auto Row = [&](int aRow, double aFrom, double aTo) {
        const QRectF lRow = lBeam.translated(0, aRow * lStep);
        DrawBeamRect(QRectF(QPointF(std::min(aFrom, aTo), lRow.top()), QPointF(std::max(aFrom, aTo), lRow.bottom())));
    };
    int lPrev = aFirst;
    bool lRunningGray = lGrayed;
    for (int lJ = aFirst; lJ <= aLast; ++lJ) {
        tNote& lJNote = *aVoice[lJ];
        if (lJNote.IsARest()) {
            const int lDy = aExtreme.Layout().YPos - lJNote.Layout().YPos;
            lJNote.Layout().NoteRectOffset(0, lDy);
            lJNote.Layout().YPos += lDy;
            continue;
        }
        if (lJNote.BeamGroup() != lGroup)
            continue;
        lRunningGray = lRunningGray && lJNote.IsGrayed();
        SetGrayedColor(lJNote.IsGrayed(), true, false);
        tNoteLayout& lLayout = lJNote.Layout();
        const bool lOwnStem = ChordStemNote(aVoice, lJ) == lJ;
        if (lDown) {
            lLayout.NoteRect.Bottom = Round(lBeam.bottom());
            if (fTTF && lOwnStem)
                fTTF->DrawStemTo(lLayout.StemOrigin(), lLayout.NoteRect.Bottom);
        } else {
            lLayout.NoteRect.Top = Round(lBeam.top());
            if (fTTF && lOwnStem)
                fTTF->DrawStemTo(lLayout.StemOrigin(), lLayout.NoteRect.Top);
        }

        const double lX = StemX(lJ);
        const int lNextJ =
            lJ == aLast ? lJ : std::min(NextNonRest(aVoice, lJ) < 0 ? aLast : NextNonRest(aVoice, lJ), aLast);
        const tNote& lNextNote = *aVoice[lNextJ];
        const tNote& lPrevNote = *aVoice[lPrev];
        const bool lShorterThanNext = lJNote.NoteValue() < lNextNote.NoteValue();
        const bool lShorterThanPrev = lJNote.NoteValue() < lPrevNote.NoteValue();
        // A beam of a shorter value does not run over a rest longer than its value: the notes on either side of
        // such a rest get stubs instead, the one before it pointing right.
        const auto RestBreaks = [&](int aFrom, tNoteValue aLevel) {
            for (int lRest = aFrom + 1; lRest <= aLast && aVoice[lRest]->IsARest(); ++lRest) {
                if (aVoice[lRest]->NoteValue() > aLevel)
                    return true;
            }
            return false;
        };
        for (const auto& [lRowIndex, lLevel] : {std::pair(1, tNoteValue::nv16th), std::pair(2, tNoteValue::nv32nd)}) {
            const auto AtLevel = [&](const tNote& aNote) { return aNote.NoteValue() <= lLevel; };
            if (!AtLevel(lJNote))
                continue;
            const bool lBreakBefore = lJ > aFirst && RestBreaks(lPrev, lLevel);
            const bool lBreakAfter = lJ < aLast && RestBreaks(lJ, lLevel);
            const bool lFromPrev = lJ > aFirst && AtLevel(lPrevNote) && !lBreakBefore
                                   && (lRowIndex == 2 || !lPrevNote.Option(tNoteOption::opLastInSubGroup));
            const bool lToNext = lJ < aLast && AtLevel(lNextNote) && !lBreakAfter;
            const bool lStubOfRow = lRowIndex == 1
                                        ? (lJ == aFirst && lShorterThanNext) || lJ == aLast
                                              || lJNote.Option(tNoteOption::opLastInSubGroup)
                                              || (lShorterThanNext && lShorterThanPrev)
                                        : (lJ == aFirst && lShorterThanNext) || (lJ == aLast && lShorterThanPrev)
                                              || (lShorterThanNext && lShorterThanPrev);
            const bool lToRight = lJ != aLast && (lJNote.Option(tNoteOption::opRSnip) || (lBreakAfter && !lFromPrev));
            if (lFromPrev) {
                if (lRowIndex == 1)
                    SetGrayedColor(lRunningGray, true, false);
                Row(lRowIndex, StemX(lPrev), lX);
            } else if (lStubOfRow || (lBreakAfter && !lFromPrev) || (lBreakBefore && !lToNext)) {
                if (lRowIndex == 1)
                    SetGrayedColor(lJNote.IsGrayed(), true, false);
                Row(lRowIndex, lX, lToRight ? lX + lStub : lX - lStub);
            }
        }
        lPrev = lJ;
    }
}

void tInstStaff::DrawTuplets(const tVoiceStaff& aVoice)
{
    fTargetCanvas->SetStroke(colors::cBlack, 1);
    const int lCount = aVoice.Count();
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (!lNote.IsTuplet())
            continue;
        if (lNote.PosInTuplet() != 1) {
            WarnInternal("tInstStaff.DrawTuplets: error expected start of tuplet not found: Start:%d (PosInTuplet:%d) "
                         "TupletLength:%d voice Count:%d",
                         lIndex, lNote.PosInTuplet(), lNote.TupletLength(), lCount);
            continue;
        }
        int lEnd = -1;
        for (int lJ = lIndex; lJ < lCount; ++lJ) {
            const tNote& lJNote = *aVoice[lJ];
            if (lJNote.PosInTuplet() == lJNote.TupletLength()
                && !(lJ + 1 < lCount && aVoice[lJ + 1]->PosInTuplet() == lJNote.TupletLength())) {
                lEnd = lJ;
                break;
            }
        }
        if (lEnd < 0) {
            WarnInternal("tInstStaff.DrawTuplets: error expected end of tuplet not found: Start:%d (PosInTuplet:%d) "
                         "TupletLength:%d voice Count:%d",
                         lIndex, lNote.PosInTuplet(), lNote.TupletLength(), lCount);
            return;
        }
        DrawTuplet(aVoice, lIndex, lEnd);
        lIndex = lEnd;
    }
}

void tInstStaff::DrawTuplet(const tVoiceStaff& aVoice, int aFirst, int aLast)
{
    const tSheetParams& lSheet = *Sheet();
    const tNote& lFirst = *aVoice[aFirst];
    const tNote& lLast = *aVoice[aLast];
    const bool lGrayed = aVoice.IsTupletGrayed(aFirst);
    fTargetCanvas->SetStroke(lGrayed ? colors::cSilver : colors::cBlack, 1);
    SetGrayedColor(lGrayed, true, true);
    double lLeft = lFirst.Layout().NoteRect.Left;
    double lRight = lLast.Layout().NoteRect.Right;
    tRect lStave = lSheet.GetStaveRectOfNote(lLast, "tInstStaff.DrawTuplet");
    const int lBar = lLast.Position().BarNum;
    if (lSheet.Bars().HasIndex(lBar))
        lStave = lStave.Intersected(lSheet.Bars()[lBar].BarRect);
    const bool lUp = lFirst.StemDirection() != tTTFStemStyle::ssStemDown;
    tCanvas& lCanvas = *fTargetCanvas;
    if (lUp) {
        double lTop = lFirst.Layout().NoteRect.Top;
        for (int lJ = aFirst; lJ <= aLast; ++lJ)
            lTop = std::min<double>(lTop, aVoice[lJ]->Layout().NoteRect.Top);
        double lBottom = lTop + LineHeightPercent(30);
        lLeft += LineHeightPercent(30);
        lRight += LineHeightPercent(30);
        lTop -= LineHeightPercent(70);
        lBottom -= LineHeightPercent(70);
        const double lLimit = lStave.Top - LineHeightPercent(30);
        if (lBottom > lLimit) {
            lTop -= lBottom - lLimit;
            lBottom = lLimit;
        }
        if (fTTF)
            fTTF->DrawTupletNumber(Round(lLeft + (lRight - lLeft) / 2), Round(lTop - LineHeightPercent(20)),
                                   lFirst.TupletLength());
        lCanvas.DrawLine({lLeft, lBottom}, {lLeft, lTop});
        lCanvas.DrawLine({lLeft, lTop}, {lRight, lTop});
        lCanvas.DrawLine({lRight, lTop}, {lRight, lBottom + 1});
    } else {
        // Below the lowest stem end of the tuplet, which the beams have set.
        double lTop = lFirst.Layout().NoteRect.Bottom;
        for (int lJ = aFirst; lJ <= aLast; ++lJ)
            lTop = std::max<double>(lTop, aVoice[lJ]->Layout().NoteRect.Bottom);
        lTop += LineHeightPercent(50);
        const double lLimit = lStave.Bottom + LineHeightPercent(20);
        if (lTop < lLimit)
            lTop = lLimit;
        const double lBottom = lTop + LineHeightPercent(30);
        if (fTTF)
            fTTF->DrawTupletNumber(Round(lLeft + (lRight - lLeft) / 2), Round(lBottom + LineHeightPercent(180)),
                                   lFirst.TupletLength());
        lCanvas.DrawLine({lLeft, lTop}, {lLeft, lBottom});
        lCanvas.DrawLine({lLeft, lBottom}, {lRight, lBottom});
        lCanvas.DrawLine({lRight, lBottom}, {lRight, lTop - 1});
    }
    fTargetCanvas->SetFill(colors::cBlack);
}

void tInstStaff::DrawTies(const tVoiceStaff& aVoice)
{
    if (!fTTF)
        return;
    const tSheetParams& lSheet = *Sheet();
    tCanvas& lCanvas = *fTargetCanvas;
    const double lThickness = std::max(LineHeightPercent(10), 2);
    // Where a tie bends: away from the stem, except in a chord, whose upper ties bend up and lower ties down.
    struct tTieSide {
        tTTFStemStyle Direction;
        bool Outermost;  ///< no other tie of the chord lies on its side
    };
    const auto SideOf = [&](int aFrom, tTTFStemStyle aStem) {
        const tNote& lFrom = *aVoice[aFrom];
        int lAbove = 0;
        int lBelow = 0;
        for (int lOther = 0; lOther < aVoice.Count(); ++lOther) {
            const tNote& lNote = *aVoice[lOther];
            if (lOther == aFrom || !lNote.TiedNoteNext() || lNote.Layout().DestStave != lFrom.Layout().DestStave
                || aVoice.GetNoteAbsolutePosition(lOther) != aVoice.GetNoteAbsolutePosition(aFrom))
                continue;
            lAbove += lNote.Layout().YPos < lFrom.Layout().YPos ? 1 : 0;
            lBelow += lNote.Layout().YPos > lFrom.Layout().YPos ? 1 : 0;
        }
        const tTTFStemStyle lDirection = lAbove == lBelow  ? aStem
                                         : lAbove < lBelow ? tTTFStemStyle::ssStemDown
                                                           : tTTFStemStyle::ssStemUp;
        return tTieSide{lDirection, lDirection == tTTFStemStyle::ssStemUp ? lBelow == 0 : lAbove == 0};
    };
    // An outer tie of a note on a line keeps off that line and the next one: it stands in the space beyond. An inner
    // tie of a chord runs between the heads in its own head's space, or in the space on its side of its line, where
    // the curve's usual distance from the head would take it to the neighbouring head's height.
    const auto TieY = [&](const tNoteLayout& aAt, const tTieSide& aSide) {
        const int lSide = aSide.Direction == tTTFStemStyle::ssStemUp ? 1 : -1;
        if (aSide.Outermost)
            return aAt.IsOnStaveLine ? aAt.YPos + lSide * LineHeightPercent(40) : aAt.YPos;
        const int lSpaceMiddle = aAt.IsOnStaveLine ? LineHeightPercent(50) : 0;
        return aAt.YPos
               + lSide
                     * (lSpaceMiddle - LineHeightPercent(cTieHalfRise)
                        - fTTF->GetScaled(tStaffTruetype::cTieEndDistance));
    };
    // A tie starts and ends over or under its heads, beyond them where it bends to the stem's side or runs inside its
    // chord: there the heads of the chord and its stem would be in its way.
    const int lBeside = LineHeightPercent(25) - fTTF->GetScaled(40);
    const auto ChordEdge = [&](int aIndex, bool aRight) {
        const tNote& lOf = *aVoice[aIndex];
        int lEdge = aRight ? lOf.Layout().NoteRect.Right : lOf.Layout().NoteRect.Left;
        for (int lOther = 0; lOther < aVoice.Count(); ++lOther) {
            const tNote& lNote = *aVoice[lOther];
            if (lNote.IsARest() || lNote.Layout().DestStave != lOf.Layout().DestStave
                || aVoice.GetNoteAbsolutePosition(lOther) != aVoice.GetNoteAbsolutePosition(aIndex))
                continue;
            lEdge =
                aRight ? std::max(lEdge, lNote.Layout().NoteRect.Right) : std::min(lEdge, lNote.Layout().NoteRect.Left);
        }
        return lEdge;
    };
    // A head that a second put on the far side of the stem has the stem in its tie's way: left of a stem down for a
    // tie that starts there, right of a stem up for one that ends there.
    const auto Displaced = [&](int aIndex, bool aLeftOfStem) {
        const int lX = aVoice[aIndex]->Layout().XPos;
        const int lStemColumn = aVoice[ChordStemNote(aVoice, aIndex)]->Layout().XPos;
        return aLeftOfStem ? lX < lStemColumn : lX > lStemColumn;
    };
    const auto TieStart = [&](int aIndex, const tTieSide& aSide) {
        const tNote& lFrom = *aVoice[aIndex];
        const bool lStemSide =
            lFrom.StemDirection() == tTTFStemStyle::ssStemUp && aSide.Direction == tTTFStemStyle::ssStemDown;
        return !aSide.Outermost || lStemSide || Displaced(aIndex, true) ? ChordEdge(aIndex, true) + lBeside
                                                                        : lFrom.Layout().XPos;
    };
    const auto TieEnd = [&](int aIndex, const tTieSide& aSide) {
        const tNote& lTo = *aVoice[aIndex];
        const bool lStemSide =
            lTo.StemDirection() == tTTFStemStyle::ssStemDown && aSide.Direction == tTTFStemStyle::ssStemUp;
        return !aSide.Outermost || lStemSide || Displaced(aIndex, false) ? ChordEdge(aIndex, false) - lBeside
                                                                         : lTo.Layout().XPos;
    };
    for (int lIndex = 1; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        const tNotePtr lPrev = lNote.TiedNotePrev();
        if (!lPrev)
            continue;
        int lFromIndex = lIndex - 1;
        while (lFromIndex >= 0 && aVoice[lFromIndex] != lPrev)
            --lFromIndex;
        tTTFStemStyle lStem = lNote.StemDirection();
        if (lNote.BeamGroup() == 0 && lPrev->BeamGroup() != 0)
            lStem = lPrev->StemDirection();
        const tTieSide lSide = lFromIndex >= 0 ? SideOf(lFromIndex, lStem) : tTieSide{lStem, true};
        const tTTFStemStyle lDirection = lSide.Direction;
        lCanvas.SetStroke(lNote.IsGrayed() || lPrev->IsGrayed() ? colors::cSilver : colors::cBlack, lThickness);
        const int lPrevBar = lPrev->Position().BarNum;
        const int lBar = lNote.Position().BarNum;
        const tStaffBars& lBars = lSheet.Bars();
        if (!lBars.HasIndex(lPrevBar) || !lBars.HasIndex(lBar))
            continue;
        const tNoteLayout& lA = lPrev->Layout();
        const tNoteLayout& lB = lNote.Layout();
        const int lStart = lFromIndex >= 0 ? TieStart(lFromIndex, lSide) : lA.XPos;
        const int lEnd = TieEnd(lIndex, lSide);
        if (lBars[lPrevBar].RowIndex == lBars[lBar].RowIndex) {
            fTTF->DrawTieCurve(lStart, lEnd, TieY(lA, lSide), lDirection);
        } else {
            // Across a row break: one half ends at the row's end, the other starts the next row, past its key
            // signature and at least a line height before the note; both bend as the whole tie would.
            fTTF->DrawTieCurve(lStart, lBars[lPrevBar].BarRect.Right, TieY(lA, lSide), lDirection);
            const int lRowStart = lSheet.FirstBarElements().TonicTonesLeft;
            const int lFrom = std::max(lRowStart, std::min(lBars[lBar].BarRect.Left, lEnd - 2 * fLineHeight));
            fTTF->DrawTieCurve(lFrom, lEnd, TieY(lB, lSide), lDirection);
        }
    }
    lCanvas.SetStroke(colors::cBlack, 1);
}

void tInstStaff::DrawRests(const tVoiceStaff& aVoice)
{
    if (!fTTF)
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    const QBrush lOldFill = lCanvas.Fill();
    const tStave* lStave = aVoice.Stave();
    const bool lPercussionLine = lStave && lStave->ClefType() == tClefType::ctPercussionLine;
    const tStaffBars& lBars = Sheet()->Bars();
    const tTimeSignature& lMeter = aVoice.TimeSignature();
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lRest = *aVoice[lIndex];
        if (!lRest.IsARest() || lRest.Option(tNoteOption::opSkipRest))
            continue;
        // A rest that fills its bar alone is a whole rest in the middle of the bar, in every meter. A slot still
        // to be written keeps its place, where it is clicked.
        const int lBar = lRest.Position().BarNum;
        const bool lBarRest = lMeter.HasRhythm() && !lRest.IsGrayed() && lRest.Length() == lMeter.BarLength()
                              && lBars.HasIndex(lBar) && aVoice.FirstNoteIndexInBar(lBar) == lIndex
                              && aVoice.LastNoteIndexInBar(lBar) == lIndex;
        const tNoteValue lValue = lBarRest ? tNoteValue::nvWhole : lRest.NoteValue();
        const double lX = lBarRest ? (lBars[lBar].BarRect.Left + lBars[lBar].BarRect.Right) / 2.0 : lRest.Layout().XPos;
        lCanvas.SetFill(NoteColor(lRest));
        double lY = lRest.Layout().YPos + LineHeightPercent(50);
        if (lValue == tNoteValue::nvWhole && lPercussionLine)
            lY += fLineHeight;
        fTTF->DrawFullRest(lX, lY, lValue, !lBarRest && lRest.NoteType() == tNoteType::ntDotted);
        DrawEvaluation(lRest);
    }
    lCanvas.SetFill(lOldFill);
}

void tInstStaff::DrawToneSteps(const tVoiceStaff& aVoice)
{
    if (!fTTF || aVoice.Count() < 2)
        return;
    const tSheetParams& lSheet = *Sheet();
    for (int lIndex = 0; lIndex + 1 < aVoice.Count(); ++lIndex) {
        const tNote& lA = *aVoice[lIndex];
        const tNote& lB = *aVoice[lIndex + 1];
        if (!lA.HasPitch() || !lB.HasPitch() || std::abs(lB.Tone() - lA.Tone()) > 4)
            continue;
        const QString lText = tProgStr::ScaleStepNames(std::abs(lB.Tone() - lA.Tone()));
        const double lWidth = fTTF->TextExtent(lText).width();
        const double lCentre = (lA.Layout().XPos + lB.Layout().XPos) / 2.0;
        const int lStaveBottom = lSheet.GetStaveRectOfNote(lA, "tInstStaff.DrawToneSteps").Bottom;
        const int lTop = std::max(lA.Layout().YPos + fLineHeight, lStaveBottom + fLineHeight / 2);
        fTTF->DrawText(lCentre - lWidth / 2, lTop, lText, colors::cBlack);
    }
}

void tInstStaff::DrawClaps()
{
    const auto* lVoices = dynamic_cast<const tVoiceListRhythm*>(GetVoiceList());
    if (!lVoices || !lVoices->SheetParams().Option(tSheetParamsOption::soShowClaps))
        return;
    Guarded("tInstStaff.DrawClaps", [&] {
        for (const tClap& lClap : lVoices->ListOfClaps())
            DrawClap(lClap);
    });
}

void tInstStaff::DrawClap(const tClap& aClap)
{
    if (!fShowClaps)
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    QPainter& lPainter = lCanvas.Painter();
    if (aClap.NotationEndNoteIndex >= 0 && aClap.ClapRect.Width() > 3 * LineHeightPercent(30)) {
        lCanvas.SetFill(ClapLook(aClap.EndPointEvaluation).BarColor);
        lPainter.setOpacity(0.5);
        const tRect& lRect = aClap.ClapRect;
        lCanvas.FillRect(
            QRectF(QPointF(aClap.Xpos, lRect.Bottom - LineHeightPercent(50)), QPointF(lRect.Right, lRect.Bottom)));
        if (!aClap.ClapEndRect.IsEmpty()) {
            const tRect& lEnd = aClap.ClapEndRect;
            lCanvas.FillRect(
                QRectF(QPointF(lEnd.Left, lEnd.Bottom - LineHeightPercent(50)), QPointF(lEnd.Right - 1, lEnd.Bottom)));
        }
        lPainter.setOpacity(1);
    }
    fVectorSymbols.DrawSymbol(lCanvas, aClap.Xpos, aClap.ClapRect.Bottom - 1,
                              ClapLook(aClap.StartPointEvaluation).Symbol);
    lCanvas.SetFill(colors::cBlack);
}
