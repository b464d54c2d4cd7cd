#include "instruments/guitar/inst_guitar.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "music/lists/voice_list.h"

#include <QMouseEvent>

#include <cmath>

using enum tInstEvent;
using enum tGuitarOption;

namespace {

/// The rule of eighteen: each fret takes this part of what is left of the string.
constexpr double cFretRule = 17.817;

bool InMidiRange(int aTone)
{
    return aTone >= 0 && aTone <= cHighestMidiTone;
}

}  // namespace

tInstGuitar::tInstGuitar(QWidget* aParent)
    : tInstLimited(tInstrumentType::instGuitar, aParent), fProfile(std::make_unique<tProfileStringCustom>())
{
    setMouseTracking(true);
    RebuildStrings();
    CopyFretDots();
    fFrets.resize(static_cast<std::size_t>(fFretCount) + 1);
}

void tInstGuitar::CopyFretDots()
{
    for (int lFret = 1; lFret <= 23; ++lFret)
        fDotInlayScheme.at(static_cast<std::size_t>(lFret - 1)) = fProfile->GetFretDots(lFret);
}

void tInstGuitar::RebuildStrings()
{
    // The highest string on top.
    fStrings.clear();
    const int lCount = fProfile->StringScheme() == tStringScheme::stNone ? 0 : [&] {
        try {
            return fProfile->NumberOfStrings();
        } catch (...) {
            return 0;
        }
    }();
    for (int lString = lCount - 1; lString >= 0; --lString)
        fStrings.push_back({.MidiTone = fProfile->GetStringTuning(lString)});
}

void tInstGuitar::SetProfile(const tProfileString* aStringProfile)
{
    Assert(aStringProfile != nullptr, "tInstGuitar.SetProfile: aStringProfile not assigned");
    SetHoverMidiTone(cNoTone);
    // A profile without strings is reported by the profile, and gives an empty board.
    Guarded("tInstGuitar.SetProfile", [&] { fProfile->Assign(*aStringProfile); });
    RebuildStrings();
    CopyFretDots();
    if (fGuitarFrames) {
        const bool lBowed = fProfile->IsBowedInstrument();
        fGuitarFrames->SetPlaceOnFret(lBowed);
        fGuitarFrames->SetFretsVisible(lBowed ? tGuitarFretInlayScheme::fsViolinFretsVisible
                                              : tGuitarFretInlayScheme::fsAllFretsVisible);
    }
    Resized();
    ReapplyBounds();
    InvalidateAll();
}

tGuitarOptions tInstGuitar::Options() const
{
    tGuitarOptions lOptions;
    lOptions.Set(gtShowFrets, fProfile->ShowFrets());
    lOptions.Set(gtShowDotInlays, fProfile->ShowDots());
    lOptions.Set(gtLeftHanded, fProfile->LeftHanded());
    lOptions.Set(gtStringTuning, fProfile->DisplayStringTuning());
    return lOptions;
}

void tInstGuitar::SetOptions(tGuitarOptions aOptions)
{
    fProfile->SetShowFrets(aOptions.Contains(gtShowFrets));
    fProfile->SetShowDots(aOptions.Contains(gtShowDotInlays));
    fProfile->SetLeftHanded(aOptions.Contains(gtLeftHanded));
    fProfile->SetDisplayStringTuning(aOptions.Contains(gtStringTuning));
    Resized();
    ReapplyBounds();
    InvalidateAll();
}

void tInstGuitar::SetFretCount(int aValue)
{
    const int lCount = std::clamp(aValue, cMinFrets, cMaxFrets);
    if (static_cast<int>(fFrets.size()) == lCount + 1 && lCount == fFretCount)
        return;
    fFretCount = lCount;
    Resized();
    InvalidateAll();
}

void tInstGuitar::SetLayoutValue(int& aField, int aValue)
{
    if (aField == aValue)
        return;
    aField = aValue;
    Resized();
    InvalidateAll();
}

void tInstGuitar::SetStringHeight(int aValue)
{
    if (aValue == fStringHeight)
        return;
    fStringHeight = aValue;
    ReapplyBounds();
}

void tInstGuitar::SetFretBoardHeight(int aValue)
{
    // A profile without strings gives an empty board.
    if (StringCount() > 0 && aValue != FretBoardHeight())
        SetStringHeight(aValue / StringCount());
}

void tInstGuitar::ReapplyBounds()
{
    SetBounds(geometry());
}

bool tInstGuitar::UseScalePositioning() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    return lVoices && lVoices->Count() > 0 && !(*lVoices)[0]->StaffBlockChords();
}

int tInstGuitar::GetToneAt(int aString, int aFret) const
{
    if (aString < 0 || aString >= StringCount())
        return cNoTone;
    const int lScreen = fStrings[static_cast<std::size_t>(aString)].MidiTone + aFret;
    return InMidiRange(lScreen) ? fProfile->ScreenToNotation(lScreen) - fTransposeToMelody : cNoTone;
}

int tInstGuitar::GetLowestTone() const
{
    return GetToneAt(StringCount() - 1, 0);
}

int tInstGuitar::GetHighestTone() const
{
    return GetToneAt(0, fFretCount);
}

bool tInstGuitar::FindStringAndFret(int aTone, int& aString, int& aFret, int aFromString, bool aConvert) const
{
    aString = aFret = -1;
    if (aConvert && !InMidiRange(aTone))
        return false;
    const int lTone = aConvert ? fProfile->NotationToScreen(aTone) + fTransposeToMelody : aTone;
    if (lTone > 255)
        return false;
    for (int lString = std::max(aFromString, 0); lString < StringCount(); ++lString) {
        const int lTuning = fStrings[static_cast<std::size_t>(lString)].MidiTone;
        if (lTuning <= lTone && lTone <= lTuning + fFretCount) {
            aString = lString;
            aFret = lTone - lTuning;
            return true;
        }
    }
    return false;
}

bool tInstGuitar::GetStringAndFret(const tNote* aNote, int& aString, int& aFret, int aFromString) const
{
    aString = aFret = -1;
    if (!aNote || aNote->Tone() < 1 || !InMidiRange(aNote->Tone()))
        return false;
    const int lTone = fProfile->NotationToScreen(aNote->Tone()) + fTransposeToMelody;
    const int lOwn = aNote->OnString();
    if (lOwn >= aFromString && lOwn >= 0 && lOwn < StringCount()) {
        const int lTuning = fStrings[static_cast<std::size_t>(lOwn)].MidiTone;
        if (lTuning <= lTone && lTone <= lTuning + fFretCount) {
            aString = lOwn;
            aFret = lTone - lTuning;
            return true;
        }
    }
    return FindStringAndFret(aNote->Tone(), aString, aFret, aFromString, true);
}

tInstGuitar::tFrameSizes tInstGuitar::FrameSizes() const
{
    if (!fGuitarFrames)
        return {};
    return {fGuitarFrames->LeftWidth(), fGuitarFrames->TopHeight(), fGuitarFrames->RightWidth(),
            fGuitarFrames->BottomHeight()};
}

double tInstGuitar::GetMinimumHeight() const
{
    const int lPerString = ScreenSizeAdaption() == tScreenSizeAdaption::ssaSmall       ? 18
                           : ScreenSizeAdaption() == tScreenSizeAdaption::ssaVerySmall ? 14
                                                                                       : 20;
    return StringCount() * lPerString + FrameSizes().Top + FrameSizes().Bottom;
}

double tInstGuitar::GetMaximumHeight() const
{
    return StringCount() * 40 + FrameSizes().Top + FrameSizes().Bottom;
}

void tInstGuitar::SetBounds(const QRect& aBounds)
{
    const int lHeight = FretBoardHeight() + FrameSizes().Top + FrameSizes().Bottom;
    const bool lSameSize = aBounds.width() == width() && lHeight == height();
    tInstLimited::SetBounds({aBounds.topLeft(), QSize(aBounds.width(), lHeight)});
    if (!isVisible() && !lSameSize)
        Resized();
}

void tInstGuitar::SetFrames(tImagesFrame* aFrames)
{
    fGuitarFrames = qobject_cast<tImagesGuitar*>(aFrames);
    tInstLimited::SetFrames(aFrames);
}

void tInstGuitar::FramesChanged()
{
    if (!qobject_cast<tImagesGuitar*>(Frames()))
        fGuitarFrames = nullptr;
    tInstLimited::FramesChanged();
}

void tInstGuitar::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstLimited::SetScreenSizeAdaption(aValue);
    if (!IsSmallSize())
        return;
    setContentsMargins({});
    if (aValue == tScreenSizeAdaption::ssaVerySmall && fGuitarFrames) {
        // The board goes without its frame.
        fGuitarFrames->SetFrameImage(QImage());
        Resized();
    }
}

void tInstGuitar::PostInstEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    if (const tNotePtr lNote = aData.Note())
        lNote->SetOnString(fMouseStringIndex);
    tInstLimited::PostInstEvent(aEvent, aData);
}

void tInstGuitar::LayoutFrets()
{
    const tFrameSizes lFrame = FrameSizes();
    const int lLeft = fNutLeft + lFrame.Left;
    const int lTop = lFrame.Top;
    const int lRight = width() - fFretRightSpace - lFrame.Left - lFrame.Right;
    const int lBottom = height() - lFrame.Bottom;
    const double lWidth = lRight - lLeft;

    // The scale length that puts the last fret on the right edge.
    const double lScale = lWidth / (1 - 1 / std::pow(2.0, fFretCount / 12.0));
    fFrets[0].Rect = {lLeft - fNutLeft, lTop, lLeft + 1, lBottom};
    fFrets[0].MidiTone = 0;
    double lDistance = 0;
    for (int lFret = 1; lFret <= fFretCount; ++lFret) {
        lDistance += (lScale - lDistance) / cFretRule;
        tFretRect& lColumn = fFrets[static_cast<std::size_t>(lFret)];
        lColumn.Rect = {fFrets[static_cast<std::size_t>(lFret - 1)].Rect.Right, lTop, lLeft + Round(lDistance) + 1,
                        lBottom};
        lColumn.MidiTone = lFret;
    }
    if (!IsLeftHanded())
        return;
    // Mirrored: the nut at the right, the columns keeping their widths.
    const int lNutLeftEdge = fFrets[0].Rect.Left;
    fFrets.back().SetLeft(lNutLeftEdge + fFretRightSpace);
    for (int lFret = fFretCount - 1; lFret >= 0; --lFret)
        fFrets[static_cast<std::size_t>(lFret)].SetLeft(fFrets[static_cast<std::size_t>(lFret) + 1].Rect.Right);
}

void tInstGuitar::Resized()
{
    fFrets.resize(static_cast<std::size_t>(fFretCount) + 1);
    LayoutFrets();
    const tFrameSizes lFrame = FrameSizes();
    for (int lString = 0; lString < StringCount(); ++lString)
        fStrings[static_cast<std::size_t>(lString)].Rect = {lFrame.Left, lFrame.Top + lString * fStringHeight,
                                                            width() - lFrame.Right,
                                                            lFrame.Top + (lString + 1) * fStringHeight};
    tInstLimited::Resized();
    // Frets as wide as the hand wants them; the count stays between 12 and 24, so this ends.
    const int lFirstWidth = fFrets.size() > 1 ? fFrets[1].Width() : 0;
    if (fFretWidthMin >= 1 && lFirstWidth < fFretWidthMin)
        SetFretCount(fFretCount - 1);
    else if (fFretWidthMax > 0 && lFirstWidth > fFretWidthMax)
        SetFretCount(fFretCount + 1);
}

tRect tInstGuitar::GetCellRect(int aFret, int aString) const
{
    if (aFret < 0 || aFret >= static_cast<int>(fFrets.size()) || aString < 0 || aString >= StringCount())
        return {};
    const tRect& lColumn = fFrets[static_cast<std::size_t>(aFret)].Rect;
    const tRect& lRow = fStrings[static_cast<std::size_t>(aString)].Rect;
    return {lColumn.Left, lRow.Top, lColumn.Right, lRow.Bottom};
}

tRect tInstGuitar::GetNoteRect(int aString, int aFret, int aOffset) const
{
    tRect lRect = GetCellRect(aFret, aString);
    const int lFretWidth = lRect.Width();
    const int lThird = lRect.Width() / 3;
    const bool lOnFret = fGuitarFrames && fGuitarFrames->PlaceOnFret();
    const int lOffset = aFret == 0 ? 2 * aOffset : aOffset;
    if (!IsLeftHanded()) {
        lRect.Left = lRect.Right - lThird;
        return lRect.Translated(lOnFret ? lFretWidth / 2 + lRect.Left - lRect.Right - 2 : lOffset, 0);
    }
    lRect.Right = lRect.Left + lThird;
    return lRect.Translated(lOnFret ? lRect.Right - lFretWidth / 2 - lRect.Left + 2 : -lOffset, 0);
}

tRect tInstGuitar::NoteCell(const tNote* aNote) const
{
    int lString = -1;
    int lFret = -1;
    return GetStringAndFret(aNote, lString, lFret, 0) ? GetCellRect(lFret, lString) : tRect();
}

void tInstGuitar::CalculateOnString(const tVoiceBase& aVoice) const
{
    const tNoteList& lNotes = aVoice.Notes();
    const bool lScalePositioning = UseScalePositioning();
    int lFirstString = 0;
    int lReferenceFret = -1;
    bool lFirst = true;
    for (int lIndex = static_cast<int>(lNotes.size()) - 1; lIndex >= 0; --lIndex) {
        tNote& lNote = *lNotes[static_cast<std::size_t>(lIndex)];
        if (lNote.LastInBlockChord() || lFirstString >= StringCount())
            lFirstString = 0;
        int lString = -1;
        int lFret = -1;
        const bool lFound = GetStringAndFret(&lNote, lString, lFret, lFirstString);
        if (lNote.OnString() < 0 && lFound)
            lNote.SetOnString(lString);
        if (!lScalePositioning) {
            // The next tone of a chord goes to a lower string.
            lFirstString = lString + 1;
        } else if (lFirst) {
            lReferenceFret = lFret;
            lFirst = false;
        } else if (lIndex > 0) {
            int lPreviousString = -1;
            int lPreviousFret = -1;
            if (GetStringAndFret(lNotes[static_cast<std::size_t>(lIndex - 1)].get(), lPreviousString, lPreviousFret,
                                 lFirstString)
                && lPreviousFret < lReferenceFret - 4)
                ++lFirstString;
        }
    }
}

void tInstGuitar::UpdateTransposition()
{
    fTransposeToMelody = 0;
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices || !lVoices->ToneRangeLimits().IsSet() || StringCount() == 0)
        return;
    const int lLow = lVoices->ToneRangeLimits().Lo;
    const int lHigh = lVoices->ToneRangeLimits().Hi;
    if (lLow < GetLowestTone())
        fTransposeToMelody = (GetLowestTone() - lLow) / 12 * 12 + 12;
    else if (lHigh > GetHighestTone())
        fTransposeToMelody = (lHigh - GetHighestTone()) / 12 * -12 - 12;
}

void tInstGuitar::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstLimited::ProcessManagerEvent(aSender, aEvent, aData);
    switch (aEvent) {
    case ieToneEnter:
    case ieToneLeave:
    case ieMouseDown:
    case ieMouseUp:
        // The whole board: a mark may have left a cell without a note to tell which.
        InvalidateAll();
        break;
    case ieStaffCursorUpdate:
    case ieSelectedAdd:
    case ieSelectedDel:
        if (const tNotePtr lNote = aData.Note();
            lNote && lNote->Tone() >= GetLowestTone() && lNote->Tone() <= GetHighestTone())
            InvalidateAll();
        break;
    case ieToneRangeChanged:
        UpdateTransposition();
        InvalidateAll();
        break;
    default: break;
    }
}

void tInstGuitar::InvalidatePrevTone()
{
    InvalidateAll();
}

void tInstGuitar::mouseMoveEvent(QMouseEvent* aEvent)
{
    Guarded("tInstGuitar.MouseMove", [&] {
        if (!FollowMouseInside(aEvent->position())) {
            fMouseFretIndex = fMouseStringIndex = -1;
            return;
        }
        const bool lCleared = GetDragState() == tDragState::dsOff && InstrumentsHoverTone();
        if (lCleared)
            SetHoverMidiTone(cNoTone);
        const tPoint lAt{Round(aEvent->position().x()), Round(aEvent->position().y())};
        const auto lFret =
            std::ranges::find_if(fFrets, [&](const tFretRect& aFret) { return aFret.Rect.Contains(lAt); });
        const auto lString =
            std::ranges::find_if(fStrings, [&](const tRectObject& aString) { return aString.Rect.Contains(lAt); });
        const int lFretIndex = lFret == fFrets.end() ? -1 : static_cast<int>(lFret - fFrets.begin());
        const int lStringIndex = lString == fStrings.end() ? -1 : static_cast<int>(lString - fStrings.begin());
        // A cleared hover tone comes back also on the same cell, or the mark would flicker off.
        if (lFretIndex == fMouseFretIndex && lStringIndex == fMouseStringIndex && !lCleared)
            return;
        fMouseFretIndex = lFretIndex;
        fMouseStringIndex = lStringIndex;
        if (lFretIndex < 0 || lStringIndex < 0)
            SetHoverMidiTone(cNoTone);
        else
            SetHoverMidiTone(GetToneAt(lStringIndex, lFretIndex));
        InvalidateAll();
    });
}

void tInstGuitar::leaveEvent(QEvent* aEvent)
{
    fMouseFretIndex = fMouseStringIndex = -1;
    tInstLimited::leaveEvent(aEvent);
    InvalidateAll();
}
