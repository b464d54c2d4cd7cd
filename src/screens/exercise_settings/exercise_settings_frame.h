#pragma once

#include "controls/base/canvas.h"
#include "controls/lists/list_box.h"
#include "engine/settings/setting_elements.h"
#include "foundation/deferred.h"

#include <QPointer>

#include <vector>

class QLabel;
class tCtrlComboBox;
class tCtrlStepperBase;
class tCtrlSwitch;
class tVMExerciseSettings;

/// One setting of the panel: its title, a switch, stepper or choice box on its own line, and the labelled values that
/// depend on it on lines below.
class tListBoxItemExSetting : public tListBoxItem {
    Q_OBJECT

public:
    static constexpr int cLineHeight = 30;
    static constexpr int cStepperWidth = 70;

    /// A line below the row's own.
    struct tSubItem {
        QPointer<tCtrlStepperBase> Stepper;
        QPointer<tCtrlComboBox> ComboBox;
        QPointer<QLabel> Text;

        void SetVisible(bool aVisible) const;
        void SetPositionY(int aPosY) const;
    };

    tListBoxItemExSetting(tListBox* aListBox, int aListWidth);

    tCtrlSwitch* Switch() const { return fSwitch; }
    tCtrlStepperBase* Stepper() const { return fStepper; }
    tCtrlComboBox* ComboBox() const { return fComboBox; }
    const std::vector<tSubItem>& SubItems() const { return fSubItems; }
    /// The line of a sub-variable: its own line for index 0 (or -1), else the extra line.
    const tSubItem* SubItemOf(int aSubIndex) const;

    tCtrlSwitch* AddSwitch(const tUIEMainExerciseSettingBase& aBaseSetting, int aSubIndex);
    tCtrlStepperBase* AddStepper(const tUIESubInteger& aSetting, bool aEnabled, int aSubIndex);
    tCtrlComboBox* AddComboBox(const tUIESubRadio& aSubRadio, bool aEnabled, int aSubIndex);
    /// Fills and selects the box of the choice; while it or the row is disabled every choice is listed.
    void UpdateComboBox(const tUIESubRadio& aSubRadio, tSettingChangeTypes aUpdateWhat, tCtrlComboBox* aComboBox);
    /// The row's own controls at its right edge.
    void SetControlsAlign();
    void SetVisibleSubItems(const tUIEexerciseSettingSubVar& aSettingSubVar, bool aAnimate);
    /// Where the title goes: up to the switch or stepper of the row's own line, or to what its choice box shows.
    QRectF TitleArea() const;

    /// How the title is drawn in its area.
    struct tTitleLayout {
        tCanvasFont Font;
        QString Text;
        tTextWrap Wrap = tTextWrap::SingleLine;
    };
    /// On one line where it fits, else on two lines in a smaller type, else cut short with an ellipsis, the whole
    /// title then being the row's hint.
    tTitleLayout TitleLayout() const;

protected:
    /// The title in full strength also while disabled, cut short before the row's own control.
    void InternalPaint(tCanvas& aCanvas) override;

private:
    void PlaceOwnControl(QWidget* aControl);
    void PlaceLineControl(QWidget* aControl, QLabel* aLabel, int aPosY);
    QLabel* AddLineLabel(const QString& aText);
    void FitOwnComboBox();
    void AnimateHeight(int aTarget);
    void HeightStep();

    int fListWidth;
    tCtrlSwitch* fSwitch = nullptr;
    tCtrlStepperBase* fStepper = nullptr;
    tCtrlComboBox* fComboBox = nullptr;
    /// The width that the row's own choice box has from its title; it grows from there for its longest choice.
    int fComboBoxWidth = 0;
    std::vector<tSubItem> fSubItems;
    /// The sub-variable whose choice each extra box shows, by the line.
    std::vector<const tUIESubRadio*> fSubRadios;
    tTimer fHeightTimer;
    int fHeightStart = 0;
    int fHeightFrom = 0;
    int fTargetHeight = cLineHeight;
};

/// The exercise settings panel beside the exercise screen: one scrolling list of the rows of the settings view model,
/// by section. The student's changes go to the view model; the changes of the elements come back through their events.
class tExerciseSettingsFrame : public QObject {
    Q_OBJECT

public:
    static constexpr int cHeightAnimationMs = 200;

    /// The view model must outlive it.
    explicit tExerciseSettingsFrame(tVMExerciseSettings& aVMExerciseSettings, QObject* aOwner = nullptr);
    ~tExerciseSettingsFrame() override;

    /// Moves the list into aParent, fills it and fills it anew on every call.
    void CreateShow(QWidget* aParent);
    /// Empties the list; the elements no longer reach its rows.
    void ClearAll();

    tListBox* ListBox() const { return fList; }
    /// Null for a setting without a row.
    tListBoxItemExSetting* RowOf(tGUIExerciseSetting aSetting) const;

    void Switch_BooleanValueChanged(tCtrlSwitch* aSender, tUIEMainExerciseSettingBase* aElement, int aSubIndex);
    void Stepper_IntegerValueChanged(tCtrlStepperBase* aSender, tUIEexerciseSettingSubVar* aElement, int aSubIndex);
    void ComboBox_SelectedValueChanged(tCtrlComboBox* aSender);
    void DoElementChanged(tUIEMainExerciseSettingBase& aSender, void* aDestViewElement,
                          tSettingChangeTypes aUpdateWhat);
    void DoElementBooleanChanged(tUIEMainExerciseSettingBase& aSender, void* aDestViewElement);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void AddSection(tUIEsection& aSection);
    void AddElement(tUIEMainExerciseSettingBase& aElement);
    void AddSubVarControls(tListBoxItemExSetting& aRow, tUIEexerciseSettingSubVar& aElement);
    tListBoxItemExSetting* RowFor(void* aDestViewElement, const char* aWarning) const;

    tVMExerciseSettings& fVMExerciseSettings;
    QPointer<tListBox> fList;
    QPointer<QWidget> fParent;
    int fRowCount = 0;
    int fListWidth = 0;
    /// The setting whose control the student is changing: its own change must not be written back into it.
    tGUIExerciseSetting fChangingSetting = tGUIExerciseSetting::xseNone;
};
