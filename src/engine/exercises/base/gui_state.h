#pragma once

#include "foundation/basic_defs.h"
#include "foundation/control_button_settings.h"

#include <memory>
#include <vector>

class tTimeSignature;

/// What an exercise tells its screen. The comments give the kind of value; a member without one only notifies.
enum class tExcGuiProperty : std::uint8_t {
    egpCanPlayTonic,  ///< bool
    egpAssigned,      ///< a handler has been set, and should take the `CtrlBtnSettings`
    egpUpdateWorkarea,
    egpTempGroupVisible,     ///< bool: the `TempHiddenGroup` shows
    egpInitialHintsVisible,  ///< bool
    egpSetButtonFocus,       ///< int

    egpQuestionProgFixedQuestions,  ///< int
    egpQuestionProgSupplQuestions,  ///< int
    egpQuestionProgSelected,        ///< int: the present question, from 0
    egpQuestionProgSetResult,       ///< int: a `tQuestionProgResult`
    egpQuestionProgReset,

    egpUpdateCtrlBtn,       ///< int: the button whose settings have changed
    egpPlayingButtonIndex,  ///< int: -1 for none
    egpStopPlaying,
    egpInfoText,               ///< text
    egpInfoTextSub,            ///< text
    egpInfoTextSubTmp,         ///< text: stands in for the sub text while it is not empty
    egpTimeLimitText,          ///< text
    egpPlayQuestionLimitText,  ///< text
    egpThumpsUpDown,           ///< int: 1 up, -1 down, 0 none
    egpStarRating,             ///< int: a grade
    egpSilentModeSymbol,       ///< bool

    // The bar lights
    egpFlowControlVisible,  ///< bool
    egpFlowRefresh,
    egpFlowLargeIcons,           ///< bool
    egpFlowTimeSignature,        ///< `FlowTimeSignature` has been set
    egpFlowRepetitionSign,       ///< int
    egpFlowContinousSign,        ///< bool
    egpFlowAnswerText,           ///< text
    egpFlowBarIsTone,            ///< bool
    egpFlowBarHighlight,         ///< int: counted from the first light
    egpFlowBarsTonality,         ///< int
    egpFlowBarsFirstTone,        ///< int
    egpFlowBarsCountInQuestion,  ///< int
    egpFlowBarsQuestion,         ///< int
    egpFlowBarsCountInAnswer,    ///< int
    egpFlowBarsAnswer,           ///< int

    // The instruments
    egpStaffZoom,  ///< int
    egpStaffScrollToStart,
    egpStaffAutoZoom2rows,
    egpStaffAutoZoomBars,       ///< int: bars in a row
    egpStaffPlayCursorEnabled,  ///< bool
    egpStaffResetPlayCursor,
    egpStaffSelectedItemMode,  ///< bool
    egpStaffRecalculateAll,
    egpStaffShowClaps,       ///< bool
    egpShowPitchCurve,       ///< bool
    egpSolfegeReduceHeight,  ///< bool
    egpTextRefresh,          ///< of the tone names and the tone ladder
    egpMidiInEnabled         ///< bool
};

/// The values of `egpQuestionProgSetResult`.
enum class tQuestionProgResult { qprWrong, qprPartlyRight, qprRight };

class tExGuiState;
using tOnExcGuiPropertyChanged = std::function<void(const tExGuiState& aSender, tExcGuiProperty aProperty)>;
using tVisibleElementList = std::vector<tVisibleElement>;

/// What the exercise screen should show. An exercise writes it and never touches a control.
class tExGuiState {
public:
    static constexpr int cNoButton = -1;

    tExGuiState();
    Q_DISABLE_COPY_MOVE(tExGuiState)

    /// A handler is called at once with `egpAssigned`, and then for every write, whether the value changes or not.
    void SetOnPropertyChanged(tOnExcGuiPropertyChanged aHandler);

    // A property of another kind gives a warning: it reads as false, -1 or empty, and is not written.
    bool GetBooleanValue(tExcGuiProperty aProperty) const;
    int GetIntegerValue(tExcGuiProperty aProperty) const;
    QString GetStringValue(tExcGuiProperty aProperty) const;
    void SetBooleanValue(tExcGuiProperty aProperty, bool aValue);
    void SetIntegerValue(tExcGuiProperty aProperty, int aValue);
    void SetStringValue(tExcGuiProperty aProperty, const QString& aValue);
    void NotifyGUI(tExcGuiProperty aProperty) const;

    // The bar lights

    /// The voice list's own, so it follows the questions; null for none.
    const std::shared_ptr<const tTimeSignature>& FlowTimeSignature() const { return fFlowTimeSignature; }
    void SetFlowTimeSignature(std::shared_ptr<const tTimeSignature> aTimeSignature);
    /// aBar counts from the start of the section.
    void SetBarHighlightBySection(tPlayingSection aSection, int aBar);

    // The control buttons

    /// A change made here reaches the screen with the next `egpUpdateCtrlBtn` or `egpAssigned`.
    tCtrlBtnSettings& CtrlBtnSettings() { return fCtrlBtnSettings; }
    const tCtrlBtnSettings& CtrlBtnSettings() const { return fCtrlBtnSettings; }
    /// Throws for an index outside 0 to 3.
    tCtrlBtnSetting& CtrlBtn(int aButtonID) { return fCtrlBtnSettings.ButtonSettings.at(aButtonID); }
    const tCtrlBtnSetting& CtrlBtn(int aButtonID) const { return fCtrlBtnSettings.ButtonSettings.at(aButtonID); }
    void SetCtrlBtnEnabled(int aButtonID, bool aEnable);
    /// `cNoButton` takes the mark away.
    void SetCtrlBtnPlaying(int aButtonID, bool aSetFocus);
    /// Only an enabled button takes the focus; answers whether it did.
    bool SetCtrlBtnFocus(int aButtonID);

    // The elements of the screen. Changing them notifies nobody: follow it with `egpUpdateWorkarea`.

    /// Without the `TempHiddenGroup` while that is hidden.
    tVisibleElements VisibleElements() const;
    tVisibleElements VisibleElementsRaw() const { return fVisibleElements; }
    void SetVisibleElementsRaw(tVisibleElements aElements) { fVisibleElements = aElements; }
    void SetVisibleElement(tVisibleElement aElement, bool aVisible) { fVisibleElements.Set(aElement, aVisible); }
    /// The control buttons and the question progress always are.
    bool IsVisible(tVisibleElement aElement, bool aIncludeTempGroup = false) const;
    /// From top to bottom.
    tVisibleElementList GetElementOrder() const;
    tVisibleElementList GetVisibleOrder(bool aIncludeTempGroup) const;

    /// Above and below the bar lights and the control buttons.
    tVisibleElementList UpperElementOrder;
    tVisibleElementList LowerElementOrder;
    /// Hidden, with the placeholder in their place, while `egpTempGroupVisible` is false.
    tVisibleElements TempHiddenGroup;
    tVisibleElement TempHiddenGroupPlaceholder = tVisibleElement::ewNone;
    bool LargeStaffRequested = false;
    /// The button of each of these instruments that last had the keyboard focus.
    int SolfegeBtnIndex = -1;
    int QualityBtnIndex = -1;
    int MultipleChoiceBtnIndex = -1;

private:
    void Changed(tExcGuiProperty aProperty) const;

    tEnumSet<tExcGuiProperty> fBooleanValues;
    tEnumArray<tExcGuiProperty, int> fIntegerValues{};
    tEnumArray<tExcGuiProperty, QString> fStringValues;
    tOnExcGuiPropertyChanged fOnPropertyChanged;
    std::shared_ptr<const tTimeSignature> fFlowTimeSignature;
    tCtrlBtnSettings fCtrlBtnSettings;
    tVisibleElements fVisibleElements{tVisibleElement::ewControlButtons, tVisibleElement::ewQuestionProgress};
};
