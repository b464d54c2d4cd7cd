// Construction, the zoom, the play cursor, the playing bar, the pitch curve and the help topics.

#include "instruments/staff/inst_staff.h"

#include "answers/toolbar/vm_note_toolbar.h"
#include "controls/base/canvas.h"
#include "controls/buttons/icon_button.h"
#include "controls/look/program_look.h"
#include "foundation/diagnostics.h"
#include "instruments/images/images_staff.h"
#include "instruments/strings.h"
#include "instruments/toolbar/note_toolbar.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_edit.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

using enum tCalcNeeded;
using enum tInstEvent;

constexpr int cZoomButtonSize = 34;
constexpr int cZoomStep = 10;
constexpr double cSmallScreenZoom = 0.7;
constexpr tAlphaColor cPitchBefore = 0xFFCCCCCC;
constexpr tAlphaColor cPitchAfter = 0xFF00BAFF;

}  // namespace

tInstStaff::tInstStaff(QWidget* aParent, double aScreenScale)
    : tInstOffscreenBase(tInstrumentType::instStaff, aParent, aScreenScale),
      fBarPlayingScrollTimer([this] { BarPlayingScrollTimerEvent(); })
{
    fCanVScroll = true;
    SetZoom(100);
    fPlayCursorPosition = {0, 0};
    fScrollBar = new QScrollBar(Qt::Vertical, this);
    fScrollBar->setSingleStep(10);
    fScrollBar->setFocusPolicy(Qt::NoFocus);
    // Its handle takes the text colour, light on the program's dark grounds: on the paper it is drawn in ink
    SetTextColor(fScrollBar, colors::cBlack);
    fScrollBar->hide();
    connect(fScrollBar, &QScrollBar::valueChanged, this, [this](int aValue) { ScrollBarChange(aValue); });
    CreateZoomControls();
    SetTTFStyle(tTTFStyle::ttClassical);
    setFocusPolicy(Qt::ClickFocus);
}

tInstStaff::~tInstStaff()
{
    fBarPlayingScrollTimer.Stop();
}

void tInstStaff::SetFrames(tImagesFrame* aFrames)
{
    tInstOffscreenBase::SetFrames(aFrames);
    fStaffFrames = qobject_cast<tImagesStaff*>(aFrames);
}

void tInstStaff::SetPageLabel(std::unique_ptr<tLabelPage> aLabel)
{
    fPageLabel = std::move(aLabel);
    UpdatePageLabelSize();
    SetRecalculate(cnAll, true, "tInstStaff.SetPageLabel");
}

void tInstStaff::CreateZoomControls()
{
    const auto MakeButton = [this](int aTag, tVectorSymbolID aSymbol) {
        auto* lButton = new tCtrlSkinBtnIcon(this);
        lButton->resize(cZoomButtonSize, cZoomButtonSize);
        lButton->SetTag(aTag);
        lButton->SetVectorSymbolID(aSymbol);
        lButton->SetVectorSymbolScale(0.6);
        lButton->SetVectorSymbolOffset({-1, -1});
        lButton->SetButtonPosInGroup(tButtonPosInGroup::pigAlone);
        connect(lButton, &tCtrlBase::OnClick, this, [this, aTag] { ZoomButtonClick(aTag); });
        connect(lButton, &tCtrlBase::OnMouseEnter, this, [this] {
            fLabelZoomValue->setText(ZoomStr());
            fLabelZoomValue->show();
        });
        connect(lButton, &tCtrlBase::OnMouseLeave, this, [this] { fLabelZoomValue->hide(); });
        return lButton;
    };
    fButtonZoomPlus = MakeButton(cZoomStep, tVectorSymbolID::vsZoomPlus);
    fButtonZoomMinus = MakeButton(-cZoomStep, tVectorSymbolID::vsZoomMinus);
    fLabelZoomValue = new QLabel(this);
    fLabelZoomValue->setAlignment(Qt::AlignCenter);
    fLabelZoomValue->setStyleSheet(QStringLiteral("color: #C0C0C0"));
    fLabelZoomValue->hide();
    // They come with a skin; without one the staff shows none.
    fButtonZoomPlus->hide();
    fButtonZoomMinus->hide();
    PlaceZoomControls();
}

void tInstStaff::PlaceZoomControls()
{
    if (!fButtonZoomPlus)
        return;
    const int lPlusX = width() - cZoomButtonSize - 20;
    fButtonZoomPlus->move(lPlusX, 2);
    fButtonZoomMinus->move(lPlusX - 2 - cZoomButtonSize, 2);
    fLabelZoomValue->setGeometry(fButtonZoomMinus->x(), 2 + cZoomButtonSize,
                                 lPlusX + cZoomButtonSize - fButtonZoomMinus->x(),
                                 fLabelZoomValue->sizeHint().height());
}

QRect tInstStaff::ZoomControlsRect() const
{
    if (!fButtonZoomPlus || fButtonZoomPlus->isHidden())
        return {};
    // Where PlaceZoomControls puts them for the present width, even before it has run for it.
    const int lPlusX = width() - cZoomButtonSize - 20;
    return {lPlusX - 2 - cZoomButtonSize, 2, 2 * cZoomButtonSize + 2, fButtonZoomPlus->height()};
}

void tInstStaff::SetZoomButtonSkinBtnHost(const tSkinBtnHost* aHost)
{
    fZoomSkinBtnHost = aHost;
    if (aHost) {
        // The skin's light symbols are made for dark bars: on the paper they take its darker hover and press colours
        fZoomOnPaper = *aHost;
        tSkinStateColorArray& lColors = fZoomOnPaper.TextSettings.StateColors;
        lColors.Normal = aHost->TextSettings.StateColors.Hover;
        lColors.Hover = aHost->TextSettings.StateColors.Down;
    }
    for (tCtrlSkinBtnIcon* lButton : {fButtonZoomPlus, fButtonZoomMinus}) {
        lButton->SetSkinBtnHost(aHost ? &fZoomOnPaper : nullptr);
        lButton->setVisible(aHost != nullptr);
    }
}

void tInstStaff::ZoomButtonClick(int aTag)
{
    SetZoom(Zoom() + aTag);
    if (fLabelZoomValue)
        fLabelZoomValue->setText(ZoomStr());
}

// Zoom.

double tInstStaff::Zoom() const
{
    const double lZoom = fLineHeight * 10 / ScreenScale();
    return IsSmallSize() ? lZoom * (1 / cSmallScreenZoom) : lZoom;
}

void tInstStaff::SetZoom(double aZoom)
{
    if (ApplyZoom(aZoom) && fOnZoomChanged)
        fOnZoomChanged(*this, Zoom());
}

bool tInstStaff::ApplyZoom(double aZoom)
{
    double lZoom = Clamp(aZoom, 50.0, 300.0);
    if (IsSmallSize())
        lZoom *= cSmallScreenZoom;
    const int lLineHeight = Round(ScreenScale() * lZoom * 0.1);
    bool lChanged = false;
    if (lLineHeight != fLineHeight) {
        fLineHeight = lLineHeight;
        fNoteHeadVertMargin = fLineHeight / 2;
        fVectorSymbols.SetScaling(fLineHeight / 10.0);
        lChanged = true;
    }
    if (fTTF && fTTF->Lineheight() != fLineHeight) {
        fTTF->SetLineheight(fLineHeight);
        lChanged = true;
    }
    if (tSheetParams* lSheet = Sheet(); lSheet && lSheet->LineHeight() != fLineHeight) {
        lSheet->SetLineHeight(fLineHeight);
        lChanged = true;
    }
    if (lChanged)
        SetRecalculate(cnSizeChange, true, "tInstStaff.SetZoom");
    return lChanged;
}

QString tInstStaff::ZoomStr() const
{
    return QString::number(Round(Zoom())) + QLatin1Char('%');
}

bool tInstStaff::DoAutoZoom2rows()
{
    fDoAutoZoom = false;
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || lSheet->RowCount() < 1)
        return false;
    if (lSheet->RowCount() == 1)
        return FitSingleRow();
    const double lZoom = Zoom();
    const auto DownToTen = [](double aZoom) { return FloorDiv(Trunc<int>(aZoom), 10) * 10; };
    int lByHeight = -1;
    const int lNeed = lSheet->SystemMarginsPixels().Top + 2 * lSheet->RowHeight();
    if (lNeed > fViewport.Height())
        lByHeight = DownToTen(lZoom * fViewport.Height() / lNeed);
    int lByWidth = -1;
    const tStaffBars& lBars = lSheet->Bars();
    if (lBars.Count() >= 2 && lBars.GetLastBarInRow(0) == 0) {
        const int lAvailable = Round(fViewport.Width() - ScreenScale() * (fScrollBar->sizeHint().width() + 2));
        const int lWidthNeed = lBars[0].BarRect.Right + lBars[0].BarRect.Width() + lSheet->SystemMarginsPixels().Right;
        if (lWidthNeed > 0)
            lByWidth = DownToTen(lZoom * lAvailable / lWidthNeed);
    }
    int lNew = -1;
    if (lByWidth >= 100 && (lByHeight < 0 || lByHeight > lByWidth))
        lNew = lByWidth;
    else if (lByHeight > 0)
        lNew = lByHeight;
    if (lNew < 0)
        return false;
    const int lOld = fLineHeight;
    SetZoom(lNew);
    if (lOld == fLineHeight)
        return false;
    Recalculate();
    return true;
}

bool tInstStaff::ShowsNoteTools() const
{
    const QList<tCtrlSkinBtnNoteTool*> lTools = findChildren<tCtrlSkinBtnNoteTool*>(Qt::FindDirectChildrenOnly);
    return std::ranges::any_of(lTools, [](const QWidget* aTool) { return !aTool->isHidden(); });
}

int tInstStaff::ScoreHeight() const
{
    // The room below the last row is for the note toolbar to float in; without the toolbar the score ends above it
    const tSheetParams& lSheet = *Sheet();
    return lSheet.ScoreRect().Height() - (ShowsNoteTools() ? 0 : lSheet.SystemMarginsPixels().Bottom);
}

bool tInstStaff::FitSingleRow()
{
    // Margins and labels do not shrink with the zoom, so the zoom goes down a step at a time until the row fits.
    // The fit is for this staff's room only: the zoom that the student chose stays the one kept.
    const int lOld = fLineHeight;
    int lBefore = -1;
    while (ScoreHeight() > fViewport.Height() && Zoom() > 50 && lBefore != fLineHeight) {
        lBefore = fLineHeight;
        ApplyZoom(FloorDiv(Trunc<int>(Zoom() - 1), cZoomStep) * cZoomStep);
        Recalculate();
    }
    return fLineHeight != lOld;
}

void tInstStaff::AutoAdjustZoom(int aBarsPerRow)
{
    Guarded("tInstStaff.AutoAdjustZoom", [&] {
        SetZoom(100);
        int lBefore = -1;
        while (GetMinimumStaffWidth(aBarsPerRow) > width() && Zoom() > 50 && lBefore != fLineHeight) {
            lBefore = fLineHeight;
            SetZoom(Zoom() - cZoomStep);
        }
    });
}

// The play cursor.

void tInstStaff::SetPlayCursorEnabled(bool aValue)
{
    if (fPlayCursorEnabled == aValue)
        return;
    fPlayCursorEnabled = aValue;
    if (!aValue) {
        fPlayCursorPlaying = false;
        fPlayCursorEnabledClick = false;
    }
}

tNotePosition tInstStaff::GetPlayCursorStartPosition() const
{
    return IsCountInPlayCursorShown(0) ? tNotePosition(-1, -1) : tNotePosition(0, 0);
}

tVoiceNoteIndex tInstStaff::GetFirstVoiceNoteIndex() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices || lVoices->IsEmpty())
        return {};
    return {std::max(GetSelectedVoiceIndex(), 0), tVoiceListBase::GetFirstNoteIndex(lVoices->QuestionVoices())};
}

void tInstStaff::UpdatePlayCursorPosition(const tNotePosition& aPosition, tPlayCursorEventType aType, bool aForce,
                                          bool aNotify)
{
    const bool lChanged =
        aPosition != fPlayCursorPosition || aPosition.PositionInBar != fPlayCursorPosition.PositionInBar;
    if (!(aForce || lChanged) || !fPlayCursorEnabled)
        return;
    fPlayCursorPosition = aPosition;
    if (aNotify) {
        const tVoiceListStaff* lVoices = GetVoiceList();
        const int lBarLength = lVoices ? lVoices->TimeSignature().BarLength() : 0;
        PostInstEvent(ieSetPlayCursorPosition,
                      tPlayCursorInfo{aPosition, lVoices ? aPosition.AbsolutePosition(lBarLength) : 0, aType});
    }
    SetRecalculate(cnAll, true, "tInstStaff.UpdatePlayCursorPosition");
}

void tInstStaff::ResetPlayCursor()
{
    ResetPlayCursorSelectedNote();
    UpdatePlayCursorPosition(GetPlayCursorStartPosition(), tPlayCursorEventType::petReset, true, true);
}

void tInstStaff::RewindPlayCursor()
{
    const tVoiceNoteIndex lFirst = GetFirstVoiceNoteIndex();
    const tNotePosition lStart = GetPlayCursorStartPosition();
    if (!lFirst.IsValid() || fPlayCursorPosition == lStart || lFirst == fPlayCursorSelectedNote) {
        ResetPlayCursorSelectedNote();
        UpdatePlayCursorPosition(lStart, tPlayCursorEventType::petRewind, true, true);
        return;
    }
    SetPlayCursorSelectedNote(lFirst);
    UpdatePlayCursorPosition(GetVoiceList()->GetVoiceNoteIndexPosition(lFirst), tPlayCursorEventType::petRewind, true,
                             true);
}

tVoiceNoteIndex tInstStaff::PlayCursorClick(int aX, int aY)
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return {};
    const tStaveAndRow lAt = UpperStaveAndRowAt(aX, aY, false);
    const int lBar = lVoices->SheetParams().Bars().GetBarAtPoint(aX, aY);
    if (!lAt.IsValid() || lBar < 0 || lBar >= lVoices->BarCount())
        return {};
    const std::vector<int> lVoiceIndexes = lVoices->GetSpecificVoices(tSpecificVoiceProperty::svpVisible, lAt.Stave);
    // Rectangles made only for this click go again, so that the hit tests of the voices stay as they were.
    std::vector<std::pair<tNotePtr, bool>> lHadRect;
    for (const int lIndex : lVoiceIndexes) {
        if (const tVoicePtr lVoice = lVoices->GetVoiceIndexVoice(lIndex)) {
            for (const tNotePtr& lNote : *lVoice) {
                if (lNote->Position().BarNum == lBar)
                    lHadRect.emplace_back(lNote, !lNote->Layout().ClickRect.IsEmpty());
            }
        }
    }
    CalculateClickRectsAtPoint(aX, aY, lVoiceIndexes, 1);
    bool lOnStave = false;
    using enum tDetectNoteOption;
    const tVoiceNoteIndex lFound =
        DetectNote(aX, aY, tSpecificVoiceProperty::svpVisible, {dnoHeadOrRect, dnoNearestOnAny}, &lOnStave);
    for (const auto& [lNote, lHad] : lHadRect) {
        if (!lHad)
            lNote->Layout().ClickRect = {};
    }

    if (PlayCursorEnabledClick() && lFound.IsValid()) {
        const tNotePtr lNote = lVoices->GetVoiceNoteIndexNote(lFound);
        const tNotePosition lPosition = lNote ? lNote->Position() : tNotePosition(lBar, 0);
        UpdatePlayCursorPosition(lPosition, tPlayCursorEventType::petClick, true, true);
        SetPlayCursorSelectedNote(lFound);
    }
    return lOnStave ? lFound : tVoiceNoteIndex{};
}

tNotePtr tInstStaff::GetPlayCursorSelectedNoteObject() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    return lVoices ? lVoices->GetVoiceNoteIndexNote(fPlayCursorSelectedNote) : nullptr;
}

tRect tInstStaff::GetPlayCursorRect() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!fPlayCursorEnabled || !lVoices || !lVoices->SheetParams().Option(tSheetParamsOption::soShowBarPlaying))
        return {};
    const tSheetParams& lSheet = lVoices->SheetParams();
    tNotePtr lNote = GetPlayCursorSelectedNoteObject();
    tVoicePtr lVoice = lVoices->SelectedVoice();
    if (!lVoice && lVoices->CountRealVoices(true) > 0)
        lVoice = lVoices->RealVoices().front();
    const bool lCountIn = IsCountInPlayCursorShown(0);
    if (!lNote && !lCountIn && lVoice)
        lNote = lVoice->FirstNoteInBar(std::max(fPlayCursorPosition.BarNum, 0));
    int lBar = -1;
    int lX = 0;
    if (lNote) {
        lBar = lNote->Position().BarNum;
        lX = lNote->Layout().NoteRect.Center().X;
    } else if (lCountIn && lVoice) {
        lX = GetCountInPlayCursorRect(lVoice->StaffDestStave(), 0).Center().X;
        lBar = 0;
    } else if (const auto* lEdit = dynamic_cast<const tVoiceEdit*>(lVoice.get());
               lEdit && lEdit->IsEmpty() && lEdit->InputCursorVisible()) {
        lX = fCachedInputCursorRect.Center().X;
        lBar = 0;
    }
    if (lBar < 0 || lBar >= lSheet.Bars().Count())
        return {};
    const tRect lBarRect = lSheet.GetPlayCursorRect(lBar);
    return {lX, lBarRect.Top, lX + 1, lBarRect.Bottom};
}

tPoint tInstStaff::GetPlayCursorPoint() const
{
    const tRect lRect = GetPlayCursorRect();
    if (lRect.IsEmpty())
        return {0, 0};
    return {lRect.Left, lRect.Bottom - Round(GetPlayCursorMarkerHeight(false) / 2.0)};
}

void tInstStaff::DoNoteToolbarChanged(tToolbarEventType aEvent, const tNotePtr& aNote)
{
    using enum tToolbarEventType;
    using enum tNoteToolbarState;
    const bool lSetPlay = fPlayCursorEnabled && aEvent == tetPlayCursorSet && fNoteToolbarState != ntsPlayCursor;
    if (aEvent == tetNote || aEvent == tetEraser || aEvent == tetPlayCursorSet)
        SetPlayCursorEnabledClick(lSetPlay);
    const auto FollowNote = [&] {
        if (!aNote || aNote->NoteValue() == tNoteValue::nvNotSet)
            fNoteToolbarState = ntsNoNote;
        else if (aNote->IsTied())
            fNoteToolbarState = ntsTie;
        else if (aNote->IsARest())
            fNoteToolbarState = ntsRest;
        else
            fNoteToolbarState = ntsNormal;
    };
    switch (aEvent) {
    case tetPlayCursorSet:
        if (lSetPlay) {
            fNoteToolbarState = ntsPlayCursor;
            if (const tNotePtr lNote = GetPlayCursorSelectedNoteObject())
                UpdatePlayCursorPosition(lNote->Position(), tPlayCursorEventType::petClick, true, true);
            SetRecalculate(cnAll, true, "tInstStaff.DoNoteToolbarChanged");
        } else {
            FollowNote();
            SetRecalculate(cnAll, true, "tInstStaff.DoNoteToolbarChanged");
        }
        break;
    case tetPlayCursorRewind: RewindPlayCursor(); break;
    case tetEraser: fNoteToolbarState = ntsEraser; break;
    case tetNote: FollowNote(); break;
    }
}

void tInstStaff::UpdateSelectedVoiceSelectedItem()
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    const tVoiceNoteIndex lNew = lVoices->GetSelectedVoiceSelectedItem();
    const bool lApplied = lVoices->GetVoiceNoteIndexSelectedOption(lNew);
    if (lNew != fSelectedVoiceSelectedItem || (lNew.IsValid() && !lApplied)) {
        SetSelectedVoiceSelectedItemOptions(lNew, fSelectedVoiceSelectedItem);
        fSelectedVoiceSelectedItem = lNew;
    }
}

void tInstStaff::SetSelectedVoiceSelectedItemOptions(const tVoiceNoteIndex& aNew, const tVoiceNoteIndex& aOld)
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    bool lChanged = false;
    if (aNew.IsValid() && aOld.IsValid() && aNew.VoiceIndex == aOld.VoiceIndex) {
        if (const tVoicePtr lVoice = lVoices->GetVoiceIndexVoice(aNew.VoiceIndex))
            lChanged = lVoice->UpdateSelectedItemsOptions(aNew.NoteIndex, aOld.NoteIndex);
    } else {
        if (const tVoicePtr lOld = lVoices->GetVoiceIndexVoice(aOld.VoiceIndex))
            lChanged = lOld->UpdateSelectedItemsOptions(-1, aOld.NoteIndex) || lChanged;
        if (const tVoicePtr lNew = lVoices->GetVoiceIndexVoice(aNew.VoiceIndex))
            lChanged = lNew->UpdateSelectedItemsOptions(aNew.NoteIndex, -1) || lChanged;
    }
    if (lChanged)
        SetRecalculate(cnAll, true, "tInstStaff.SetSelectedVoiceSelectedItemOptions");
}

// The bar being played.

void tInstStaff::SetBarPlaying(int aBar)
{
    const int lOld = std::exchange(fBarPlaying, aBar);
    if (!isVisible() || lOld == aBar)
        return;
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return;
    const bool lShows = lSheet->Option(tSheetParamsOption::soShowBarPlaying);
    if (lShows) {
        // Only the two bars change: no relayout, no full repaint.
        DrawOffscreen([&](tCanvas& aCanvas) {
            const tPaintTarget lTarget(*this, aCanvas);
            DrawBarPlayingLine(lOld, false);
            DrawBarPlayingLine(aBar, true);
        });
        const bool lBeyond = !lSheet->Option(tSheetParamsOption::soShowBarlines);
        InvalidateBitmapRect(lSheet->GetBarPlayingRect(lOld, lBeyond));
        InvalidateBitmapRect(lSheet->GetBarPlayingRect(aBar, lBeyond));
    }
    if (aBar < 0 || !lShows) {
        fBarPlayingScrollTimer.Stop();
        return;
    }
    if (!lSheet->Option(tSheetParamsOption::soEnsureBarPlayingIsVisible) || !fScrollBar->isVisibleTo(this))
        return;
    const tStaffBars& lBars = lSheet->Bars();
    if (lBars.Count() == 0)
        return;
    const auto RowOf = [&](int aBarNum) { return lBars[std::min(aBarNum, lBars.Count() - 1)].RowIndex; };
    const int lRow = RowOf(aBar);
    if ((aBar <= fVisibleRows.FirstFullBar || aBar > fVisibleRows.LastFullBar) && !fBarPlayingScrollTimer.IsRunning()
        && lRow > 0)
        SetScrollValue(lSheet->SystemRowRects()[static_cast<size_t>(lRow)].Top);
    const bool lMoveOn = (aBar + 2 < lBars.Count() && RowOf(aBar + 2) > fVisibleRows.BottomVisibleRowFull
                          && lRow > fVisibleRows.TopVisibleRowFull)
                         || (aBar + 1 < lBars.Count() && RowOf(aBar + 1) > fVisibleRows.BottomVisibleRowFull);
    const auto* lRealTime = dynamic_cast<const tVoiceListRealTime*>(lVoices);
    if (lMoveOn && lRealTime && lRow != lSheet->RowCount() - 1) {
        const double lBarMs = lVoices->TimeSignature().BarLengthAtTempo(lRealTime->RecordedTempo());
        const int lRowHeight = lSheet->RowHeight();
        fBarPlayingScrollDelta = lBarMs > 0 ? static_cast<int>(lRowHeight * 40 / lBarMs) + 1 : lRowHeight;
        fBarPlayingScrollTarget = fViewport.Top + lRowHeight;
        fBarPlayingScrollTimer.Start(40);
    } else {
        fBarPlayingScrollTimer.Stop();
    }
}

void tInstStaff::BarPlayingScrollTimerEvent()
{
    const bool lDone = Guarded("tInstStaff.BarPlayingScrollTimerEvent", [&] {
        int lValue = fScrollBar->value() + fBarPlayingScrollDelta;
        if (lValue >= fBarPlayingScrollTarget || lValue >= fScrollBar->maximum()) {
            fBarPlayingScrollTimer.Stop();
            lValue = fBarPlayingScrollTarget;
        }
        SetScrollValue(lValue);
    });
    if (!lDone)
        fBarPlayingScrollTimer.Stop();
}

// The pitch curve of a sung answer.

void tInstStaff::DrawPitchCurve(const tListOfPitch* aItems)
{
    if (!fShowPitchCurve)
        return;
    Guarded("tInstStaff.DrawPitchCurve", [&] {
        const auto* lVoices = dynamic_cast<const tVoiceListPitch*>(GetVoiceList());
        if (!GetVoiceList())
            return WarnInternal("tInstStaff.DrawPitchCurve: lVoices not assigned");
        if (!lVoices)
            return WarnInternal("tInstStaff.DrawPitchCurve: lVoices not tVoiceListPitch");
        const tVoicePtr lQuestion = lVoices->QuestionVoiceSelected();
        if (!lQuestion || lQuestion->IsEmpty() || lQuestion->HideNotes() || lVoices->ReferenceTimeStamp() < 1)
            return;
        lVoices->CalculatePitchList(aItems);
        fPitchCurvePreviousRowIndex = 0;
        tCanvas& lCanvas = *fTargetCanvas;
        const double lThickness = LineHeightMultiple(0.18);
        const tSheetParams& lSheet = lVoices->SheetParams();
        const tStaffBars& lBars = lSheet.Bars();
        const tListOfPitch& lItems = aItems ? *aItems : lVoices->ListOfPitch();
        const auto RowOfNote = [&](int aNoteIndex) {
            if (!lQuestion->HasIndex(aNoteIndex))
                return -1;
            const int lBar = (*lQuestion)[aNoteIndex]->Position().BarNum;
            return lBars.HasIndex(lBar) ? lBars[lBar].RowIndex : -1;
        };
        for (size_t lIndex = 0; lIndex < lItems.size(); ++lIndex) {
            const tPitchItem& lItem = *lItems[lIndex];
            // An item of a note that has no box on the sheet yet has no place to be drawn.
            if (!lQuestion->HasIndex(lItem.BeginNoteVoiceIndex))
                continue;
            const bool lMidi = lItem.GetOption(tPitchItemOption::pioIsMIDI);
            if (aItems && aItems->size() > 1 && lIndex == 0 && lMidi)
                continue;
            if (!lMidi) {
                const int lRow = RowOfNote(lItem.BeginNoteVoiceIndex);
                const bool lNewSegment = lItem.BeginNoteVoiceIndex >= 1 && lRow != fPitchCurvePreviousRowIndex;
                fPitchCurvePreviousRowIndex = lRow;
                const double lX =
                    lVoices->CalculatePitchItemX(lItem.TimeBeginRelative, lItem.BeginNoteVoiceIndex) + 0.5;
                const double lY = lVoices->CalculatePitchItemY(lItem, lItem.BeginNoteVoiceIndex);
                if (lItem.GetOption(tPitchItemOption::pioAudioTriggerOpen)
                    && !lItem.GetOption(tPitchItemOption::pioAudioCurveStart) && !lNewSegment) {
                    lCanvas.SetStroke(lItem.TimeBeginRelative < 0 ? cPitchBefore : cPitchAfter, lThickness);
                    lCanvas.DrawLine(fCurrentPoint, {lX, lY});
                }
                fCurrentPoint = {lX - 1, lY};
                continue;
            }
            if (!lVoices->IsReferenceTimeStampValid() || !lQuestion->HasIndex(lItem.EndNoteVoiceIndex))
                continue;
            lCanvas.SetStroke(cPitchAfter, lThickness);
            const double lBeginX = lVoices->CalculatePitchItemX(lItem.TimeBeginRelative, lItem.BeginNoteVoiceIndex);
            const double lEndX = lVoices->CalculatePitchItemX(lItem.TimeEndRelative, lItem.EndNoteVoiceIndex);
            const double lBeginY = lVoices->CalculatePitchItemY(lItem, lItem.BeginNoteVoiceIndex);
            const double lEndY = lVoices->CalculatePitchItemY(lItem, lItem.EndNoteVoiceIndex);
            const int lBeginRow = RowOfNote(lItem.BeginNoteVoiceIndex);
            const int lEndRow = RowOfNote(lItem.EndNoteVoiceIndex);
            if (lBeginRow == lEndRow || lBeginRow < 0 || lEndRow < 0) {
                lCanvas.DrawLine({lBeginX, lBeginY}, {lEndX, lEndY});
                continue;
            }
            const auto RowEnds = [&](int aRow) {
                const int lFirst = lBars.GetFirstBarInRow(aRow);
                const int lLast = lBars.GetLastBarInRow(aRow);
                return std::pair{lBars[lFirst].BarRect.Left, lBars[lLast].BarRect.Right};
            };
            const int lBeginTop = lSheet.SystemRowRects()[static_cast<size_t>(lBeginRow)].Top;
            lCanvas.DrawLine({lBeginX, lBeginY}, {static_cast<double>(RowEnds(lBeginRow).second), lBeginY});
            for (int lRow = lBeginRow + 1; lRow < lEndRow; ++lRow) {
                const double lY = lBeginY - lBeginTop + lSheet.SystemRowRects()[static_cast<size_t>(lRow)].Top;
                const auto [lLeft, lRight] = RowEnds(lRow);
                lCanvas.DrawLine({static_cast<double>(lLeft), lY}, {static_cast<double>(lRight), lY});
            }
            lCanvas.DrawLine({static_cast<double>(RowEnds(lEndRow).first), lEndY}, {lEndX, lEndY});
        }
    });
}

// Help topics.

tHelpTopicDataArray tInstStaff::GetHelpTopics() const
{
    tHelpTopicDataArray lTopics;
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return lTopics;
    const auto Offer = [&](tPoint aPoint, int aStringId) {
        QPointF lAt(aPoint.X, aPoint.Y - fViewport.Top);
        if (ScreenScale() != 1)
            lAt /= ScreenScale();
        lAt += FrameRects().frClient.TopLeft().ToQPoint();
        if (!rect().contains(lAt.toPoint()))
            return;
        tHelpTopicData lTopic;
        lTopic.SetData(aStringId, lAt.toPoint(), tReferencePoint::rpsTopLeft);
        lTopics.push_back(lTopic);
    };
    const int lTonicStave = lSheet->ShowsTonicOnStave();
    if (lSheet->Staves().HasIndex(lTonicStave))
        Offer(lSheet->Staves()[lTonicStave].TonicTonesRect().Center(), str::StaffHelpTonicTones);
    for (const tStave& lStave : lSheet->Staves()) {
        const tRect lMarking = lStave.GetRowRectMarkingShowRect(0);
        if (lStave.MarkingType(tStaveVoiceType::svtNormal) == tStaveMarkingType::smtNotSet || lMarking.IsEmpty())
            continue;
        const size_t lBefore = lTopics.size();
        Offer(lMarking.Center(), str::StaffHelpStaveMarking);
        if (lTopics.size() > lBefore)
            break;
    }
    if (const tPoint lPoint = GetPlayCursorPoint(); lPoint != tPoint{0, 0})
        Offer(lPoint, str::StaffHelpPlayCursor);
    return lTopics;
}
