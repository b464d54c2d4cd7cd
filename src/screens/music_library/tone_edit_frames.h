#pragma once

#include "foundation/events.h"
#include "screens/music_library/vm_tone_library_edit.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tImagesStaff;
class tInstStaff;
class tToneDefinitionList;

using tEditStateChangedEvent = std::function<void(QWidget& aSender, tToneEditState aEditState)>;

/// A red arrow that points left at what a refused save lacks. Drawn, since few fonts hold such an arrow.
class tRedArrow : public QWidget {
public:
    explicit tRedArrow(QWidget* aParent);
    QSize sizeHint() const override { return {64, 44}; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};

/// What both editors of a tone definition share: the buttons, the edit state and its event.
class tToneLibEditFrameBase : public QWidget {
    Q_OBJECT

public:
    /// Fired after every change of the edit state.
    tEditStateChangedEvent OnEditStateChanged;

    /// The main rectangle, which the window moves into its detail area.
    QWidget* RectangleMain() const { return fRectangleMain; }
    tVMToneLibraryEdit& VM() const { return *fVM; }
    QPushButton* EditButton() const { return fButtonEdit; }
    QPushButton* SaveButton() const { return fButtonSave; }
    QPushButton* CancelButton() const { return fButtonCancel; }
    tCtrlSkinBtnIcon* PlayButton() const { return fButtonPlay; }
    tToneEditState EditState() const { return fEditState; }

    /// Shows the definition with that id; the caller sets the edit state right after.
    virtual void ShowIt(QWidget* aParent, tToneDefinitionList& aList, int aToneDefinitionID);
    virtual void SetEditState(tToneEditState aEditState) = 0;
    /// Saves when the input is complete; false when it is not and editing goes on.
    virtual bool SaveEdit() = 0;
    void Button_CancelClick();

protected:
    explicit tToneLibEditFrameBase(QWidget* aParent);
    void CreateButtons(QWidget* aRow);
    void FinishEditState(tToneEditState aEditState);
    virtual void LoadLanguage();
    virtual void CancelInput() {}

    QPointer<QWidget> fRectangleMain;
    std::unique_ptr<tVMToneLibraryEdit> fVM;
    tToneDefinitionList* fToneDefinitionList = nullptr;
    QPushButton* fButtonEdit = nullptr;
    QPushButton* fButtonSave = nullptr;
    QPushButton* fButtonCancel = nullptr;
    tCtrlSkinBtnIcon* fButtonPlay = nullptr;
    tToneEditState fEditState = tToneEditState::tesReadOnly;
    tSubscription fLanguage;
};

/// Shows chords, inversions and scales on a staff. A chord or scale is written note by note and named; an inversion
/// is chosen as a base chord and a lowest tone, and named after them.
class tToneLibChordEditFrame final : public tToneLibEditFrameBase {
    Q_OBJECT

public:
    explicit tToneLibChordEditFrame(QWidget* aParent = nullptr);
    ~tToneLibChordEditFrame() override;

    void ShowIt(QWidget* aParent, tToneDefinitionList& aList, int aToneDefinitionID) override;
    void SetEditState(tToneEditState aEditState) override;
    bool SaveEdit() override;
    /// The window closes while a new definition is edited: one with notes is saved, if it can be; any other is
    /// dropped. False keeps the window open.
    bool CloseRequest();

    tInstStaff* Staff() const { return fStaff; }
    QLineEdit* NameEdit() const { return fEditName; }
    QLabel* NameLabel() const { return fLabelName; }
    tCtrlComboBox* BaseChordBox() const { return fComboBaseChord; }
    tCtrlComboBox* InversionBox() const { return fComboInversion; }
    QLabel* InversionHeading() const { return fLabelInversionHeading; }
    QWidget* RedArrow() const { return fRedArrow; }

private:
    void CreateControls();
    void LoadLanguage() override;
    void CancelInput() override;
    void UpdateFromToneDefinition();
    void ComboBox_BaseChordChange();
    void ComboBox_InversionChange();
    void SelectBaseChord(int aBaseChordID, int aInversion);
    bool ValidateInput();
    void PointRedArrowAt(QWidget* aControl);
    bool IsInversion() const;

    std::unique_ptr<tImagesStaff> fStaffImages;
    tInstStaff* fStaff;
    QLabel* fLabelNameHeading;
    QLineEdit* fEditName;
    QLabel* fLabelName;
    QLabel* fLabelStaffHeading;
    tCtrlComboBox* fComboBaseChord;
    QLabel* fLabelInversionHeading;
    tCtrlComboBox* fComboInversion;
    tRedArrow* fRedArrow;
    /// The inversion to select once the base chord's inversions are listed; -1 for none.
    int fWantedInversion = -1;
    bool fIsUpdating = false;
};

/// Shows a chord progression as up to eight rows of a scale step and a chord quality. Its name follows its steps.
class tToneLibChordProgEditFrame final : public tToneLibEditFrameBase {
    Q_OBJECT

public:
    static constexpr int cMaxChords = 8;
    static constexpr int cQualityCount = 20;

    explicit tToneLibChordProgEditFrame(QWidget* aParent = nullptr);
    ~tToneLibChordProgEditFrame() override;

    void SetEditState(tToneEditState aEditState) override;
    bool SaveEdit() override;

    QSpinBox* ChordCount() const { return fSpinChordCount; }
    tCtrlComboBox* StepBox(int aRow) const { return fRows.at(static_cast<size_t>(aRow)).Step; }
    tCtrlComboBox* QualityBox(int aRow) const { return fRows.at(static_cast<size_t>(aRow)).Quality; }

private:
    struct tStepRow {
        QLabel* Number = nullptr;
        tCtrlComboBox* Step = nullptr;
        tCtrlComboBox* Quality = nullptr;
    };

    void CreateControls();
    void LoadLanguage() override;
    void UpdateFromToneDefinition();
    void ShowStepRows(int aCount);
    void StepsChanged();

    QLabel* fLabelNameHeading;
    QLabel* fLabelNumberOfChords;
    QSpinBox* fSpinChordCount;
    std::array<tStepRow, cMaxChords> fRows;
    bool fIsUpdating = false;
};
