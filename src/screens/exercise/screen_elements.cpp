#include "screens/exercise/screen_elements.h"

#include "controls/exercise/clap.h"
#include "controls/exercise/control_buttons.h"
#include "controls/exercise/imitation_bars.h"
#include "controls/exercise/microphone.h"
#include "controls/exercise/question_progress.h"
#include "engine/exercises/base/gui_state.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "instruments/base/inst_base.h"
#include "instruments/buttons/inst_button.h"
#include "instruments/guitar/inst_guitar.h"
#include "instruments/images/images_frame.h"

#include <algorithm>

using enum tVisibleElement;

tScreenElement::tScreenElement(tVisibleElement aType, QWidget* aControl, tScreenElementOptions aOptions,
                               double aPaddingTop, double aPaddingBottom)
    : fPaddingBottom(aPaddingBottom), fType(aType), fControl(aControl), fOptions(aOptions), fPaddingTop(aPaddingTop)
{
}

double tScreenElement::FullControlHeight() const
{
    return fPaddingTop + (fControl ? fControl->height() : 0) + fPaddingBottom;
}

void tScreenElement::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    const bool lSmall = aAdaption != tScreenSizeAdaption::ssaNormal;
    if (auto* const lClap = qobject_cast<tCtrlClap*>(fControl.data()))
        lClap->SetScreenSizeAdaption(aAdaption);
    else if (auto* const lMicrophone = qobject_cast<tCtrlMicrophone*>(fControl.data()))
        lMicrophone->SetIsSmallSize(lSmall);
    else if (auto* const lBars = qobject_cast<tCtrlImitationBars*>(fControl.data()))
        lBars->SetScreenSizeAdaption(aAdaption);
    else if (auto* const lButtons = qobject_cast<tCtrlBtnHost*>(fControl.data()))
        lButtons->SetScreenSizeAdaption(aAdaption);
    else if (auto* const lProgress = qobject_cast<tCtrlQuestionProgress*>(fControl.data()))
        lProgress->SetIsSmallSize(lSmall);
}

void tScreenElement::SetReduceSize(bool aReduce) const
{
    if (auto* const lClap = qobject_cast<tCtrlClap*>(fControl.data()))
        lClap->SetReduceSize(aReduce);
}

tInstScreenElement::tInstScreenElement(tVisibleElement aType, tInstBase* aInstrument, tScreenElementOptions aOptions,
                                       double aPaddingTop, double aPaddingBottom)
    : tScreenElement(aType, aInstrument, aOptions, aPaddingTop, aPaddingBottom)
{
}

tInstBase* tInstScreenElement::Instrument() const
{
    return qobject_cast<tInstBase*>(ScreenControl());
}

void tInstScreenElement::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    if (tInstBase* const lInstrument = Instrument())
        lInstrument->SetScreenSizeAdaption(aAdaption);
}

void tScreenElements::Add(std::unique_ptr<tScreenElement> aElement)
{
    fElements.push_back(std::move(aElement));
}

tScreenElement* tScreenElements::Find(tVisibleElement aType) const
{
    const auto lFound = std::ranges::find(fElements, aType, &tScreenElement::ElementType);
    return lFound == fElements.end() ? nullptr : lFound->get();
}

tInstBase* tScreenElements::InstrumentOf(tVisibleElement aType) const
{
    const tScreenElement* const lElement = Find(aType);
    return lElement ? qobject_cast<tInstBase*>(lElement->ScreenControl()) : nullptr;
}

void tScreenElements::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    if (aAdaption == fScreenSizeAdaption)
        return;
    fScreenSizeAdaption = aAdaption;
    for (const auto& lElement : fElements)
        lElement->SetScreenSizeAdaption(aAdaption);
}

void tScreenElements::SetWorkArea(const QRectF& aArea)
{
    if (aArea == fWorkArea)
        return;
    fWorkArea = aArea;
    LayoutHorizontally();
}

void tScreenElements::LayoutHorizontally() const
{
    const int lWidth = Round<int>(fWorkArea.width());
    for (const auto& lElement : fElements) {
        QWidget* const lControl = lElement->ScreenControl();
        if (!lControl)
            continue;
        lControl->resize(lWidth, lControl->height());
        // A control that limits its own width, as the piano does, reads back narrower
        const int lX = lElement->HorizCenter() ? (lWidth - lControl->width()) / 2 : 0;
        lControl->move(Round<int>(fWorkArea.left()) + lX, lControl->y());
    }
}

void tScreenElements::UpdateVisible(tVisibleElements aVisible)
{
    for (const auto& lElement : fElements)
        if (QWidget* const lControl = lElement->ScreenControl())
            lControl->setVisible(aVisible.Contains(lElement->ElementType()));
}

double tScreenElements::FixedHeight(const tExGuiState& aState) const
{
    double lFixed = 0;
    for (const auto& lElement : fElements)
        if (!lElement->AutoAdjustHeight() && aState.IsVisible(lElement->ElementType(), true))
            lFixed += lElement->FullControlHeight();
    return lFixed;
}

bool tScreenElements::SpaceIsTight(tVisibleElements aRaw, double aAvailable) const
{
    if (aRaw.Contains(ewStaff) && fDesiredStaffHeight > aAvailable)
        return true;
    if (aRaw.Contains(ewInstToneNames)) {
        const tInstBase* const lToneNames = InstrumentOf(ewInstToneNames);
        return lToneNames && lToneNames->GetMinimumHeight() > aAvailable;
    }
    return aRaw.Contains(ewInstToneLadder) && fDesiredStaffHeight > aAvailable;
}

void tScreenElements::UpdateAll(const tExGuiState& aState)
{
    fVisibleOrder = aState.GetVisibleOrder(true);
    if (aState.LargeStaffRequested)
        fDesiredStaffHeight = cLargeStaffHeight;
    else if (fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal)
        fDesiredStaffHeight = cSmallStaffHeight;
    else
        fDesiredStaffHeight = cDefaultStaffHeight;

    // Sets the form of every pad that can shrink (clap pad, microphone); true when there is such a pad.
    const auto lSetPadForm = [this](tScreenSizeAdaption aAdaption, bool aReduceSize) {
        bool lAny = false;
        for (const auto& lElement : fElements)
            if (lElement->CanReduceFixedHeight() && !lElement->AutoAdjustHeight()) {
                lElement->SetScreenSizeAdaption(aAdaption);
                lElement->SetReduceSize(aReduceSize);
                lAny = true;
            }
        return lAny;
    };
    const bool lAnyReducible = lSetPadForm(tScreenSizeAdaption::ssaNormal, false);
    double lAvailable = fWorkArea.height() - FixedHeight(aState);
    const tVisibleElements lRaw = aState.VisibleElementsRaw();
    if (SpaceIsTight(lRaw, lAvailable)) {
        lSetPadForm(tScreenSizeAdaption::ssaSmall, false);
        if (lAnyReducible)
            lAvailable = fWorkArea.height() - FixedHeight(aState);
    }
    double lSpare = FitHeights(lRaw, lAvailable);
    // A low screen can leave the column longer than the work area even then, and the pad at the bottom would be cut
    // off: the pads take their lowest form.
    if (lSpare < 0 && lAnyReducible) {
        lSetPadForm(tScreenSizeAdaption::ssaVerySmall, true);
        lAvailable = fWorkArea.height() - FixedHeight(aState);
        lSpare = FitHeights(lRaw, lAvailable);
    }
    StackVertically(fWorkArea.top(), lSpare);
    if (aState.TempHiddenGroupPlaceholder != ewNone)
        PlacePlaceholder(aState);
}

double tScreenElements::FitHeights(tVisibleElements aRaw, double aAvailable) const
{
    // The main instrument takes what the piano and the guitar leave, and never less than its minimum
    tVisibleElement lMainType = ewNone;
    double lReserved = 0;
    if (aRaw.Contains(ewStaff)) {
        lMainType = ewStaff;
        lReserved = fDesiredStaffHeight;
    } else if (aRaw.Contains(ewInstToneNames)) {
        lMainType = ewInstToneNames;
        const tInstBase* const lToneNames = InstrumentOf(ewInstToneNames);
        lReserved = lToneNames ? lToneNames->GetMinimumHeight() : 0;
    } else if (aRaw.Contains(ewInstToneLadder)) {
        lMainType = ewInstToneLadder;
        lReserved = fDesiredStaffHeight;
    }
    double lRest = aAvailable - lReserved;

    const tScreenElement* const lGuitarElement = Find(ewGuitar);
    auto* const lGuitar = lGuitarElement ? qobject_cast<tInstGuitar*>(lGuitarElement->ScreenControl()) : nullptr;
    tInstBase* const lPiano = InstrumentOf(ewPiano);
    const bool lWithGuitar = aRaw.Contains(ewGuitar) && lGuitar;
    const bool lWithPiano = aRaw.Contains(ewPiano) && lPiano;
    const double lGuitarPadding = lWithGuitar ? lGuitarElement->PaddingTop() + lGuitarElement->PaddingBottom() : 0;
    lRest -= lGuitarPadding;

    double lPianoHeight = 0;
    double lGuitarHeight = 0;
    if (lWithPiano && lWithGuitar) {
        lPianoHeight = lPiano->GetPreferredHeight(lRest * 0.5);
        lGuitarHeight = lGuitar->GetPreferredHeight(lRest * 0.5);
    } else if (lWithPiano) {
        lPianoHeight = lPiano->GetPreferredHeight(lRest);
    } else if (lWithGuitar) {
        lGuitarHeight = lGuitar->GetPreferredHeight(lRest);
    }

    tInstBase* const lMain = lMainType == ewNone ? nullptr : InstrumentOf(lMainType);
    double lMainHeight = 0;
    if (lMain)
        lMainHeight = std::max(lRest + lReserved - lPianoHeight - lGuitarHeight, lMain->GetMinimumHeight());

    if (lPianoHeight > 0)
        lPiano->resize(lPiano->width(), Round<int>(lPianoHeight));
    if (lGuitar && lGuitarHeight > 0) {
        const tImagesFrame* const lFrames = lGuitar->Frames();
        const double lFrameHeight = lFrames ? lFrames->TopHeight() + lFrames->BottomHeight() : 0;
        lGuitar->SetFretBoardHeight(Round<int>(lGuitarHeight - lFrameHeight));
    }
    if (lMain && lMainHeight > 0)
        lMain->resize(lMain->width(), Round<int>(lMainHeight));
    return aAvailable - lMainHeight - lPianoHeight - lGuitarHeight - lGuitarPadding;
}

void tScreenElements::StackVertically(double aTop, double aSpare) const
{
    std::vector<const tScreenElement*> lOrder;
    for (const tVisibleElement lType : fVisibleOrder)
        if (const tScreenElement* const lElement = Find(lType))
            lOrder.push_back(lElement);

    std::vector<bool> lGapBefore(lOrder.size(), false);
    int lSlots = 0;
    for (std::size_t lIndex = 0; lIndex < lOrder.size(); ++lIndex)
        if (lOrder[lIndex]->AllowSpaceAbove() && (lIndex == 0 || lOrder[lIndex - 1]->AllowSpaceBelow())) {
            lGapBefore[lIndex] = true;
            ++lSlots;
        }
    if (!lOrder.empty() && lOrder.back()->AllowSpaceBelow())
        ++lSlots;
    const double lGap = aSpare > 2 && lSlots > 0 ? aSpare / lSlots : 0;

    double lY = aTop;
    for (std::size_t lIndex = 0; lIndex < lOrder.size(); ++lIndex) {
        if (lGapBefore[lIndex])
            lY += lGap;
        if (QWidget* const lControl = lOrder[lIndex]->ScreenControl())
            lControl->move(lControl->x(), Round<int>(lY + lOrder[lIndex]->PaddingTop()));
        lY += lOrder[lIndex]->FullControlHeight();
    }
}

void tScreenElements::PlacePlaceholder(const tExGuiState& aState) const
{
    const tScreenElement* const lPlaceholder = Find(aState.TempHiddenGroupPlaceholder);
    QWidget* const lControl = lPlaceholder ? lPlaceholder->ScreenControl() : nullptr;
    if (!lControl) {
        WarnInternal("tScreenElements.UpdateAll: Placeholder not found in list of screen elements");
        return;
    }
    const tVisibleElements lHidden = aState.TempHiddenGroup & aState.VisibleElementsRaw();
    for (const tVisibleElement lType : aState.GetElementOrder())
        if (lHidden.Contains(lType))
            if (const tScreenElement* const lReference = Find(lType); lReference && lReference->ScreenControl()) {
                const QWidget* const lReferenceControl = lReference->ScreenControl();
                lControl->setGeometry(lControl->x(), lReferenceControl->y(), lControl->width(),
                                      lReferenceControl->height());
                return;
            }
    const tScreenElement* const lProgress = Find(ewQuestionProgress);
    const tScreenElement* const lBars = Find(ewBarLights);
    if (!lProgress || !lProgress->ScreenControl() || !lBars || !lBars->ScreenControl())
        return;
    const int lTop = lProgress->ScreenControl()->geometry().bottom() + 1;
    lControl->setGeometry(lControl->x(), lTop, lControl->width(), std::max(0, lBars->ScreenControl()->y() - lTop));
}

void tScreenElements::DoMainTabAction(tExGuiState& aState, tVisibleElement aFromControl, bool aDirectionForward,
                                      int aCurrentIndex) const
{
    switch (aFromControl) {
    case ewControlButtons: aState.CtrlBtnSettings().FocusedButtonIndex = aCurrentIndex; break;
    case ewChordQuality: aState.QualityBtnIndex = aCurrentIndex; break;
    case ewMultipleChoice: aState.MultipleChoiceBtnIndex = aCurrentIndex; break;
    case ewSolfege: aState.SolfegeBtnIndex = aCurrentIndex; break;
    default: break;
    }
    const int lCount = static_cast<int>(fVisibleOrder.size());
    if (lCount == 0)
        return;
    const auto lFrom = std::ranges::find(fVisibleOrder, aFromControl);
    const int lStart = lFrom != fVisibleOrder.end() ? static_cast<int>(lFrom - fVisibleOrder.begin())
                                                    : (aDirectionForward ? lCount - 1 : 0);
    const int lStep = aDirectionForward ? 1 : -1;
    int lPosition = lStart;
    const tScreenElement* lTarget = nullptr;
    do {
        lPosition = FloorMod(lPosition + lStep, lCount);
        const tScreenElement* const lElement = Find(fVisibleOrder[lPosition]);
        if (!lElement)
            continue;
        const QWidget* const lControl = lElement->ScreenControl();
        if (!lControl) {
            WarnInternal("tScreenElements.DoMainTabAction: lControl not assigned");
            continue;
        }
        if (aState.IsVisible(lElement->ElementType(), false) && (lControl->focusPolicy() & Qt::TabFocus)) {
            lTarget = lElement;
            break;
        }
    } while (lPosition != lStart);
    if (lTarget && lTarget->ElementType() != aFromControl)
        FocusElement(aState, *lTarget);
}

void tScreenElements::FocusElement(tExGuiState& aState, const tScreenElement& aElement) const
{
    QWidget* const lControl = aElement.ScreenControl();
    switch (aElement.ElementType()) {
    case ewClap:
        if (auto* const lClap = qobject_cast<tCtrlDoubleBuffer*>(lControl))
            lClap->SetDisableFocusEffect(false);
        lControl->setFocus(Qt::TabFocusReason);
        break;
    case ewControlButtons: {
        auto* const lButtons = qobject_cast<tCtrlBtnHost*>(lControl);
        if (!lButtons) {
            WarnInternal("tScreenElements.DoMainTabAction: not tCtrlBtnHost");
            return;
        }
        const int lRemembered = aState.CtrlBtnSettings().FocusedButtonIndex;
        if (lRemembered >= 0 && lRemembered < cCtrlBtnCount && lButtons->GetButtonAction(lRemembered)
            && lButtons->GetButtonAction(lRemembered)->isEnabled()) {
            lButtons->SetFocusedButton(lRemembered, true);
            return;
        }
        for (int lButton = 0; lButton < cCtrlBtnCount; ++lButton)
            if (aState.SetCtrlBtnFocus(lButton))
                return;
        break;
    }
    case ewChordQuality:
    case ewMultipleChoice:
    case ewSolfege:
        if (auto* const lInstrument = qobject_cast<tInstButton*>(lControl)) {
            const int lIndex = aElement.ElementType() == ewChordQuality     ? aState.QualityBtnIndex
                               : aElement.ElementType() == ewMultipleChoice ? aState.MultipleChoiceBtnIndex
                                                                            : aState.SolfegeBtnIndex;
            lInstrument->SetFocusedButton(lIndex);
        }
        break;
    default: break;
    }
}
