#pragma once

#include "instruments/buttons/inst_button.h"

class tCtrlSkinBtnChordQuality : public tCtrlSkinBtnFramed {
    Q_OBJECT

public:
    using tCtrlSkinBtnFramed::tCtrlSkinBtnFramed;

    tChordQuality ChordQuality() const { return fChordQuality; }
    void SetChordQuality(tChordQuality aQuality) { fChordQuality = aQuality; }

private:
    tChordQuality fChordQuality = tChordQuality::cqNone;
};

/// One button for each chord quality that the progression offers. A click chooses the quality of the chord at the
/// cursor; a second click on the chosen one takes it back.
class tInstChordQuality : public tInstButton {
    Q_OBJECT

public:
    explicit tInstChordQuality(QWidget* aParent = nullptr);

    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void CalcFontSize(bool aNarrow) override;
    void CalcButtonHeight(int aRows) override;
    void LayoutButtons() override;
    void BuildButtons() override;
    void UpdateQuestionRelations() override;
    tCtrlSkinBtnFramed* CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton) override;
    void ButtonClick(tCtrlSkinBtnFramed* aSender) override;
    void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent) override;

    // The surface between the buttons posts nothing.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
};
