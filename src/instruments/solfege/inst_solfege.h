#pragma once

#include "instruments/buttons/inst_button.h"
#include "music/theory/solfege.h"

/// A key of the solfege keyboard. Besides the frame of its evaluation it can show a second one as an outline, for
/// the same tone twice in the answer, and the mark of the question's first tone.
class tSolfegeButton : public tCtrlSkinBtnFramed {
    Q_OBJECT

public:
    using tCtrlSkinBtnFramed::tCtrlSkinBtnFramed;

    bool IsFirstTone() const { return fIsFirstTone; }
    void SetIsFirstTone(bool aValue) { SetAndRepaint(fIsFirstTone, aValue); }
    /// Also takes the second relation away.
    void SetQuestionRelation(tQuestionRelation aValue) override;
    tQuestionRelation QuestionRelationTwo() const { return fQuestionRelationTwo; }
    virtual void SetQuestionRelationTwo(tQuestionRelation aValue);

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    int OwnersFrameThickness() const;

    bool fIsFirstTone = false;
    tQuestionRelation fQuestionRelationTwo = tQuestionRelation::qrNotSelected;
};

/// A keyboard of tone names relative to the key, laid out like the keys of a piano: one or two octaves from step I
/// of the key, or from la in a minor key that is sung on la, optionally with the top tone. It follows the question's
/// tone range and writes the keyboard it chose into the question, so that the question and the keyboard agree.
/// For the manager it is a piano.
class tInstSolfege : public tInstButton {
    Q_OBJECT

public:
    explicit tInstSolfege(QWidget* aParent = nullptr);

    bool ReduceHeight() const { return fReduceHeight; }
    void SetReduceHeight(bool aValue);

    /// The question's keyboard; the default one without a question.
    tSolfegeSettings GetSettings() const;
    int GetKeyStepI() const;
    static bool IsWithinRange(const tSolfegeSettings& aSettings, int aTone);
    /// -1 outside the keyboard.
    static int ToneToButtonIndex(const tSolfegeSettings& aSettings, int aTone);
    /// `cNoTone` for an index outside the buttons.
    int ButtonIndexToTone(int aIndex) const;
    tSolfegeButton* SolfegeButton(int aIndex) const { return static_cast<tSolfegeButton*>(Button(aIndex)); }

    int GetLowestTone() const override { return GetSettings().GetFirstButtonTone(); }
    int GetHighestTone() const override { return GetSettings().GetHighestButtonTone(); }

    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void BuildButtons() override;
    void LayoutButtons() override;
    void UpdateQuestionRelations() override;
    tCtrlSkinBtnFramed* CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton) override;
    void ButtonMouseDown(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift,
                         QPointF aPosition) override;
    void ButtonMouseUp(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift,
                       QPointF aPosition) override;
    void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent) override;

    // A press between the keys does nothing; its release is passed on.
    void mousePressEvent(QMouseEvent*) override {}

private:
    struct tButtonSizes {
        int Height;
        int Gap;
    };

    /// Chooses the keyboard that shows the tone ranges, and writes it into the question.
    void UpdateLayoutFromRange(bool& aOptionsChanged, bool& aOffsetChanged, bool aStickyUpdate);
    void UpdateFromRange(bool aStickyUpdate);
    void UpdateButtonTexts();
    QString ButtonName(const tSolfegeSettings& aSettings, int aIndex) const;
    void ShowFirstTone();
    tButtonSizes GetButtonSizes() const;
    void UpdateForcedHeight();
    void ApplyHeight();

    bool fReduceHeight = false;
};

/// Fits the keyboard to a range: the octaves from step I that hold it, and the top tone when the range ends on an
/// octave of step I. False when it needs more than two octaves.
bool FitSolfegeRange(const tToneRange& aRange, tSolfegeSettings& aSettings);
