// Manager events, the order of painting, and the fixed parts of the score: lines, clefs, signatures, markings,
// tonic tones, labels, bar lines, the sub-bar range, the play cursor and the playing bar.

#include "controls/base/canvas.h"
#include "controls/base/colors.h"
#include "foundation/diagnostics.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_edit.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_edit.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <set>

namespace {

using enum tInstEvent;
using enum tSheetParamsOption;

constexpr tAlphaColor cBlue = 0xFF4169E1;
constexpr tAlphaColor cPlayCursorSetting = 0x7F4169E1;
constexpr tAlphaColor cSubBar = 0xFFFFA500;
/// Behind the notes where no staff images give a colour of their own.
constexpr tAlphaColor cInputCursor = 0xFFFFF2A8;

struct tMarkingLook {
    tAlphaColor Color;
    tVectorSymbolID Symbol;
    double Scale;
};

constexpr tEnumArray<tStaveMarkingType, tMarkingLook> cMarkings{{{
    {0x00000000, tVectorSymbolID::vsCorrect, 0.0},
    {cBlue, tVectorSymbolID::vsVrEvaluated, 0.8},
    {0xFFFF4F55, tVectorSymbolID::vsWrongSimple, 0.4},
    {0xFF69B547, tVectorSymbolID::vsCorrectSimple, 0.6},
    {cBlue, tVectorSymbolID::vsVrEvaluated, 0.8},
    {cSubBar, tVectorSymbolID::vsSpeaker, 0.8},
}}};

/// The tones of a key signature's sharps and flats on a treble stave, in the order in which they are written.
constexpr int cSharpTones[] = {77, 72, 79, 74, 69, 76, 71};
constexpr int cFlatTones[] = {71, 76, 69, 74, 67, 72, 65};

/// What the notes of a treble stave are moved by on a stave of another clef.
int KeySignatureShift(tClefType aClef)
{
    switch (aClef) {
    case tClefType::ctF: return -24;
    case tClefType::ctC:
    case tClefType::ctG_8vb: return -12;
    default: return 0;
    }
}

bool HasKeySignature(tClefType aClef)
{
    using enum tClefType;
    return aClef == ctG || aClef == ctF || aClef == ctC || aClef == ctG_8vb;
}

/// The one tonic tone that sounds while a scale or a broken chord plays, or -1 while none or several do.
int HighlightedTonicTone(const tKey& aKey, const tNoteList& aTonic)
{
    if (!aKey.IsPlayingTonicTones()
        || (aKey.TonicType() != tTonicType::tncAscDesc && aKey.TonicType() != tTonicType::tncScale))
        return -1;
    int lHighlighted = -1;
    for (int lIndex = 0; lIndex < std::ssize(aTonic); ++lIndex) {
        const tNote& lTone = *aTonic[static_cast<size_t>(lIndex)];
        if (lTone.Option(tNoteOption::opSelected) && lTone.Option(tNoteOption::opVisible))
            lHighlighted = lHighlighted == -1 ? lIndex : -2;
    }
    return std::max(lHighlighted, -1);
}

}  // namespace

void tInstStaff::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstOffscreenBase::ProcessManagerEvent(aSender, aEvent, aData);
    Guarded("tInstStaff.ProcessManagerEvent", [&] {
        switch (aEvent) {
        case ieToneEnter:
        case ieToneLeave:
        case ieMouseDown:
        case ieMouseUp:
        case ieMouseMoveOnNote:
        case ieStaffCursorUpdate:
        case ieChordQualityUpdate:
        case ieNoteValueChange:
        case ieCompleteRefresh:
        case ieSelectedAdd:
        case ieSelectedDel:
            SetRecalculate(tCalcNeeded::cnAll, false, "tInstStaff.ProcessManagerEvent: " + InstEventName(aEvent));
            break;
        case iePitchData: {
            if (!isVisible())
                break;
            const auto* lItems = aData.As<tListOfPitch>();
            if (!lItems) {
                WarnInternal("tInstStaff.ProcessManagerEvent: aData not tListOfPitch");
                return;
            }
            DrawOffscreen([&](tCanvas& aCanvas) {
                const tPaintTarget lTarget(*this, aCanvas);
                DrawPitchCurve(lItems);
            });
            update();
            return;
        }
        case ieBarPlayingUpdated:
            if (const tVoiceListStaff* lVoices = GetVoiceList())
                SetBarPlaying(lVoices->BarPlaying());
            return;
        case ieToneRangeChanged: {
            const tVoicePtr lSelected = GetSelectedVoice();
            const tVoiceListStaff* lVoices = GetVoiceList();
            if (lSelected && InstrumentManager() && lVoices->ToneRangeLimits().IsSet()) {
                const tToneRange lRange = lVoices->Key().ExtendToneRangeWithTonicTones(lVoices->ToneRangeLimits());
                ExpandStaffMargins(true, lSelected->StaffDestStave(), lRange.Hi, lRange.Lo);
            }
            break;
        }
        case ieNoteToolbarChanged:
            if (const auto* lInfo = aData.As<tToolbarInfo>())
                DoNoteToolbarChanged(lInfo->Event, lInfo->Note);
            else
                WarnInternal("tInstStaff.ProcessManagerEvent: aData not tToolbarInfo");
            break;
        case ieExerciseAssigned: SetMouseCursorMode(tMouseCursorMode::mcmInitialize); break;
        case ieClapDown:
        case ieClapUp: {
            auto* lVoices = dynamic_cast<tVoiceListRhythm*>(GetVoiceList());
            // A list without claps has no last clap to draw.
            if (!lVoices || !isVisible() || lVoices->ListOfClaps().empty())
                return;
            tClap& lClap = lVoices->ListOfClaps().back();
            if (aEvent == ieClapDown)
                UpdateClapDown(lClap);
            else
                UpdateClapUp(lClap);
            return;
        }
        default: break;
        }
        InvalidateAll();
    });
}

void tInstStaff::PaintOffscreen(const tRect& /*aClientRect*/)
{
    if (fCalcNeeded == tCalcNeeded::cnNone)
        return;
    PaintToOffscreenBmp();
    if (fDoAutoZoom && DoAutoZoom2rows())
        PaintToOffscreenBmp();
}

void tInstStaff::PaintToOffscreenBmp()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    fInPainting = true;
    const tSheetParams& lSheet = lVoices->SheetParams();
    // The first stage may resize the bitmap, so it runs before the painter opens.
    Guarded("tInstStaff.PaintToOffscreenBmp - section A:", [&] {
        if (!lSheet.Staves().IsEmpty())
            Recalculate();
    });
    DrawOffscreen([&](tCanvas& aCanvas) {
        const tPaintTarget lTarget(*this, aCanvas);
        Guarded("tInstStaff.PaintToOffscreenBmp - section A:",
                [&] { DrawStaffBackground(QRectF(0, 0, OffscreenBitmap().width(), OffscreenBitmap().height())); });
        if (!lSheet.Staves().IsEmpty())
            Guarded("tInstStaff.PaintToOffscreenBmp - staff:", [&] { PaintStaffSection(*lVoices); });
        if (!lSheet.Staves().IsEmpty() && lSheet.Bars().Count() > 0)
            PaintNotesSection(*lVoices);
        Guarded("tInstStaff.PaintToOffscreenBmp - section C", [&] { PaintFinalSection(*lVoices); });
    });
    fCalcNeeded = tCalcNeeded::cnNone;
    fInPainting = false;
}

void tInstStaff::PaintStaffSection(const tVoiceListStaff& aVoices)
{
    fTargetCanvas->SetFill(colors::cBlack);
    CalculateStaveMarkings();
    for (int lRow = 0; lRow < aVoices.SheetParams().RowCount(); ++lRow) {
        DrawStaffLines(lRow);
        DrawStaveBrackets(lRow);
        DrawClefs(lRow);
        DrawStaveMarkings(lRow);
        DrawKeySignatures(lRow, aVoices.Key());
        DrawTimeSignatures(lRow);
        DrawBarNumber(lRow);
    }
    DrawTonicTones(0);
    DrawStaveLabels();
    if (aVoices.Swing8th())
        DrawSwingMarking();
}

void tInstStaff::PaintNotesSection(tVoiceListStaff& aVoices)
{
    const bool lPrepared = Guarded("tInstStaff.PaintToOffscreenBmp - section B", [&] {
        // The bitmap must keep its size while it is painted: a stage that lays out the sheet again waits.
        if (fCalcNeeded > tCalcNeeded::cnSizeChange)
            Recalculate();
        if (const tVoicePtr lSelected = GetSelectedVoice()) {
            if (lSelected->Visible() && fNoteToolbarState != tNoteToolbarState::ntsPlayCursor) {
                if (fCalcNeeded > tCalcNeeded::cnSizeChange)
                    Recalculate();
                const auto* lEdit = dynamic_cast<const tVoiceEdit*>(lSelected.get());
                if (lEdit && lEdit->InputCursorVisible() && !fSelectedVoiceSelectedItemMode)
                    DrawInputCursor();
            }
            DrawMouseAccidentals();
        }
    });
    // Without the notes prepared, drawing them would show a stale layout.
    if (!lPrepared || fCalcNeeded <= tCalcNeeded::cnSizeChange)
        return;
    const tVoices lVisible = aVoices.VisibleItems();
    PaintTimeSlots(lVisible);
    Guarded("tInstStaff.PaintToOffscreenBmp: Error painting externals", [&] {
        for (const tVoicePtr& lVoice : lVisible) {
            if (lVoice->HideNotes())
                continue;
            DrawBeams(*lVoice);
            DrawTuplets(*lVoice);
            DrawTies(*lVoice);
            DrawRests(*lVoice);
            if (lVoice->StaffToneSteps())
                DrawToneSteps(*lVoice);
        }
        DrawBarLines();
    });
}

void tInstStaff::PaintTimeSlots(const tVoices& aVisible)
{
    std::vector<int> lIndexes(aVisible.size(), 0);
    const tSheetParams& lSheet = *Sheet();
    const auto HasNotesLeft = [&] {
        for (size_t lV = 0; lV < aVisible.size(); ++lV) {
            if (lIndexes[lV] < aVisible[lV]->Count())
                return true;
        }
        return false;
    };
    int lPosition = 0;
    while (HasNotesLeft()) {
        const bool lDone = Guarded(
            tOSMessageType::omtException,
            QStringLiteral("tInstStaff.PaintToOffscreenBmp: Error painting notes at timeslot:%1").arg(lPosition), [&] {
                ArrangeNotes(lPosition, aVisible, lIndexes);
                for (size_t lV = 0; lV < aVisible.size(); ++lV) {
                    const tVoiceStaff& lVoice = *aVisible[lV];
                    int& lIndex = lIndexes[lV];
                    const int lFirst = lIndex;
                    int lEnd = lFirst;
                    while (lEnd < lVoice.Count() && lVoice.GetNoteAbsolutePosition(lEnd) == lPosition)
                        ++lEnd;
                    // A chord without beam has one stem and one flag for all its heads on a stave.
                    std::set<int> lChordStaves;
                    std::set<int> lStaves;
                    for (int lNote = lFirst; lNote < lEnd; ++lNote) {
                        const tNote& lChordNote = *lVoice[lNote];
                        if (lChordNote.IsARest() || lChordNote.BeamGroup() != 0
                            || lChordNote.StemDirection() == tTTFStemStyle::ssNoStem
                            || lChordNote.NoteValue() == tNoteValue::nvWhole)
                            continue;
                        if (!lStaves.insert(lChordNote.Layout().DestStave).second)
                            lChordStaves.insert(lChordNote.Layout().DestStave);
                    }
                    while (lIndex < lEnd) {
                        const tNote& lNote = *lVoice[lIndex];
                        if (!lVoice.HideNotes()) {
                            DrawLedgerLines(lNote, lSheet.GetStaveRectOfNote(lNote, "tInstStaff.PaintToOffscreenBmp"));
                            const bool lInChord = !lNote.IsARest() && lNote.BeamGroup() == 0
                                                  && lChordStaves.contains(lNote.Layout().DestStave);
                            DrawNote(lNote, !lInChord);
                        }
                        DrawNoteLabel(lNote);
                        DrawEvaluation(lNote);
                        if (lVoice.IsLeadSheetChordVoice() && !lNote.IsTied())
                            DrawChordSymbol(lNote);
                        ++lIndex;
                    }
                    if (!lVoice.HideNotes()) {
                        for (const int lStave : lChordStaves) {
                            for (int lNote = lFirst; lNote < lEnd; ++lNote) {
                                if (!lVoice[lNote]->IsARest() && lVoice[lNote]->Layout().DestStave == lStave) {
                                    DrawChordStem(lVoice, lNote, lEnd - 1);
                                    break;
                                }
                            }
                        }
                    }
                }
            });
        // A failed slot is passed over, so that the walk always ends.
        int lNext = -1;
        for (size_t lV = 0; lV < aVisible.size(); ++lV) {
            const tVoiceStaff& lVoice = *aVisible[lV];
            int& lIndex = lIndexes[lV];
            if (!lDone) {
                while (lIndex < lVoice.Count() && lVoice.GetNoteAbsolutePosition(lIndex) <= lPosition)
                    ++lIndex;
            }
            if (lIndex < lVoice.Count()) {
                const int lStart = lVoice.GetNoteAbsolutePosition(lIndex);
                lNext = lNext == -1 ? lStart : std::min(lNext, lStart);
            }
        }
        if (lNext <= lPosition && lNext != -1) {
            WarnInternal("tInstStaff.PaintToOffscreenBmp: notes out of order at timeslot:%d", lPosition);
            break;
        }
        lPosition = lNext;
    }
}

void tInstStaff::PaintFinalSection(tVoiceListStaff& aVoices)
{
    DrawPageLabel();
    DrawSubBars();
    SetCalcNeeded(tCalcNeeded::cnNone);
    if (dynamic_cast<tVoiceListPitch*>(&aVoices))
        DrawPitchCurve(nullptr);
    DrawClaps();
    DrawPlayCursor(GetPlayCursorRect(), true);
    DrawBarPlayingLine(fBarPlaying, true);
}

void tInstStaff::DrawStaffBackground(const QRectF& aRect)
{
    if (fStaffFrames && !fStaffFrames->StaffBackground.isNull())
        fStaffFrames->DrawStaffBackground(*fTargetCanvas, aRect);
    else
        fTargetCanvas->Painter().fillRect(aRect, Qt::white);
}

void tInstStaff::DrawStaffLines(int aRow)
{
    tCanvas& lCanvas = *fTargetCanvas;
    const int lThickness = LineThickness();
    lCanvas.SetStroke(colors::cBlack, lThickness);
    const double lHalf = lThickness == 1 ? 0.5 : 0;
    const tSheetParams& lSheet = *Sheet();
    const tSystem& lStaves = lSheet.Staves();
    for (const tStave& lStave : lStaves) {
        if (std::ssize(lStave.RowRects()) < aRow + 1)
            FailAssertion("_ERR_tInstStaff.DrawStaffLines: Stave.RowRects<RowCount");
        const tRect& lRect = lStave.RowRects()[static_cast<size_t>(aRow)];
        const double lLeft = lRect.Left + lHalf;
        const double lTop = lRect.Top + lHalf;
        if (lStave.ClefType() == tClefType::ctPercussionLine) {
            const double lY = lTop + Trunc<int>(0.5 * lStave.StaveHeight());
            lCanvas.DrawLine({lLeft, lY}, {static_cast<double>(lRect.Right), lY});
            continue;
        }
        for (int lLine = 0; lLine < 5; ++lLine)
            lCanvas.DrawLine({lLeft, lTop + lLine * fLineHeight},
                             {static_cast<double>(lRect.Right), lTop + lLine * fLineHeight});
    }
    if (lStaves.Count() >= 2) {
        const tRect& lRow = lSheet.SystemRowRects()[static_cast<size_t>(aRow)];
        const double lX = lRow.Left + lHalf;
        const double lTop = lStaves[0].GetRowRect(aRow).Top + lHalf;
        const double lBottom = lStaves[lStaves.Count() - 1].GetRowRect(aRow).Bottom - (lThickness == 1 ? 1.5 : 1);
        lCanvas.DrawLine({lX, lTop}, {lX, lBottom});
    }
}

void tInstStaff::DrawStaveBrackets(int aRow)
{
    const tSystem& lStaves = Sheet()->Staves();
    if (lStaves.Count() < 2)
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    for (int lIndex = 0; lIndex < lStaves.Count(); ++lIndex) {
        const tStave& lStave = lStaves[lIndex];
        if (lStave.IsPartOfGrandStaff()) {
            const bool lBegins = lStaves.LowerStaveIndex(lIndex) != lIndex;
            if (lBegins)
                ++lIndex;
            continue;
        }
        if (lStave.GroupType() != tStaveGroupType::sgtBracketBegin || !lStaves.HasIndex(lIndex + 1))
            continue;
        const tRect lRect = lStave.GetRowRect(aRow).United(lStaves[lIndex + 1].GetRowRect(aRow));
        ++lIndex;
        lCanvas.SetStroke(colors::cBlack, 2 * (0.1 * fLineHeight));
        const QPointF lTop(lRect.Left + 1, lRect.Top + 1);
        const QPointF lBottom(lRect.Left + 1, lRect.Bottom - 1);
        const double lHook = 0.5 * fLineHeight;
        lCanvas.DrawLine(lTop, lBottom);
        lCanvas.DrawLine(lTop, lTop + QPointF(lHook, -lHook));
        lCanvas.DrawLine(lBottom, lBottom + QPointF(lHook, lHook));
        lCanvas.SetStroke(colors::cBlack, 1);
    }
}

void tInstStaff::DrawClefs(int aRow)
{
    if (!fTTF)
        return;
    const tSheetParams& lSheet = *Sheet();
    fTargetCanvas->SetFill(colors::cBlack);
    for (const tStave& lStave : lSheet.Staves()) {
        const tClefType lClef = lStave.ClefType();
        if (lClef == tClefType::ctNoClef)
            continue;
        const tRect lRect = lStave.GetRowRect(aRow);
        int lShift = 0;
        if (lClef == tClefType::ctG || lClef == tClefType::ctG_8vb)
            lShift = fLineHeight;
        else if (lClef == tClefType::ctF)
            lShift = -fLineHeight;
        fTTF->DrawClef(lSheet.FirstBarElements().ClefLeft + fTTF->ClefWidth(lClef) / 2,
                       lRect.Top + lRect.Height() / 2 + lShift, lClef);
    }
}

// Stave markings: the coloured tab at the left of a stave that tells what it holds.

void tInstStaff::CalculateStaveMarkings()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices) {
        WarnInternal("tInstStaff.CalculateStaveMarkings: Voices not assigned");
        return;
    }
    if (!lVoices->SheetParams().Option(soShowStaveMarkings))
        return;
    tSystem& lStaves = lVoices->Staves();
    for (const tVoicePtr& lVoice : *lVoices) {
        if (!lStaves.HasIndex(lVoice->StaffDestStave()))
            continue;
        for (const tStaveVoiceType lKind : cEnumMembers<tStaveVoiceType>)
            lStaves[lVoice->StaffDestStave()].SetMarkingType(lKind, tStaveMarkingType::smtNotSet);
    }
    const bool lIsChords = lVoices->EvaluatedVoiceIsChords();
    const tMngrBaseGlobal* lManager = InstrumentManager();
    const bool lAnswered = lManager && lManager->IsAnswered();
    const tVoices lAnswers = lVoices->AnswerVoices();
    if (lIsChords || lAnswered || lAnswers.empty())
        CalculateStaveMarkingVoices(lVoices->QuestionVoices(), tVoiceRole::vrQuestion, lAnswered, lIsChords);
    if (!lAnswers.empty())
        CalculateStaveMarkingVoices(lAnswers, tVoiceRole::vrAnswer, lAnswered, lIsChords);
}

void tInstStaff::CalculateStaveMarkingVoices(const tVoices& aVoices, tVoiceRole aRole, bool aAnswered, bool aIsChords)
{
    using enum tStaveMarkingType;
    tVoiceListStaff& lVoices = *GetVoiceList();
    tSystem& lStaves = lVoices.Staves();
    const bool lSolo = GetSoloSelectedVoice();
    const bool lEditList = dynamic_cast<const tVoiceListEdit*>(&lVoices) != nullptr;
    for (const tVoicePtr& lVoice : aVoices) {
        tStaveMarkingType lMarking = smtNotSet;
        bool lDimmed = false;
        tStaveVoiceType lKind = tStaveVoiceType::svtNormal;
        const tVoicePtr lRelated = lVoice->RelatedVoice();
        if (lVoice->Visible()) {
            if (aIsChords && lVoice->VoiceRole() == tVoiceRole::vrAnswer && lVoice->IsLeadSheetChordVoice())
                lKind = tStaveVoiceType::svtChords;
            const bool lSelected = lVoices.IsSelectedVoice(lVoice)
                                   || (lSolo && aAnswered && lRelated && lVoices.IsSelectedVoice(lRelated));
            const bool lQuestion = aRole == tVoiceRole::vrQuestion;
            if (lSolo && lSelected)
                lMarking = smtSolo;
            else if (!aAnswered)
                lMarking = smtEvaluated, lDimmed = lQuestion && aIsChords;
            else if (lQuestion)
                lMarking = lRelated && lRelated->Visible() ? smtCorrect : smtQuestion;
            else if (lKind == tStaveVoiceType::svtChords)
                lMarking = smtEvaluated, lDimmed = true;
            else
                lMarking = !lRelated || lRelated->Visible() ? smtWrong : smtCorrect;
            if (lMarking != smtNotSet && lEditList && !lSelected)
                lDimmed = true;
        }
        if (lStaves.HasIndex(lVoice->StaffDestStave())) {
            tStave& lStave = lStaves[lVoice->StaffDestStave()];
            if (lStave.MarkingType(lKind) == smtNotSet) {
                lStave.SetMarkingType(lKind, lMarking);
                lStave.SetIsMarkingDimmed(lKind, lDimmed);
            }
        }
        if (aAnswered && aRole == tVoiceRole::vrAnswer && lRelated) {
            const int lOwn = lVoice->StaffDestStave();
            const int lOther = lRelated->StaffDestStave();
            if (lOwn != lOther && lStaves.HasIndex(lOwn) && lStaves.HasIndex(lOther)) {
                lStaves[std::min(lOwn, lOther)].SetGroupType(tStaveGroupType::sgtBracketBegin);
                lStaves[std::max(lOwn, lOther)].SetGroupType(tStaveGroupType::sgtBracketEnd);
            }
        }
    }
}

void tInstStaff::DrawStaveMarkings(int aRow)
{
    const tVoiceListStaff& lVoices = *GetVoiceList();
    const tSheetParams& lSheet = lVoices.SheetParams();
    if (!lSheet.Option(soShowStaveMarkings))
        return;
    const bool lIsChords = lVoices.EvaluatedVoiceIsChords();
    for (int lIndex = 0; lIndex < lSheet.Staves().Count(); ++lIndex) {
        const tStave& lStave = lSheet.Staves()[lIndex];
        using enum tStaveVoiceType;
        if (lStave.MarkingType(svtNormal) != tStaveMarkingType::smtNotSet)
            DrawStaveMarking(lStave.GetRowRectMarkingShowRect(aRow), lStave.MarkingType(svtNormal),
                             lStave.IsMarkingDimmed(svtNormal), lIsChords, false);
        if (lIsChords && lStave.MarkingType(svtChords) != tStaveMarkingType::smtNotSet)
            DrawStaveMarking(lSheet.GetRowRectMarkingChordsShowRect(lIndex, aRow), lStave.MarkingType(svtChords),
                             lStave.IsMarkingDimmed(svtChords), lIsChords, true);
    }
}

void tInstStaff::DrawStaveMarking(const tRect& aRect, tStaveMarkingType aType, bool aDimmed, bool aIsChords,
                                  bool aChordsMarking)
{
    if (aRect.IsEmpty())
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    const tMarkingLook& lLook = cMarkings[aType];
    const tAlphaColor lColor = aDimmed ? ColorWithOpacity(lLook.Color, aIsChords ? 0.2 : 0.4) : lLook.Color;
    lCanvas.SetFill(lColor);
    lCanvas.FillRoundRect(aRect.ToQRectF(), 6, {true, false, false, true});
    if (aChordsMarking) {
        const double lRight = aRect.Right;
        lCanvas.FillRect(QRectF(lRight, aRect.Top, 0.5 * fLineHeight, 1));
        lCanvas.FillRect(QRectF(lRight, aRect.Bottom - 1, 0.5 * fLineHeight, 1));
    }
    lCanvas.SetFill(colors::cBlack);
    const tPoint lCentre = aRect.Center();
    tVectorSymbols::DrawColor(lCanvas, lCentre.X, lCentre.Y, lLook.Scale * 0.1 * fLineHeight, lLook.Symbol,
                              colors::cWhite);
}

void tInstStaff::DrawKeySignatures(int aRow, const tKey& aKey)
{
    const tSheetParams& lSheet = *Sheet();
    const int lSignature = aKey.Signature();
    if (!fTTF || !lSheet.Option(soShowKeySignatures) || lSignature == 0)
        return;
    fTargetCanvas->SetFill(colors::cBlack);
    const tFirstBarElements& lElements = lSheet.FirstBarElements();
    const tAccidentalCode lCode = lSignature < 0 ? tAccidentalCode::acFlat : tAccidentalCode::acSharp;
    const int* lTones = lSignature < 0 ? cFlatTones : cSharpTones;
    for (const tStave& lStave : lSheet.Staves()) {
        if (!HasKeySignature(lStave.ClefType()))
            continue;
        double lX = lElements.KeySignatureLeft;
        const int lTop = lStave.GetRowRect(aRow).Top;
        for (int lN = 0; lN < std::min(std::abs(lSignature), cMaxKeySignature); ++lN) {
            const int lTone = lTones[lN] + KeySignatureShift(lStave.ClefType());
            fTTF->DrawAccidental(lX, lTop + lStave.CalculateNoteY(lTone), lCode);
            lX += lElements.KeySignWidth;
        }
    }
}

void tInstStaff::DrawTimeSignatures(int aRow)
{
    const tVoiceListStaff& lVoices = *GetVoiceList();
    const tSheetParams& lSheet = lVoices.SheetParams();
    const tTimeSignature& lMeter = lVoices.TimeSignature();
    if (!fTTF || aRow != 0 || !lSheet.Option(soShowTimeSignatures) || !lMeter.HasRhythm())
        return;
    int lHighlighted = -1;
    if (IsCountInPlayCursorShown(aRow) && lVoices.IsPlayingCountIn()) {
        if (const tVoicePtr lSelected = GetSelectedVoice())
            lHighlighted = lSelected->StaffDestStave();
        else if (lVoices.CountRealVoices(true) > 0)
            lHighlighted = lVoices.RealVoices().front()->StaffDestStave();
    }
    for (int lIndex = 0; lIndex < lSheet.Staves().Count(); ++lIndex) {
        const tRect lRect = lSheet.Staves()[lIndex].GetRowRect(aRow);
        fTargetCanvas->SetFill(lIndex == lHighlighted ? cBlue : colors::cBlack);
        fTTF->DrawTimeSignature(lSheet.FirstBarElements().TimeSignatureLeft, lRect.Top + lRect.Height() / 2,
                                lMeter.BeatsInBar(), lMeter.BeatNoteNumber());
    }
    fTargetCanvas->SetFill(colors::cBlack);
}

void tInstStaff::DrawBarNumber(int aRow)
{
    const tSheetParams& lSheet = *Sheet();
    if (!fShowBarNumbers || !fTTF || aRow <= 0)
        return;
    const int lFirst = lSheet.Bars().GetFirstBarInRow(aRow);
    if (lFirst < 0)
        return;
    fTTF->DrawText(lSheet.SystemMarginsPixels().Left, lSheet.Staves()[0].GetRowRect(aRow).Top - 4 * fLineHeight,
                   QString::number(lFirst + 1), colors::cBlack, 180);
}

bool tInstStaff::DrawTonicTones(int aRow)
{
    tVoiceListStaff& lVoices = *GetVoiceList();
    tSheetParams& lSheet = lVoices.SheetParams();
    lSheet.SetShowsTonicOnStave(-1);
    lSheet.SetOption(soIsShowingTonic, false);
    lSheet.SetOption(soIsShowingFirstTone, false);
    if (!lSheet.Option(soShowTonicOrFirstTone) || !fTTF)
        return false;

    const tKey& lKey = lVoices.Key();
    tNoteList& lTonic = lKey.TonicTones();
    const tNotePtr lFirst = ShownFirstTone();
    if (lTonic.CountVisibleNotes() <= 0 && !lFirst)
        return false;

    const int lWidth = fTTF->TonicToneWidth();
    const int lShift = Round(0.7 * lWidth);
    const tMngrBaseGlobal* lManager = InstrumentManager();
    const bool lShowFirst = lFirst && !lKey.IsPlayingTonicTones() && !(lManager && lManager->IsAnswered());
    const tFirstBarElements& lElements = lSheet.FirstBarElements();
    const std::optional<tAccidental> lFirstSign =
        lShowFirst ? std::optional<tAccidental>(lFirst->DrawnAccidental()) : std::nullopt;
    const int lX = lElements.TonicTonesLeft + Round(fTTF->TonicTonesOffset(lFirstSign));
    tRect lBox{lElements.TonicTonesLeft, 0, lElements.TonicTonesLeft + TonicTonesBracketWidth(lFirstSign), 0};

    const int lHighlighted = HighlightedTonicTone(lKey, lTonic);

    int lStaveIndex = -1;
    bool lAnyDrawn = false;
    bool lAnyShifted = false;
    const auto Widen = [&](const tNote& aTone) {
        const int lY = aTone.Layout().YPos;
        if (lBox.Top == 0 || lBox.Top >= lY)
            lBox.Top = lY;
        if (lBox.Bottom == 0 || lBox.Bottom <= lY)
            lBox.Bottom = lY;
    };
    const auto Place = [&](tNote& aTone, int aIndex, bool aDraw) {
        aTone.Layout().XPos = lX + (aIndex == -1 ? Round((lWidth - fTTF->FirstToneWidth()) / 2.0) : 0);
        SetNotePositionRect(aTone, nullptr);
        aTone.SetOption(tNoteOption::opOffset, false);
        const int lCount = aIndex == -1 ? static_cast<int>(lTonic.size()) : aIndex;
        for (int lOther = 0; lOther < lCount; ++lOther) {
            const tNote& lEarlier = *lTonic[static_cast<size_t>(lOther)];
            if (!lEarlier.Option(tNoteOption::opVisible) || lEarlier.Option(tNoteOption::opOffset)
                || lEarlier.Layout().YPos == aTone.Layout().YPos)
                continue;
            if (std::abs(lEarlier.Layout().YPos - aTone.Layout().YPos) < fLineHeight - 1) {
                aTone.SetOption(tNoteOption::opOffset, true);
                break;
            }
        }
        if (aTone.Option(tNoteOption::opOffset)) {
            aTone.Layout().OffsetNote(lShift);
            aTone.Layout().AccidentalOffset = 1.2F;
            lAnyShifted = true;
        }
        if (!aDraw)
            return;
        fTargetCanvas->SetFill(aTone.Option(tNoteOption::opSelected) ? cBlue : colors::cBlack);
        DrawLedgerLines(aTone, lSheet.Staves()[aTone.Layout().DestStave].GetRowRect(aRow));
        fTTF->DrawFullNote(aTone, tTTFStemStyle::ssNoStem, false, tNoteheadStyle::nsNormal);
        fTargetCanvas->SetFill(colors::cBlack);
        lAnyDrawn = true;
        Widen(aTone);
    };

    int lPostponed = -1;
    bool lPostponedDraw = false;
    for (int lIndex = 0; lIndex < std::ssize(lTonic); ++lIndex) {
        tNote& lTone = *lTonic[static_cast<size_t>(lIndex)];
        if (!lTone.Option(tNoteOption::opVisible))
            continue;
        bool lDraw = !lShowFirst || lTone.Option(tNoteOption::opSelected)
                     || lTone.NotationMidiTone() != lFirst->NotationMidiTone();
        if (lIndex == lHighlighted && lIndex != std::ssize(lTonic) - 1) {
            lPostponed = lIndex;
            lPostponedDraw = std::exchange(lDraw, false);
        }
        if (!lSheet.Staves().HasIndex(lTone.Layout().DestStave))
            continue;
        Place(lTone, lIndex, lDraw);
        if (lStaveIndex == -1)
            lStaveIndex = lTone.Layout().DestStave;
        else if (lStaveIndex != lTone.Layout().DestStave)
            WarnInternal("tInstStaff.DrawTonicTones: Expected all tonic tones to be on same stave");
    }
    if (lPostponedDraw && lHighlighted != -1)
        Place(*lTonic[static_cast<size_t>(lPostponed)], lPostponed, true);
    if (lStaveIndex < 0 && lFirst)
        lStaveIndex = lFirst->Layout().DestStave;
    if (lStaveIndex < 0 || !lSheet.Staves().HasIndex(lStaveIndex)) {
        WarnInternal("tInstStaff.DrawTonicTones: lStaveIndex<0");
        return true;
    }
    if (lShowFirst) {
        Place(*lFirst, -1, true);
    }
    if (lAnyShifted)
        lBox.Right += lShift;

    EncloseTonicTones(lStaveIndex, lAnyDrawn || lShowFirst ? lBox : tRect{}, lAnyDrawn, lShowFirst);
    return true;
}

tNotePtr tInstStaff::ShownFirstTone() const
{
    if (const auto* lEdit = dynamic_cast<const tVoiceListEdit*>(GetVoiceList())) {
        if (const tVoiceEditPtr lEditVoice = lEdit->EditVoice(); lEditVoice && lEditVoice->VisibleFirstTone())
            return lEditVoice->FirstTone();
    }
    return nullptr;
}

int tInstStaff::TonicTonesBracketWidth(const std::optional<tAccidental>& aFirstSign) const
{
    return Round(fTTF->TonicTonesOffset(aFirstSign)) + fTTF->TonicToneWidth() + fTTF->ParenthesisWidth();
}

void tInstStaff::EncloseTonicTones(int aStave, const tRect& aBox, bool aTonicShown, bool aFirstToneShown)
{
    tSheetParams& lSheet = GetVoiceList()->SheetParams();
    tStave& lStave = lSheet.Staves()[aStave];
    lStave.SetTonicTonesRect(aBox);
    if (!aTonicShown && !aFirstToneShown)
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    lCanvas.SetStroke(colors::cBlack, std::max(LineHeightPercent(10), 2));
    fTTF->DrawParenthesis(aBox.Left, aBox.Top, aBox.Bottom, true);
    fTTF->DrawParenthesis(aBox.Right, aBox.Top, aBox.Bottom, false);
    lCanvas.SetStroke(colors::cBlack, 1);
    lSheet.SetOption(soIsShowingTonic, aTonicShown);
    lSheet.SetOption(soIsShowingFirstTone, aFirstToneShown);
    lSheet.SetShowsTonicOnStave(aStave);
}

void tInstStaff::DrawStaveLabels()
{
    if (!fTTF)
        return;
    const tSheetParams& lSheet = *Sheet();
    for (const tStaveVoiceType lKind : cEnumMembers<tStaveVoiceType>) {
        const bool lBold = fTTStyle == tTTFStyle::ttClassical;
        for (const tStave& lStave : lSheet.Staves()) {
            const tLabelStave* lLabel = lStave.StaveLabel(lKind);
            if (!lLabel || !lLabel->Visible || lLabel->Caption.isEmpty())
                continue;
            const tRect lRow = lStave.GetRowRect(0);
            const int lX = lRow.Left + LineHeightPercent(15);
            // A caption longer than the row ends in an ellipsis at the row's end.
            QString lCaption = lLabel->Caption;
            const auto WidthOf = [&](const QString& aText) {
                return fTTF->TextExtent(aText, lLabel->TextSize, lBold).width();
            };
            if (lX + WidthOf(lCaption) > lRow.Right) {
                while (lCaption.size() > 1 && lX + WidthOf(lCaption + QChar(0x2026)) > lRow.Right)
                    lCaption.chop(1);
                lCaption = lCaption.trimmed() + QChar(0x2026);
            }
            const QSizeF lSize = fTTF->TextExtent(lCaption, lLabel->TextSize, lBold);
            const int lH = Round(lSize.height());
            const int lW = Round(lSize.width());
            int lY = 0;
            if (lKind == tStaveVoiceType::svtNormal) {
                int lM = LineHeightPercent(170);
                if (lStave.ClefType() == tClefType::ctF || lStave.ClefType() == tClefType::ctC)
                    lM = LineHeightPercent(50);
                else if (lStave.ClefType() == tClefType::ctPercussionLine)
                    lM = Round(3.5 * fLineHeight) + (lStave.Contents().HasTuplets ? LineHeightPercent(220) : 0);
                const int lFirstTone = lStave.Contents().FirstNotationMidiTone;
                if (lFirstTone > 0 && lStave.CalculateNoteY(lFirstTone) < 0) {
                    const int lClear = lStave.Contents().FirstNotationMidiToneHasAccidental ? LineHeightPercent(150)
                                                                                            : LineHeightPercent(100);
                    lM = std::max(lM, lClear - lStave.CalculateNoteY(lFirstTone));
                }
                lY = lRow.Top - (lM + lH);
                const tRect lTonic = lStave.GetRowRectTonicTonesShowRect(0);
                if (!lTonic.IsEmpty() && lTonic.Left < lX + lW)
                    lY = std::min(lY, lTonic.Top - lH);
                lY = std::max(lY, lStave.GetRowRectWithMargins(0).Top);
            } else {
                lY = Round(lSheet.GetRowRectMarkingChordsShowRect(0, 0).Top + 0.5 * fLineHeight);
            }
            tLabelStave lPlaced = *lLabel;
            lPlaced.Caption = lCaption;
            lPlaced.X = lX;
            lPlaced.Y = lY;
            lPlaced.Width = lW;
            lPlaced.Height = lH;
            if (lPlaced.Framed) {
                fTargetCanvas->SetStroke(lPlaced.FrameColor, 1);
                fTargetCanvas->DrawRect(lPlaced.FrameRect(fLineHeight).ToQRectF());
            }
            fTTF->DrawText(lX, lY, lPlaced.Caption, lPlaced.TextColor, lPlaced.TextSize, lBold);
        }
    }
}

void tInstStaff::DrawSwingMarking()
{
    const tVoiceListStaff& lVoices = *GetVoiceList();
    if (!fTTF || lVoices.EvaluatedVoiceIsChords() || lVoices.Staves().IsEmpty())
        return;
    // The figure is drawn at half the size of the notes.
    const int lSmall = std::max(LineHeightPercent(50), 4);
    fTTF->SetLineheight(lSmall);
    const auto S = [&](int aPercent) { return fTTF->GetScaled(aPercent); };
    tCanvas& lCanvas = *fTargetCanvas;
    lCanvas.SetFill(colors::cBlack);
    int lX = lVoices.Staves()[0].GetRowRect(0).Left + 2 * fLineHeight;
    const int lY = 6 * lSmall - FrameRects().frClient.Top;
    const tPoint lStem = fTTF->GetStemStartpointOffsetScaled(tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp);
    const auto Note = [&](int aX) {
        fTTF->DrawNoteWStem(aX, lY, tNoteValue::nvQuarter, tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp,
                            tPoint{aX, lY} + lStem);
        return aX + lStem.X;
    };
    const int lA = Note(lX);
    lX += S(210);
    const int lB1 = Note(lX);
    lCanvas.FillRect(QRectF(QPointF(lA, lY - S(350)), QPointF(lB1 + 1, lY - S(300))));
    fTTF->DrawText(lX + S(150), lY - S(140), QStringLiteral("="), colors::cBlack, 180);
    lX += S(400);
    const int lB = Note(lX);
    const int lX1 = lX;
    lX += S(140);
    Note(lX);
    fTTF->DrawTieCurve(lX1 - S(40), lX, lY, tTTFStemStyle::ssStemUp);
    fTTF->DrawTupletNumber(lX + S(30), lY - S(370), 3);
    lX += S(140);
    const int lC = Note(lX);
    lCanvas.FillRect(QRectF(QPointF(lB, lY - S(350)), QPointF(lC + 1, lY - S(300))));
    fTTF->SetLineheight(fLineHeight);
}

void tInstStaff::DrawInputCursor()
{
    const tVoicePtr lVoice = GetSelectedVoice();
    const auto* lEdit = dynamic_cast<const tVoiceEdit*>(lVoice.get());
    if (!lEdit)
        return;
    const tInputCursor& lCursor = lEdit->InputCursor();
    tRect lRect = GetInputCursorRect(lCursor, true);
    if (lRect.IsEmpty())
        return;
    // On a note the mark takes in its head too, which may lie beyond the outer lines or on ledger lines.
    if (!lCursor.IsBefore && lCursor.Index >= 0 && lCursor.Index < lEdit->Count()) {
        const tNoteLayout& lLayout = (*lEdit)[lCursor.Index]->Layout();
        lRect.Top = std::min(lRect.Top, lLayout.YPos - fLineHeight);
        lRect.Bottom = std::max(lRect.Bottom, lLayout.YPos + fLineHeight);
    }
    // Multiplied into the paper, as a highlighter would: the lines under the mark stay black.
    QPainter& lPainter = fTargetCanvas->Painter();
    const QPainter::CompositionMode lOldMode = lPainter.compositionMode();
    lPainter.setCompositionMode(QPainter::CompositionMode_Multiply);
    if (fStaffFrames)
        fStaffFrames->DrawInputCursor(*fTargetCanvas, lRect);
    else
        lPainter.fillRect(lRect.ToQRect(), ToQColor(cInputCursor));
    lPainter.setCompositionMode(lOldMode);
}

void tInstStaff::DrawMouseAccidentals()
{
    const tNotePtr lDragTone = ManagersDragTone();
    if (!lDragTone || !fStaffFrames || !MouseControlsAccidentals() || !MouseEntered()
        || GetDragState() != tDragState::dsDragOn || !lDragTone->HasPitch())
        return;
    if (GetHighestTone() - lDragTone->Tone() > 20)
        fStaffFrames->DrawMouseAccidentals(*fTargetCanvas, lDragTone->Layout().NoteRect.Center().X, 0);
}

void tInstStaff::DrawBarLines()
{
    const tSheetParams& lSheet = *Sheet();
    if (!lSheet.Option(soShowBarlines))
        return;
    tCanvas& lCanvas = *fTargetCanvas;
    const int lT = fLineHeight / 10 + 1;
    // The square ends reach the half thickness back to the outer stave lines.
    lCanvas.SetStroke(colors::cBlack, lT, Qt::SolidLine, Qt::SquareCap);
    lCanvas.SetFill(colors::cBlack);
    for (const tStaffBar& lBar : lSheet.Bars()) {
        const double lTop = lBar.StaveLinesTop + lT / 2.0;
        const double lBottom = lBar.StaveLinesBottom - 1 - lT / 2.0;
        const double lX = lBar.BarRect.Right + (lT == 1 || lT == 3 ? 0.5 : 0);
        const auto Line = [&](double aX) { lCanvas.DrawLine({aX, lTop}, {aX, lBottom}); };
        const auto Block = [&](double aFrom, double aTo) {
            lCanvas.FillRect(QRectF(QPointF(aFrom, lTop), QPointF(aTo, lBottom)));
        };
        switch (lBar.LineType) {
        case tBarLineType::blNone:
        case tBarLineType::blBeginAndEndRepeat: break;
        case tBarLineType::blStandard: Line(lX); break;
        case tBarLineType::blDouble:
            Line(lX);
            Line(lX - 2 * lT);
            break;
        case tBarLineType::blEnd:
            Block(lX - 3, lX);
            Line(lX - 2 * lT);
            break;
        case tBarLineType::blBeginRepeat:
            Line(lX);
            Block(lX - 6, lX - 3);
            break;
        case tBarLineType::blEndRepeat:
            Block(lX - 3, lX);
            Line(lX - 6);
            break;
        }
    }
}

void tInstStaff::DrawPageLabel()
{
    if (!fPageLabel || !fTTF || !fPageLabel->Visible || fPageLabel->Caption.isEmpty())
        return;
    tLabelPage& lLabel = *fPageLabel;
    const tStaffTruetype& lRenderer = *fTTF;
    lLabel.LayOut([&](const QString& aCaption, int aTextSize) {
        const QSizeF lSize = lRenderer.TextExtent(aCaption, aTextSize);
        return QSize(Round(lSize.width()), Round(lSize.height()));
    });
    // It lies over the score: the paper under it keeps the stave lines out of its letters.
    const tRect lBox = lLabel.FrameRect(fLineHeight);
    DrawStaffBackground(lBox.ToQRectF());
    if (lLabel.Framed) {
        fTargetCanvas->SetStroke(lLabel.FrameColor, 1);
        fTargetCanvas->DrawRect(lBox.ToQRectF());
    }
    lRenderer.DrawText(lLabel.X, lLabel.Y, lLabel.Caption, lLabel.TextColor, lLabel.TextSize);
}

void tInstStaff::DrawSubBars()
{
    const tVoiceListStaff& lVoices = *GetVoiceList();
    if (!fOnSubBarPositionChanged || !lVoices.HasSubBarPositions() || !fSubBarPositionStart.IsValid()
        || !fSubBarPositionEnd.IsValid() || fSubBarPositionEnd.BarNum <= fSubBarPositionStart.BarNum)
        return;
    for (int lBar = fSubBarPositionStart.BarNum; lBar <= fSubBarPositionEnd.BarNum; ++lBar)
        DrawSubBar(lBar);
}

void tInstStaff::DrawSubBar(int aBarNum)
{
    const tSheetParams& lSheet = *Sheet();
    if (aBarNum >= lSheet.Bars().Count()) {
        WarnInternal("tInstStaff.DrawSubBar: Error BarNum:%d Bars:%d", aBarNum, lSheet.Bars().Count());
        return;
    }
    const tStaffBar& lBar = lSheet.Bars()[aBarNum];
    const tRect& lRow = lSheet.SystemRowRects()[static_cast<size_t>(lBar.RowIndex)];
    const double lTop = lRow.Top;
    const double lBottom = lRow.Bottom - 5;
    const int lT = fLineHeight / 10 + 1;
    double lLeft = lBar.BarRect.Left;
    double lRight = lBar.BarRect.Right - lT;
    std::optional<double> lHandle;
    bool lDragged = false;
    if (aBarNum == fSubBarPositionStart.BarNum) {
        lLeft = fSubBarPositionStart.PositionInBar;
        lHandle = lLeft;
        lDragged = fIsSubBarMouseDownMode == tIsSubBarMouseDownMode::smdStartBar;
    } else if (aBarNum == fSubBarPositionEnd.BarNum) {
        lRight = fSubBarPositionEnd.PositionInBar;
        lHandle = lRight;
        lDragged = fIsSubBarMouseDownMode == tIsSubBarMouseDownMode::smdEndBar;
    }
    tCanvas& lCanvas = *fTargetCanvas;
    QPainter& lPainter = lCanvas.Painter();
    lCanvas.SetFill(cSubBar);
    if (lHandle) {
        lPainter.setOpacity(0.05);
        lCanvas.FillRect(QRectF(QPointF(lLeft, lTop), QPointF(lRight, lBottom)));
        lPainter.setOpacity(1);
        const int lHandleWidth = fLineHeight / 10 + (lDragged ? 3 : 2);  // whole pixels
        lCanvas.SetStroke(cSubBar, lHandleWidth);
        lCanvas.DrawLine({*lHandle, lTop + 1}, {*lHandle, lBottom - 1});
    }
    lCanvas.SetStroke(cSubBar, lT);
    lPainter.setOpacity(0.2);
    lCanvas.DrawLine({lLeft, lTop}, {lRight, lTop});
    lCanvas.DrawLine({lLeft, lBottom}, {lRight, lBottom});
    lPainter.setOpacity(1);
    lCanvas.SetFill(colors::cBlack);
}

int tInstStaff::GetPlayCursorMarkerHeight(bool aFull) const
{
    if (!fPlayCursorEnabled)
        return 0;
    if (!aFull)
        return Round(12 * 0.1 * fLineHeight);
    return Round(12.0 * fLineHeight) + Round(3.5 * fLineHeight);
}

void tInstStaff::DrawPlayCursor(const tRect& aRect, bool aVisible)
{
    if (!fPlayCursorEnabled || aRect.IsEmpty())
        return;
    Guarded(tOSMessageType::omtException,
            QStringLiteral("tInstStaff.DrawPlayCursor: Visible:%1 Location:(%2,%3)")
                .arg(aVisible)
                .arg(aRect.Left)
                .arg(aRect.Bottom),
            [&] {
                const double lX = aRect.Left;
                const double lHalf = 0.1 * fLineHeight;
                const int lH = GetPlayCursorMarkerHeight(false);
                const QRectF lMarker(QPointF(lX - lHalf - 2.0 * lH / 3, aRect.Bottom - lH),
                                     QPointF(lX + lHalf + 2.0 * lH / 3, aRect.Bottom));
                const QRectF lLine(QPointF(lX - lHalf, aRect.Top), QPointF(lX + lHalf, aRect.Bottom - lH));
                tCanvas& lCanvas = *fTargetCanvas;
                if (!aVisible) {
                    DrawStaffBackground(lLine);
                    DrawStaffBackground(lMarker);
                    return;
                }
                const QBrush lOldFill = lCanvas.Fill();
                if (PlayCursorSetMode()) {
                    lCanvas.SetFill(cPlayCursorSetting);
                    lCanvas.FillRect(lLine);
                }
                QPainterPath lTriangle;
                lTriangle.moveTo(lMarker.bottomLeft());
                lTriangle.lineTo(lMarker.bottomRight());
                lTriangle.lineTo(lX, lMarker.top());
                lTriangle.closeSubpath();
                lCanvas.SetFill(cBlue);
                lCanvas.FillPath(lTriangle);
                lCanvas.SetFill(lOldFill);
            });
}

void tInstStaff::DrawBarPlayingLine(int aBarNum, bool aVisible)
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || !lSheet->Option(soShowBarPlaying))
        return;
    Guarded(tOSMessageType::omtException,
            QStringLiteral("tInstStaff.DrawBarPlayingLine: BarNum:%1 aVisible:%2").arg(aBarNum).arg(aVisible), [&] {
                const bool lAllowBeyond = !lSheet->Option(soShowBarlines);
                if (aBarNum < 0 || (aBarNum >= lSheet->Bars().Count() && !lAllowBeyond))
                    return;
                const tRect lRect = lSheet->GetBarPlayingRect(aBarNum, lAllowBeyond);
                if (lRect.IsEmpty())
                    return;
                if (aVisible) {
                    const QBrush lOldFill = fTargetCanvas->Fill();
                    fTargetCanvas->SetFill(cBlue);
                    fTargetCanvas->FillRect(lRect.ToQRectF());
                    fTargetCanvas->SetFill(lOldFill);
                } else {
                    DrawStaffBackground(lRect.ToQRectF());
                }
            });
}

void tInstStaff::SetGrayedColor(bool aGrayed, bool aFill, bool aStroke)
{
    const tAlphaColor lColor = aGrayed ? colors::cSilver : colors::cBlack;
    if (aFill)
        fTargetCanvas->SetFill(lColor);
    if (aStroke)
        fTargetCanvas->SetStroke(lColor, fTargetCanvas->Stroke().widthF());
}
