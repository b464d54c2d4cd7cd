#include "instruments/piano/inst_piano.h"

#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/numeric.h"
#include "instruments/strings.h"
#include "music/lists/voice_list.h"
#include "music/theory/diatonic.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>

using enum tPianoImageType;
using enum tInstEvent;

namespace {

/// The white key's column of each pitch class; a black key takes the column of the white key to its right.
constexpr std::array<int, 12> cWhiteColumn{0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
/// How far each black key sits off the middle of its gap, in black key widths, as on a real keyboard.
constexpr std::array<double, 12> cBlackOffset{0, -0.1, 0, 0.1, 0, 0, -0.2, 0, 0, 0, 0.2, 0};
/// The black keys of an octave before each pitch class.
constexpr std::array<int, 12> cBlackOrdinal{0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5};

constexpr int cWhitePartBelowBlack = 90;
constexpr int cOctaveSelectorTop = 12;
constexpr int cInstrumentSelectorTop = 11;
constexpr int cInstrumentDisplayWidth = 120;
constexpr int cToneNameRoom = 17;

/// Counts the black keys from the lowest C of the MIDI range.
int BlackIndex(int aMidiTone)
{
    return FloorDiv(aMidiTone, 12) * 5 + cBlackOrdinal.at(static_cast<std::size_t>(PitchClass(aMidiTone)));
}

}  // namespace

tInstPiano::tInstPiano(QWidget* aParent) : tInstLimited(tInstrumentType::instPiano, aParent)
{
    setMouseTracking(true);
}

bool tInstPiano::IsBlackKey(int aMidiTone)
{
    return aMidiTone >= 0 && !tDiatonic::IsDiatonicMidiTone(aMidiTone);
}

bool tInstPiano::HasKeyImages() const
{
    return fPianoFrames && fPianoFrames->HasWhiteKey() && fPianoFrames->HasBlackKey();
}

int tInstPiano::FrameTop() const
{
    return fPianoFrames ? fPianoFrames->TopHeight() : 0;
}

int tInstPiano::FrameBottom() const
{
    return fPianoFrames ? fPianoFrames->BottomHeight() : 0;
}

int tInstPiano::FrameLeft() const
{
    return fPianoFrames ? fPianoFrames->LeftWidth() : 0;
}

int tInstPiano::FrameRight() const
{
    return fPianoFrames ? fPianoFrames->RightWidth() : 0;
}

void tInstPiano::SetFrames(tImagesFrame* aFrames)
{
    fPianoFrames = qobject_cast<tImagesPiano*>(aFrames);
    tInstLimited::SetFrames(aFrames);
}

void tInstPiano::FramesChanged()
{
    if (!qobject_cast<tImagesPiano*>(Frames()))
        fPianoFrames = nullptr;
    tInstLimited::FramesChanged();
}

void tInstPiano::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstLimited::SetScreenSizeAdaption(aValue);
    if (IsSmallSize())
        fKeyWidthScaling = 0.6;
}

void tInstPiano::SetProfile(tProfile* aProfile)
{
    SetHoverMidiTone(cNoTone);
    fProfile = aProfile;
    fInstrumentNames = aProfile ? aProfile->GetInstrumentList() : tMidiInstrumentNames();
    if (aProfile && !fInstrumentNames.empty())
        fPopUpMenuIndex = aProfile->Instrument();
    InvalidateAll();
}

int tInstPiano::GetTruncWidth(double aWidth) const
{
    if (!fPianoFrames || !fPianoFrames->HasWhiteKey())
        return Round(aWidth);
    const int lKey = std::max(Round(fKeyWidthScaling * fPianoFrames->WhiteKeyWidth()), 1);
    const int lKeys = std::clamp(Round(aWidth) / lKey, cMinWhiteKeys, cMaxWhiteKeys);
    return lKey * lKeys + FrameLeft() + FrameRight();
}

void tInstPiano::SetBounds(const QRect& aBounds)
{
    tInstLimited::SetBounds({aBounds.topLeft(), QSize(GetTruncWidth(aBounds.width()), aBounds.height())});
    if (!isVisible())
        Resized();
}

void tInstPiano::SetWidth(int aWidth)
{
    SetBounds({pos(), QSize(aWidth, height())});
}

double tInstPiano::GetMaximumWidth() const
{
    return fPianoFrames ? fKeyWidthScaling * fPianoFrames->WhiteKeyWidth() * cMaxWhiteKeys + FrameLeft() + FrameRight()
                        : cNoSizeLimit;
}

double tInstPiano::GetMaximumHeight() const
{
    if (!fPianoFrames)
        return 0;
    const int lKeyHeight = fPianoFrames->WhiteKeyHeight();
    return IsSmallSize() ? FrameBottom() + lKeyHeight + 10 : FrameTop() + FrameBottom() + lKeyHeight;
}

double tInstPiano::GetMinimumHeight() const
{
    if (!fPianoFrames)
        return 0;
    const int lKeyHeight = fPianoFrames->WhiteKeyHeight();
    switch (ScreenSizeAdaption()) {
    case tScreenSizeAdaption::ssaSmall: return Round(lKeyHeight * 0.38) + FrameBottom() + 10;
    case tScreenSizeAdaption::ssaVerySmall: return Round(lKeyHeight * 0.3) + FrameBottom() + 10;
    default: return Round(lKeyHeight * 0.5) + FrameTop() + FrameBottom();
    }
}

double tInstPiano::GetPreferredHeight(double aRequestedHeight) const
{
    const int lSixths = Round(aRequestedHeight) / 6;  // the keys' heights are whole sixths
    return std::min(std::max(GetMinimumHeight(), lSixths * 6.0), GetMaximumHeight());
}

int tInstPiano::GetRangeHigh() const
{
    return GetVoiceList() ? std::min<int>(GetVoiceList()->ToneRangeLimits().Hi, cHighestKey) : cNoTone;
}

int tInstPiano::GetRangeLow() const
{
    if (!GetVoiceList())
        return cNoTone;
    // A range that reaches below the piano's lowest key starts there.
    const int lLow = GetVoiceList()->ToneRangeLimits().Lo;
    return lLow >= 1 && lLow < cLowestKey ? cLowestKey : lLow;
}

void tInstPiano::SetOptions(tPianoOptions aOptions)
{
    if (aOptions == fOptions)
        return;
    fOptions = aOptions;
    Resized();
    InvalidateAll();
}

void tInstPiano::Resized()
{
    if (HasKeyImages()) {
        CalculateKeys(width() - FrameLeft() - FrameRight(), GetRangeHigh(), GetRangeLow());
        EnsureKeys();
        CalculateDisplays();
    }
    tInstLimited::Resized();
}

void tInstPiano::CalculateKeys(int aWidth, int aHigh, int aLow)
{
    const int lWidth = std::max(aWidth, 0);
    const int lImageWhiteHeight = fPianoFrames->WhiteKeyHeight();
    const int lHeight = IsSmallSize() ? height() - FrameBottom() - 10 : height() - FrameTop() - FrameBottom();
    fScaledWhiteKeyHeight = std::min(lHeight, lImageWhiteHeight);

    const double lRatio =
        lImageWhiteHeight == 0 ? 1 : static_cast<double>(fPianoFrames->BlackKeyHeight()) / lImageWhiteHeight;
    fScaledBlackKeyHeight = Round(fScaledWhiteKeyHeight * lRatio);
    // Short keys keep enough white below the black ones to be hit.
    if ((1 - lRatio) * fScaledWhiteKeyHeight < cWhitePartBelowBlack)
        fScaledBlackKeyHeight = fScaledWhiteKeyHeight > 185.4 ? fScaledWhiteKeyHeight - cWhitePartBelowBlack
                                                              : Round(fScaledWhiteKeyHeight * 0.53);
    fScaledBlackKeyWidth = Round(fKeyWidthScaling * fPianoFrames->BlackKeyWidth());
    fScaledWhiteKeyWidth = Round(fKeyWidthScaling * fPianoFrames->WhiteKeyWidth());
    fWhiteKeyCount = fScaledWhiteKeyWidth == 0 ? 1 : lWidth / fScaledWhiteKeyWidth;
    fTopLeftKeyPoint = IsSmallSize() ? tPoint{FrameLeft(), 10} : tPoint{FrameLeft(), FrameTop()};

    if (fWhiteKeyCount < 18 || fWhiteKeyCount > cMaxWhiteKeys)
        fDefaultTopKey = 72;
    else if (fWhiteKeyCount < 32)
        fDefaultTopKey = 84;
    else if (fWhiteKeyCount < 44)
        fDefaultTopKey = 96;
    else
        fDefaultTopKey = 108;
    fTopKey = fDefaultTopKey;
    const int lSteps = std::max(fWhiteKeyCount - 1, 0);
    fBottomKey = tDiatonic::MidiAddDiatonic(fTopKey - lSteps / 7 * 12, -(lSteps % 7));

    // A range that ends on a black key needs the white key beside it.
    int lHigh = aHigh;
    int lLow = aLow;
    if (lHigh >= 0 && IsBlackKey(lHigh))
        ++lHigh;
    if (lLow >= 0 && IsBlackKey(lLow))
        --lLow;
    const int lRoomAbove = lHigh < 0 ? 35 : tDiatonic::DiatonicDistance(lHigh, fTopKey);
    const int lRoomBelow = lLow < 0 ? 35 : tDiatonic::DiatonicDistance(fBottomKey, lLow);
    if (lRoomAbove >= 0 && lRoomBelow >= 0)
        return;
    // Whole octaves where they suffice, so that the keyboard keeps its look; else just as far as needed.
    const int lOctavesAbove = (lRoomAbove + 70) / 7 - 10;
    const int lOctavesBelow = (lRoomBelow + 70) / 7 - 10;
    int lShift = 0;
    if (lOctavesAbove + lOctavesBelow >= 0)
        lShift = lOctavesBelow < 0 ? 7 * lOctavesBelow : -7 * lOctavesAbove;
    else if (lRoomAbove + lRoomBelow >= 0)
        lShift = lRoomAbove < 0 ? -lRoomAbove : lRoomBelow;
    else
        lShift = 7 * lOctavesBelow;
    fTopKey = tDiatonic::MidiAddDiatonic(fTopKey, lShift);
    fBottomKey = tDiatonic::MidiAddDiatonic(fBottomKey, lShift);
}

void tInstPiano::EnsureKeys()
{
    if (!HasKeyImages()) {
        WarnInternal("tInstPiano.EnsureKeys: not Initialized, PianoFrames is missing key images.");
        return;
    }
    fWhiteKeys.resize(static_cast<std::size_t>(std::max(fWhiteKeyCount, 0)));
    fBlackKeys.clear();
    int lTone = fBottomKey;
    for (std::size_t lIndex = 0; lIndex < fWhiteKeys.size(); ++lIndex) {
        fWhiteKeys[lIndex].MidiTone = lTone++;
        if (IsBlackKey(lTone) && lIndex + 1 < fWhiteKeys.size())
            fBlackKeys.push_back({.MidiTone = lTone++});
    }
    tRect lWhite = tRect::FromSize(fTopLeftKeyPoint.X, fTopLeftKeyPoint.Y, fScaledWhiteKeyWidth, fScaledWhiteKeyHeight);
    for (tRectObject& lKey : fWhiteKeys) {
        lKey.Rect = lWhite;
        lWhite = lWhite.Translated(fScaledWhiteKeyWidth, 0);
    }
    if (fBlackKeys.empty())
        return;
    int lLeft = fTopLeftKeyPoint.X + fScaledWhiteKeyWidth - fScaledBlackKeyWidth / 2
                + (fBlackKeys.front().MidiTone - fBottomKey - 1) * fScaledWhiteKeyWidth;
    for (tRectObject& lKey : fBlackKeys) {
        const int lClass = PitchClass(lKey.MidiTone);
        lKey.Rect = tRect::FromSize(lLeft + Round(cBlackOffset[lClass] * fScaledBlackKeyWidth), fTopLeftKeyPoint.Y,
                                    fScaledBlackKeyWidth, fScaledBlackKeyHeight);
        // The gaps at E-F and B-C.
        lLeft += fScaledWhiteKeyWidth * (lClass == 3 || lClass == 10 ? 2 : 1);
    }
}

void tInstPiano::CalculateDisplays()
{
    const auto Size = [this](tPianoImageType aType) { return fPianoFrames->DstRectByType(aType).size(); };
    Assert(Size(pitOctaveMinusUp).height() == Size(pitOctavePlusUp).height(),
           "tInstPiano.CalculateDisplays: Invalid button height");
    fOctaveMinusRect = QRectF(QPointF(FrameLeft() + 10, cOctaveSelectorTop), Size(pitOctaveMinusUp));
    fOctaveDisplayRect = QRectF(QPointF(fOctaveMinusRect.right() + 5, cOctaveSelectorTop), Size(pitOctaveDisplay));
    fOctavePlusRect = QRectF(QPointF(fOctaveDisplayRect.right() + 5, cOctaveSelectorTop), Size(pitOctavePlusUp));

    const QSizeF lPlus = Size(pitMidiInstPlusUp);
    fMidiInstPlusRect = QRectF(QPointF(width() - 15 - lPlus.width() - FrameRight(), cInstrumentSelectorTop), lPlus);
    const QSizeF lDisplay(cInstrumentDisplayWidth, Size(pitMidiInstDisplay).height());
    fMidiInstDisplayRect =
        QRectF(QPointF(fMidiInstPlusRect.left() - lDisplay.width(), cInstrumentSelectorTop), lDisplay);
    const QSizeF lMinus = Size(pitMidiInstMinusUp);
    fMidiInstMinusRect = QRectF(QPointF(fMidiInstDisplayRect.left() - lMinus.width(), cInstrumentSelectorTop), lMinus);
}

bool tInstPiano::RectByMidiTone(int aMidiTone, tRect& aRect, bool aInnerOnly) const
{
    if (aMidiTone < fBottomKey || aMidiTone > fTopKey)
        return false;
    const int lOctavesBelowTop = (FloorDiv(fTopKey, 12) * 12 - aMidiTone + 11) / 12;
    const int lColumn = fWhiteKeyCount + cWhiteColumn[PitchClass(aMidiTone)] - cWhiteColumn[PitchClass(fTopKey)]
                        - lOctavesBelowTop * 7 - 1;
    int lX = lColumn * fScaledWhiteKeyWidth;
    tRect lRect;
    if (IsBlackKey(aMidiTone)) {
        lX += Round((-0.5 + cBlackOffset[PitchClass(aMidiTone)]) * fScaledBlackKeyWidth);
        lRect = tRect::FromSize(0, 0, fScaledBlackKeyWidth, fScaledBlackKeyHeight);
    } else {
        lRect = tRect::FromSize(0, 0, fScaledWhiteKeyWidth, fScaledWhiteKeyHeight);
    }
    lRect = lRect.Translated(fTopLeftKeyPoint.X + lX, fTopLeftKeyPoint.Y);
    if (aInnerOnly && !IsBlackKey(aMidiTone)) {
        const int lClass = PitchClass(aMidiTone);
        tRect lBlack;
        if ((lClass == 2 || lClass == 4 || lClass == 7 || lClass == 9 || lClass == 11) && aMidiTone > fBottomKey) {
            if (!RectByMidiTone(aMidiTone - 1, lBlack, false))
                WarnInternal("tInstPiano.RectByMidiTone A");
            else if (lBlack.Right <= lRect.Left)
                WarnInternal("tInstPiano.RectByMidiTone B");
            else
                lRect.Left = lBlack.Right;
        }
        if ((lClass == 0 || lClass == 2 || lClass == 5 || lClass == 7 || lClass == 9) && aMidiTone < fTopKey) {
            if (!RectByMidiTone(aMidiTone + 1, lBlack, false))
                WarnInternal("tInstPiano.RectByMidiTone C");
            else if (lBlack.Left >= lRect.Right)
                WarnInternal("tInstPiano.RectByMidiTone D");
            else
                lRect.Right = lBlack.Left;
        }
    }
    aRect = lRect;
    return true;
}

int tInstPiano::KeyAtPoint(double aX, double aY) const
{
    if (fWhiteKeys.empty())
        return cNoTone;
    const tRect& lFirst = fWhiteKeys.front().Rect;
    if (aX <= lFirst.Left || aY <= lFirst.Top || aY >= lFirst.Top + fScaledWhiteKeyHeight)
        return cNoTone;
    const tPoint lPoint{Round(aX), Round(aY)};
    for (const auto* lKeys : {&fBlackKeys, &fWhiteKeys}) {
        for (const tRectObject& lKey : *lKeys) {
            if (lKey.Rect.Contains(lPoint))
                return lKey.MidiTone;
        }
    }
    return cNoTone;
}

const tRectObject* tInstPiano::KeyByMidiTone(int aMidiTone) const
{
    const bool lBlack = IsBlackKey(aMidiTone);
    const std::vector<tRectObject>& lKeys = lBlack ? fBlackKeys : fWhiteKeys;
    if (aMidiTone < 0 || lKeys.empty() || aMidiTone < lKeys.front().MidiTone)
        return nullptr;
    const int lIndex = lBlack ? BlackIndex(aMidiTone) - BlackIndex(lKeys.front().MidiTone)
                              : tDiatonic::DiatonicDistance(lKeys.front().MidiTone, aMidiTone);
    return lIndex < std::ssize(lKeys) ? &lKeys[static_cast<std::size_t>(lIndex)] : nullptr;
}

void tInstPiano::InvalidateTone(int aMidiTone)
{
    if (aMidiTone == cNoTone)
        return;
    if (const tNotePtr lDragTone = ManagersDragTone(); lDragTone && lDragTone->Tone() == cNoTone)
        return;
    tRect lRect;
    if (!RectByMidiTone(aMidiTone, lRect, false))
        return;
    if (fOptions.Contains(tPianoOption::poShowToneName))
        lRect = {lRect.Left - 4, lRect.Top - cToneNameRoom, lRect.Right + 4, lRect.Bottom};
    update(lRect.ToQRect());
}

void tInstPiano::InvalidatePrevTone()
{
    InvalidateTone(PrevTone());
}

void tInstPiano::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstLimited::ProcessManagerEvent(aSender, aEvent, aData);
    switch (aEvent) {
    case ieToneEnter:
    case ieToneLeave:
        if (const tNotePtr lDragTone = ManagersDragTone())
            InvalidateTone(lDragTone->Tone());
        break;
    case ieMouseDown:
    case ieMouseUp:
        if (const tNotePtr lNote = aData.Note())
            InvalidateTone(lNote->Tone());
        break;
    case ieToneRangeChanged:
        Resized();
        InvalidateAll();
        break;
    case ieSelectedVoiceChanged:
    case ieStaffCursorUpdate:
    case ieSelectedAdd:
    case ieSelectedDel: InvalidateAll(); break;
    default: break;
    }
}

tHelpTopicDataArray tInstPiano::GetHelpTopics() const
{
    if (IsSmallSize())
        return {};
    tHelpTopicData lOctave;
    lOctave.SetData(str::HelpPianoOctave, fOctaveDisplayRect.center().toPoint(), tReferencePoint::rpsTopLeft);
    if (!HasInstrumentSelector())
        return {lOctave};
    tHelpTopicData lInstrument;
    const QPointF lCenter = fMidiInstDisplayRect.center();
    lInstrument.SetData(str::HelpPianoInstrument, QPoint(Round(lCenter.x() - width()), Round(lCenter.y())),
                        tReferencePoint::rpsTopRight);
    return {lOctave, lInstrument};
}

namespace {

bool IsInstrumentSelectorPart(tPianoImageType aPart)
{
    return aPart == pitMidiInstMinusUp || aPart == pitMidiInstPlusUp || aPart == pitMidiInstDisplay;
}

}  // namespace

tPianoImageType tInstPiano::SelectorAt(QPointF aPosition) const
{
    if (IsSmallSize())
        return pitNone;
    const std::pair<const QRectF&, tPianoImageType> cParts[]{
        {fOctaveMinusRect, pitOctaveMinusUp},   {fOctaveDisplayRect, pitOctaveDisplay},
        {fOctavePlusRect, pitOctavePlusUp},     {fMidiInstMinusRect, pitMidiInstMinusUp},
        {fMidiInstPlusRect, pitMidiInstPlusUp}, {fMidiInstDisplayRect, pitMidiInstDisplay},
    };
    for (const auto& [lRect, lPart] : cParts) {
        if (lRect.contains(aPosition) && (HasInstrumentSelector() || !IsInstrumentSelectorPart(lPart)))
            return lPart;
    }
    return pitNone;
}

void tInstPiano::MoveKeys(int aSemitones)
{
    fTopKey += aSemitones;
    fBottomKey += aSemitones;
    EnsureKeys();
    InvalidateAll();
}

void tInstPiano::PressSelector(tPianoImageType aPart)
{
    fButtonDown = aPart;
    switch (aPart) {
    case pitOctavePlusUp:
        if (fTopKey + 12 <= cHighestKey)
            MoveKeys(12);
        break;
    case pitOctaveMinusUp:
        if (fBottomKey - 12 >= cLowestKey)
            MoveKeys(-12);
        break;
    case pitOctaveDisplay:
        CalculateKeys(width() - FrameLeft() - FrameRight(), GetRangeHigh(), GetRangeLow());
        MoveKeys(0);
        break;
    case pitMidiInstPlusUp:
        if (fPopUpMenuIndex < static_cast<int>(fInstrumentNames.size()) - 1)
            ++fPopUpMenuIndex;
        SelectInstrument(fPopUpMenuIndex);
        InvalidateAll();
        break;
    case pitMidiInstMinusUp:
        if (fPopUpMenuIndex > 0)
            --fPopUpMenuIndex;
        SelectInstrument(fPopUpMenuIndex);
        InvalidateAll();
        break;
    case pitMidiInstDisplay:
        BuildInstrumentMenu();
        // Not exec: the menu must not hold the press open while it waits.
        fPopupInstrumentNames->popup(mapToGlobal(QPoint(15, -4)));
        break;
    default: break;
    }
    InvalidateAll();
    if (InstrumentManager())
        PostInstEvent(ieMouseUp);
}

void tInstPiano::BuildInstrumentMenu()
{
    if (!fPopupInstrumentNames)
        fPopupInstrumentNames = new QMenu(this);
    fPopupInstrumentNames->clear();
    auto* lGroup = new QActionGroup(fPopupInstrumentNames);
    for (const tMidiInstrumentName& lName : fInstrumentNames) {
        QAction* lItem = fPopupInstrumentNames->addAction(lName.Name);
        lItem->setCheckable(true);
        lItem->setData(lName.Number);
        lItem->setChecked(lName.Number == fMidiInstrumentId);
        lGroup->addAction(lItem);
        ConnectGuarded(lItem, &QAction::triggered, this, "tInstPiano.InstrumentMenuClick",
                       [this, lItem] { InstrumentMenuClick(lItem); });
    }
}

void tInstPiano::InstrumentMenuClick(QAction* aItem)
{
    const int lNumber = aItem->data().toInt();
    if (lNumber == fMidiInstrumentId)
        return;
    fMidiInstrumentId = lNumber;
    fPopUpMenuIndex = static_cast<int>(fPopupInstrumentNames->actions().indexOf(aItem));
    SelectInstrument(fPopUpMenuIndex);
    InvalidateAll();
}

void tInstPiano::SelectInstrument(int aIndex)
{
    if (!fProfile || aIndex < 0 || aIndex >= static_cast<int>(fInstrumentNames.size()))
        return;
    fProfile->SetInstrument(fInstrumentNames[static_cast<std::size_t>(aIndex)].Number);
    fProfile->SendMidiProgramChange();
}

void tInstPiano::SyncInstrument()
{
    if (!fProfile)
        return;
    const auto lAt = std::ranges::find(fInstrumentNames, fProfile->Instrument(), &tMidiInstrumentName::Number);
    if (lAt == fInstrumentNames.end())
        return;
    fMidiInstrumentId = lAt->Number;
    fPopUpMenuIndex = static_cast<int>(lAt - fInstrumentNames.begin());
}

QString tInstPiano::SelectedInstrumentName() const
{
    // Without an output device the list is empty, and there is nothing to name.
    if (fPopUpMenuIndex < 0 || fPopUpMenuIndex >= static_cast<int>(fInstrumentNames.size()))
        return {};
    QString lName = fInstrumentNames[static_cast<std::size_t>(fPopUpMenuIndex)].Name;
    if (const qsizetype lDash = lName.indexOf('-'); lDash >= 0)
        lName = lName.mid(lDash + 2);
    return lName.remove(QStringLiteral("Yamaha")).trimmed();
}

void tInstPiano::mousePressEvent(QMouseEvent* aEvent)
{
    Guarded("tInstPiano.MouseDown", [&] {
        const QPointF lAt = aEvent->position();
        const int lKey = KeyAtPoint(lAt.x(), lAt.y());
        // The manager sees the tone left and entered again before the press.
        if (GetDragState() == tDragState::dsOff && InstrumentsHoverTone())
            SetHoverMidiTone(cNoTone);
        SetHoverMidiTone(lKey);
        tInstLimited::mousePressEvent(aEvent);
        if (lKey == cNoTone && aEvent->button() == Qt::LeftButton)
            if (const tPianoImageType lPart = SelectorAt(lAt); lPart != pitNone)
                PressSelector(lPart);
    });
}

void tInstPiano::mouseMoveEvent(QMouseEvent* aEvent)
{
    Guarded("tInstPiano.MouseMove", [&] {
        if (!FollowMouseInside(aEvent->position()))
            return;
        if (GetDragState() == tDragState::dsOff && InstrumentsHoverTone())
            SetHoverMidiTone(cNoTone);
        const int lKey = KeyAtPoint(aEvent->position().x(), aEvent->position().y());
        if (lKey != GetHoverMidiTone())
            SetHoverMidiTone(lKey);
    });
}

void tInstPiano::mouseReleaseEvent(QMouseEvent* aEvent)
{
    tInstLimited::mouseReleaseEvent(aEvent);
    if (std::exchange(fButtonDown, pitNone) != pitNone)
        InvalidateAll();
}
