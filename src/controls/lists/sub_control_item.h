#pragma once

#include "controls/lists/list_box.h"
#include "music/file_vocabulary.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class tCtrlComboBox;
class tCtrlSkinBtnSegmentedList;
class tCtrlStepperBase;

/// A row that is selected when the mouse comes over one of its controls.
class tCustomListBoxItemSubCtrl : public tListBoxItem {
    Q_OBJECT

public:
    using tListBoxItem::tListBoxItem;

    /// Makes a child one of the row's controls, and shows it.
    template <class T>
    T* Adopt(T* aControl)
    {
        aControl->installEventFilter(this);
        aControl->show();
        return aControl;
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};

/// May change the range; the steppers then show what it leaves.
using tToneRangeChangedEvent = std::function<void(tToneRange& aNewRange)>;

/// A row of a settings list. The controls of Add... share the row's height: captions and boxes from the left, the rest
/// from the right. Those of AddSub... are for the caller to place. An empty caption adds no label.
/// A click anywhere on the row that no control takes goes to the check box or radio button of the column under the
/// mouse: the row is the target, not just the square and its text. Only a click beside a stepper, a choice list or a
/// button of the row, level with it, goes nowhere: it was meant for that control.
class tListBoxItemSubControls : public tCustomListBoxItemSubCtrl {
    Q_OBJECT

public:
    /// With aUseCustomCtrls the steppers are tCtrlStepperCustom, which need a skin.
    tListBoxItemSubControls(tListBox* aListBox, bool aUseWhiteText, bool aUseCustomCtrls, int aEnumValue = -1);

    tToneRangeChangedEvent OnToneRangeChanged;

    /// The option that the row stands for.
    int EnumValue() const { return fEnumValue; }

    QCheckBox* AddCheckBox(bool aMainItem);
    QCheckBox* AddSubCheckBox(bool aMainItem);
    /// The radio buttons of all rows with one tag are one choice, so set the tag first.
    QRadioButton* AddRadioButton(bool aMainItem);
    QRadioButton* AddSubRadioButton(bool aMainItem);
    tCtrlStepperBase* AddStepper(const QString& aCaption = {});
    /// Two steppers under the caption's line, from the right.
    void AddToneRangeSteppers(tToneRange aRange, int aRightMargin);
    tCtrlSkinBtnSegmentedList* AddSubSegmentButtons(int aButtonCount);
    QComboBox* AddComboBox(const QString& aCaption = {});
    tCtrlComboBox* AddSubCustomCombo(const QString& aCaption = {});
    QLabel* AddLabel(const QString& aCaption);
    QLabel* AddDetailLabel(const QString& aText);
    QLabel* AddSubLabel(const QString& aCaption, bool aMainItem);

    /// Of the combo boxes only.
    void SetSubControlsEnabled(bool aEnabled);

    // Null until added.
    QLabel* TextLabel() const { return fTextLabel; }
    QLabel* DetailLabel() const { return fDetailLabel; }
    QRadioButton* RadioButton() const { return fRadioButton; }
    QCheckBox* CheckBox() const { return fCheckBox; }
    QComboBox* ComboBox() const { return fComboBox; }
    tCtrlComboBox* CustomComboBox() const { return fCustomComboBox; }
    /// Of a tone range, the low one.
    tCtrlStepperBase* Stepper() const { return fStepperLo; }
    tCtrlStepperBase* StepperHigh() const { return fStepperHigh; }
    tCtrlSkinBtnSegmentedList* SegmentButtons() const { return fSegmentButtons; }

protected:
    QLabel* CreateLabel(const QString& aText, bool aMainItem);
    tCtrlStepperBase* CreateStepper();
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;

private:
    /// The check box or radio button whose column holds the point: the right-most one that starts left of it. None
    /// beside another control of the row, level with it and past the choice's text.
    QAbstractButton* ChoiceAt(QPoint aAt) const;
    void StyleText(QWidget* aControl, bool aMainItem) const;
    QHBoxLayout& Line();
    void AlignClient(QWidget* aControl, int aLeftMargin);
    void AlignRight(QWidget* aControl, int aRightMargin);
    tCtrlStepperBase* CreateToneStepper(int aTone, int aRightMargin);
    void ToneRangeChanged();

    QHBoxLayout* fLine = nullptr;
    QHBoxLayout* fClientArea = nullptr;
    QLabel* fTextLabel = nullptr;
    QLabel* fDetailLabel = nullptr;
    QRadioButton* fRadioButton = nullptr;
    QCheckBox* fCheckBox = nullptr;
    QComboBox* fComboBox = nullptr;
    tCtrlComboBox* fCustomComboBox = nullptr;
    tCtrlStepperBase* fStepperLo = nullptr;
    tCtrlStepperBase* fStepperHigh = nullptr;
    tCtrlSkinBtnSegmentedList* fSegmentButtons = nullptr;
    int fEnumValue;
    bool fUseWhiteText;
    bool fUseCustomCtrls;
    bool fChoicePressed = false;
};

struct tSubControlItem {
    QLabel* TxtLabel = nullptr;
    tCtrlStepperBase* Stepper = nullptr;

    /// Whichever of the two the pair has.
    void SetVisible(bool aVisible) const;
};

/// A row with any number of captioned steppers, which the caller places.
class tListBoxItemSubControlList : public tListBoxItemSubControls {
    Q_OBJECT

public:
    using tListBoxItemSubControls::tListBoxItemSubControls;

    tSubControlItem AddSubLabelStepper(const QString& aCaption);
    const std::vector<tSubControlItem>& SubControlItems() const { return fSubControlItems; }

    /// The lowest edge of the segmented buttons and the visible pairs, for sizing the row.
    int GetBottomControlEdge(int aMinimum) const;

    void SetSubControlsVisible(bool aVisible);
    void SetSubControlIndexVisible(int aIndex, bool aVisible);
    /// The first pair whose stepper has that tag.
    void SetSubControlIdVisible(int aID, bool aVisible);

private:
    std::vector<tSubControlItem> fSubControlItems;
};
