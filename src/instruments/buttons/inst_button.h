#pragma once

#include "controls/skins/skin.h"
#include "instruments/base/inst_limited.h"
#include "instruments/buttons/framed_button.h"

#include <functional>
#include <vector>

/// A row or grid of labelled answer buttons. It sizes their font and height to their number and texts, and its own
/// height to the rows: a layout may give it any width, but `SetBounds` keeps the height that the rows need.
///
/// Buttons are rebuilt by `BuildButtons`, also from inside the click of one of them; a removed button is deleted
/// later. Buttons stand for options by their index, which is their `Tag`.
class tInstButton : public tInstLimited {
    Q_OBJECT

public:
    explicit tInstButton(tInstrumentType aType, QWidget* aParent = nullptr);

    int ButtonCount() const { return static_cast<int>(fBtnList.size()); }
    /// Throws for an index outside.
    tCtrlSkinBtnFramed* Button(int aIndex) const { return fBtnList.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<tCtrlSkinBtnFramed*>& Buttons() const { return fBtnList; }
    /// Creates buttons at the end or removes them from there.
    void SetButtonCount(int aCount);
    /// A negative index counts as 0; a hidden button takes no focus.
    void SetFocusedButton(int aIndex);
    /// Presses the first button with that shortcut. False when none has it.
    bool ProcessKeyboardShortcut(const tKeyboardShortCut& aShortcut);

    double GetMinimumHeight() const override { return fForcedHeight; }
    double GetMinimumWidth() const override { return fMinWidth; }
    /// The height is always the one the rows need.
    void SetBounds(const QRect& aBounds) override;
    /// Told when the buttons come to need another height, so that the screen makes room for them.
    void SetOnHeightChange(std::function<void()> aHandler) { fOnHeightChange = std::move(aHandler); }

    int FrameThickness() const { return fFrameThickness; }
    void SetFrameThickness(int aValue);
    int ButtonBorderSpacing() const { return fBtnBorderSpacing; }
    virtual void SetButtonBorderSpacing(int aValue);
    /// Centres a single row.
    bool ButtonAlignCenter() const { return fButtonAlignCenter; }
    void SetButtonAlignCenter(bool aValue) { fButtonAlignCenter = aValue; }
    /// Shared by all buttons.
    tSBTextSettings& ButtonTextSettings() { return fButtonTextSettings; }
    const tSkinBtnHost* ButtonLayoutHost() const { return fButtonLayoutHost; }
    /// Must outlive the instrument. Applies to the buttons that are made from now on.
    void SetButtonLayoutHost(const tSkinBtnHost* aHost) { fButtonLayoutHost = aHost; }
    int ButtonHeight() const { return fButtonHeight; }
    int ActualButtonSpacing() const { return fActualButtonSpacing; }

    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    /// Without a manager there are no buttons.
    void SetInstrumentManager(tMngrBaseGlobal* aManager) override;
    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

    /// The font size for small screens: 30 becomes 17, 16 becomes 12, 11 becomes 9.
    static double SmallFontSize(double aSize);

protected:
    static constexpr int cDefaultMaxButtonWidth = 300;

    /// The caption's row above the buttons.
    virtual bool ShowCaption() const { return true; }
    virtual void CalcFontSize(bool aNarrow);
    virtual void CalcButtonHeight(int aRows);
    virtual void LayoutButtons();
    virtual void BuildButtons() = 0;
    virtual void UpdateQuestionRelations() {}
    /// Configures aButton, or a new framed button when it is null. A subclass makes its own class and passes it on.
    virtual tCtrlSkinBtnFramed* CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton);
    virtual void ButtonClick(tCtrlSkinBtnFramed* /*aSender*/) {}
    virtual void ButtonMouseDown(tCtrlSkinBtnFramed* /*aSender*/, Qt::MouseButton /*aButton*/,
                                 Qt::KeyboardModifiers /*aShift*/, QPointF /*aPosition*/)
    {
    }
    virtual void ButtonMouseUp(tCtrlSkinBtnFramed* /*aSender*/, Qt::MouseButton /*aButton*/,
                               Qt::KeyboardModifiers /*aShift*/, QPointF /*aPosition*/)
    {
    }
    /// Arrows move along a row, and up and down through the list. Only on key-down.
    virtual void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent);

    /// The lays out the grid of equal buttons that most instruments use.
    void LayoutDefaultGrid();
    /// Sets the bounds again when the rows now need another height.
    void ApplyForcedHeight(double aHeightBefore);
    int CalcButtonWidth(bool aNarrow);
    int GetFirstRowTop() const;
    int GetMaxTextLength() const;
    int UnitsToHeight(double aUnits) const;
    void SetFontSize(double aSize) { fButtonTextSettings.FontSize = aSize; }
    double FontSize() const { return fButtonTextSettings.FontSize; }
    void RepaintButtons();
    /// The widest of the texts in the current font.
    double WidestText() const;

    void PaintClient(tCanvas& aCanvas, const tRect& aClientRect) override;
    void Resized() override;
    /// A tab stop whose focus goes on to its first button.
    void focusInEvent(QFocusEvent* aEvent) override;

    std::function<void()> fOnHeightChange;
    int fButtonHeight = 45;
    int fActualButtonSpacing = 0;
    double fMinWidth = 0;
    double fForcedHeight = 0;
    int fMaxButtonWidth = cDefaultMaxButtonWidth;

private:
    void ConnectButton(tCtrlSkinBtnFramed* aButton);

    std::vector<tCtrlSkinBtnFramed*> fBtnList;
    tSBTextSettings fButtonTextSettings;
    const tSkinBtnHost* fButtonLayoutHost = nullptr;
    int fBtnBorderSpacing = 0;
    int fFrameThickness = 3;
    bool fButtonAlignCenter = false;
};
