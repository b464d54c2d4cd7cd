#include "engine/exercises/base/gui_state.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"

namespace {

using enum tExcGuiProperty;

enum class tValueKind { vkBoolean, vkInteger, vkString, vkNotify };

constexpr tEnumSet<tExcGuiProperty> cBooleanProperties{
    egpCanPlayTonic,           egpTempGroupVisible,      egpInitialHintsVisible, egpSilentModeSymbol,
    egpFlowControlVisible,     egpFlowLargeIcons,        egpFlowContinousSign,   egpFlowBarIsTone,
    egpStaffPlayCursorEnabled, egpStaffSelectedItemMode, egpStaffShowClaps,      egpShowPitchCurve,
    egpSolfegeReduceHeight,    egpMidiInEnabled};
constexpr tEnumSet<tExcGuiProperty> cIntegerProperties{egpSetButtonFocus,
                                                       egpQuestionProgFixedQuestions,
                                                       egpQuestionProgSupplQuestions,
                                                       egpQuestionProgSelected,
                                                       egpQuestionProgSetResult,
                                                       egpUpdateCtrlBtn,
                                                       egpPlayingButtonIndex,
                                                       egpThumpsUpDown,
                                                       egpStarRating,
                                                       egpFlowRepetitionSign,
                                                       egpFlowBarHighlight,
                                                       egpFlowBarsTonality,
                                                       egpFlowBarsFirstTone,
                                                       egpFlowBarsCountInQuestion,
                                                       egpFlowBarsQuestion,
                                                       egpFlowBarsCountInAnswer,
                                                       egpFlowBarsAnswer,
                                                       egpStaffZoom,
                                                       egpStaffAutoZoomBars};
constexpr tEnumSet<tExcGuiProperty> cStringProperties{egpInfoText,      egpInfoTextSub,           egpInfoTextSubTmp,
                                                      egpTimeLimitText, egpPlayQuestionLimitText, egpFlowAnswerText};

constexpr tValueKind KindOf(tExcGuiProperty aProperty)
{
    if (cBooleanProperties.Contains(aProperty))
        return tValueKind::vkBoolean;
    if (cIntegerProperties.Contains(aProperty))
        return tValueKind::vkInteger;
    if (cStringProperties.Contains(aProperty))
        return tValueKind::vkString;
    return tValueKind::vkNotify;
}

/// "CanPlayTonic".
QString PropertyName(tExcGuiProperty aProperty)
{
    return EnumName(aProperty).mid(3);
}

bool CheckKind(tExcGuiProperty aProperty, tValueKind aKind, const char* aOperation, const char* aSetName)
{
    if (KindOf(aProperty) == aKind)
        return true;
    WarnInternal("tExcGuiProperties.%s: Property:%s not in %s", QString::fromLatin1(aOperation),
                 PropertyName(aProperty), QString::fromLatin1(aSetName));
    return false;
}

/// Above the upper and below the lower instrument.
const tVisibleElementList cTopElements{tVisibleElement::ewQuestionProgress};
const tVisibleElementList cMiddleElements{tVisibleElement::ewBarLights, tVisibleElement::ewControlButtons};
const tVisibleElementList cBottomElements{tVisibleElement::ewChordQuality};

}  // namespace

tExGuiState::tExGuiState()
{
    fIntegerValues[egpPlayingButtonIndex] = cNoButton;
}

void tExGuiState::SetOnPropertyChanged(tOnExcGuiPropertyChanged aHandler)
{
    fOnPropertyChanged = std::move(aHandler);
    // A screen that has just been hooked takes the buttons as they are.
    Changed(egpAssigned);
}

void tExGuiState::Changed(tExcGuiProperty aProperty) const
{
    CallIfSet(fOnPropertyChanged, *this, aProperty);
}

bool tExGuiState::GetBooleanValue(tExcGuiProperty aProperty) const
{
    return CheckKind(aProperty, tValueKind::vkBoolean, "GetBooleanValue", "cExcGuiBoolean")
           && fBooleanValues.Contains(aProperty);
}

int tExGuiState::GetIntegerValue(tExcGuiProperty aProperty) const
{
    return CheckKind(aProperty, tValueKind::vkInteger, "GetIntegerValue", "cExcGuiInteger") ? fIntegerValues[aProperty]
                                                                                            : -1;
}

QString tExGuiState::GetStringValue(tExcGuiProperty aProperty) const
{
    return CheckKind(aProperty, tValueKind::vkString, "GetStringValue", "cExcGuiString") ? fStringValues[aProperty]
                                                                                         : QString();
}

void tExGuiState::SetBooleanValue(tExcGuiProperty aProperty, bool aValue)
{
    if (!CheckKind(aProperty, tValueKind::vkBoolean, "SetBooleanValue", "cExcGuiBoolean"))
        return;
    fBooleanValues.Set(aProperty, aValue);
    Changed(aProperty);
}

void tExGuiState::SetIntegerValue(tExcGuiProperty aProperty, int aValue)
{
    if (!CheckKind(aProperty, tValueKind::vkInteger, "SetIntegerValue", "cExcGuiInteger"))
        return;
    fIntegerValues[aProperty] = aValue;
    Changed(aProperty);
}

void tExGuiState::SetStringValue(tExcGuiProperty aProperty, const QString& aValue)
{
    if (!CheckKind(aProperty, tValueKind::vkString, "SetStringValue", "cExcGuiString"))
        return;
    fStringValues[aProperty] = aValue;
    Changed(aProperty);
}

void tExGuiState::NotifyGUI(tExcGuiProperty aProperty) const
{
    if (CheckKind(aProperty, tValueKind::vkNotify, "NotifyGUI", "cExcGuiNotify"))
        Changed(aProperty);
}

void tExGuiState::SetFlowTimeSignature(std::shared_ptr<const tTimeSignature> aTimeSignature)
{
    fFlowTimeSignature = std::move(aTimeSignature);
    NotifyGUI(egpFlowTimeSignature);
}

void tExGuiState::SetBarHighlightBySection(tPlayingSection aSection, int aBar)
{
    using enum tPlayingSection;
    // Each group of lights before the section adds its bars.
    struct tGroup {
        tPlayingSection From;
        tExcGuiProperty Bars;
    };
    static constexpr tGroup cGroups[] = {{psFirstTone, egpFlowBarsTonality},
                                         {psCountInQuestion, egpFlowBarsFirstTone},
                                         {psQuestion, egpFlowBarsCountInQuestion},
                                         {psCountInAnswer, egpFlowBarsQuestion},
                                         {psAnswer, egpFlowBarsCountInAnswer}};
    int lBar = aBar;
    for (const tGroup& lGroup : cGroups) {
        if (Ord(aSection) >= Ord(lGroup.From))
            lBar += fIntegerValues[lGroup.Bars];
    }
    SetIntegerValue(egpFlowBarHighlight, lBar);
}

void tExGuiState::SetCtrlBtnEnabled(int aButtonID, bool aEnable)
{
    CtrlBtn(aButtonID).Enabled = aEnable;
    SetIntegerValue(egpUpdateCtrlBtn, aButtonID);
}

void tExGuiState::SetCtrlBtnPlaying(int aButtonID, bool aSetFocus)
{
    SetIntegerValue(egpPlayingButtonIndex, aButtonID);
    if (aSetFocus && aButtonID >= 0)
        SetCtrlBtnFocus(aButtonID);
}

bool tExGuiState::SetCtrlBtnFocus(int aButtonID)
{
    if (aButtonID < 0 || aButtonID >= cCtrlBtnCount || !CtrlBtn(aButtonID).Enabled)
        return false;
    fCtrlBtnSettings.FocusedButtonIndex = aButtonID;
    SetIntegerValue(egpSetButtonFocus, aButtonID);
    return true;
}

tVisibleElements tExGuiState::VisibleElements() const
{
    if (fBooleanValues.Contains(egpTempGroupVisible))
        return fVisibleElements;
    return fVisibleElements - TempHiddenGroup;
}

bool tExGuiState::IsVisible(tVisibleElement aElement, bool aIncludeTempGroup) const
{
    if (aElement == tVisibleElement::ewControlButtons || aElement == tVisibleElement::ewQuestionProgress)
        return true;
    if (Ord(aElement) > 31)
        return false;
    return VisibleElements().Contains(aElement) || (aIncludeTempGroup && fVisibleElements.Contains(aElement));
}

tVisibleElementList tExGuiState::GetElementOrder() const
{
    tVisibleElementList lOrder = cTopElements;
    for (const tVisibleElementList* lPart :
         {&UpperElementOrder, &cMiddleElements, &LowerElementOrder, &cBottomElements})
        lOrder.insert(lOrder.end(), lPart->begin(), lPart->end());
    return lOrder;
}

tVisibleElementList tExGuiState::GetVisibleOrder(bool aIncludeTempGroup) const
{
    tVisibleElementList lOrder;
    for (const tVisibleElement lElement : GetElementOrder()) {
        if (IsVisible(lElement, aIncludeTempGroup))
            lOrder.push_back(lElement);
    }
    return lOrder;
}
