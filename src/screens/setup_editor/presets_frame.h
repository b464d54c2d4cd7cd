#pragma once

#include "controls/lists/list_box.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "foundation/events.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class tCtrlSkinBtnIcon;
class tCustomExSetupPresets;
class tExSetupPreset;

/// One preset of the list. The user's own presets can be renamed in place.
class tListBoxItemPreset : public tListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 38;

    /// aInsertAt -1 appends.
    tListBoxItemPreset(tListBox* aListBox, std::shared_ptr<tExSetupPreset> aPreset, int aInsertAt);

    /// With a new, non-empty title.
    std::function<void(const std::shared_ptr<tExSetupPreset>& aPreset, const QString& aTitle)> OnPresetRename;

    const std::shared_ptr<tExSetupPreset>& Preset() const { return fPreset; }
    bool EditMode() const { return fEditBox != nullptr; }
    void SetEditMode(bool aOn);
    /// Leaves edit mode when not selected; the pen shows only on the selected row.
    void UpdateSelectedStatus();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void PlaceEditControls();
    std::shared_ptr<tExSetupPreset> fPreset;
    QPointer<QLineEdit> fEditBox;
    tCtrlSkinBtnIcon* fEditButton = nullptr;
    tDeferredCalls fDeferred;
};

/// The panel that slides in over the editor's choices to choose, save, save as, rename and delete presets.
class tExSetupPresetsFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int cPanelWidth = 210;
    static constexpr int cSlideMs = 200;

    explicit tExSetupPresetsFrame(QWidget* aOwner);
    ~tExSetupPresetsFrame() override;

    /// The user chose a preset, reapplied the selected one, or the selection moved after a change of the list.
    std::function<void(const std::shared_ptr<tExSetupPreset>& aPreset)> OnPresetSelected;

    /// Slides in at the right edge of the host. The presets must outlive the showing.
    void PrepareToShow(QWidget* aHost, tCustomExSetupPresets* aPresets, tExerciseID aExerciseID);
    void DoHide(bool aAnimated);
    /// Whether the panel is out, also while the editor around it is hidden.
    bool IsVisible() const { return !isHidden(); }
    /// How much of the host's right the panel lies over now: its whole width at rest, less while it slides,
    /// 0 once hidden.
    int CoveredWidth() const;
    /// Each time the covered width may have changed, so that the host's content can keep clear of the panel
    /// as it slides.
    std::function<void(int aCoveredWidth)> OnCoveredWidthChanged;

    tListBox* PresetList() const { return fList; }
    tCtrlSkinBtnIcon* SaveButton() const { return fSave; }
    tCtrlSkinBtnIcon* SaveAsButton() const { return fSaveAs; }
    tCtrlSkinBtnIcon* DeleteButton() const { return fDelete; }
    tListBoxItemPreset* RowOf(const std::shared_ptr<tExSetupPreset>& aPreset) const;

    void SaveClick();
    void SaveAsClick();
    void DeleteClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void LoadTexts();
    void FillList();
    void AddHeader(const QString& aText);
    tListBoxItemPreset* AddPresetRow(const std::shared_ptr<tExSetupPreset>& aPreset, int aInsertAt);
    void UpdateButtons();
    void ListChanged();
    void RowChosen(tListBoxItemPreset* aRow);
    void SelectPreset(const std::shared_ptr<tExSetupPreset>& aPreset);
    void SelectRowOf(const std::shared_ptr<tExSetupPreset>& aPreset);
    tListBoxItemPreset* SelectedRow() const;
    void PlaceInHost();
    void Slide(int aFromX, int aToX, bool aHideAtEnd);
    void SlideStep();
    void MoveTo(int aX);
    void ReportCover();
    bool IsSliding() const { return fSlideTimer.IsRunning(); }

    QPointer<QWidget> fHost;
    tCustomExSetupPresets* fPresets = nullptr;
    tExerciseID fExerciseID = tExerciseID::excNone;
    tListBox* fList;
    tCtrlSkinBtnIcon* fSave;
    tCtrlSkinBtnIcon* fSaveAs;
    tCtrlSkinBtnIcon* fDelete;
    /// The slide runs on the program's clock.
    tTimer fSlideTimer;
    int fSlideStart = 0;
    int fSlideFromX = 0;
    int fSlideToX = 0;
    bool fHideAtEnd = false;
    bool fIgnoreListBoxChanges = false;
    tDeferredCalls fDeferred;
    tSubscription fLanguageNotify;
};
