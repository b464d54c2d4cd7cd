#pragma once

#include "foundation/enums.h"
#include "foundation/events.h"
#include "foundation/notify.h"
#include "music/theory/note_position.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QGridLayout;
class QLayout;
class QLabel;
class tCtrlSkinBtnIcon;
class tCtrlStepperCustom;
class tCtrlSwitch;
class tImagesStaff;
class tInstStaff;
class tLessonScoreReference;
class tScorePlayback;
class tVoiceListStaff;

/// What a caller of the music library allows.
enum class tToneLibShowMode : std::uint8_t {
    tsmList,                          ///< the library is browsed; no score is being chosen
    tmsScoreRefAccompanying,          ///< the exercise can have accompanying voices
    tmsScoreRefMultiVoiceEvaluation,  ///< more than one voice may be asked
    tmsScoreRefChordVoiceEvaluation,  ///< a chord voice may be asked
    tmsScoreRefEditExisting,          ///< an existing reference is edited
};
using tToneLibShowModeSet = tEnumSet<tToneLibShowMode>;

/// Edits which bars of a library score a lesson asks, trimmed inside the first and the last bar if wanted, and the role
/// of each voice. The window's OK is enabled only while the reference can make a question.
class tToneLibScoreRefEditFrame final : public QWidget {
    Q_OBJECT

public:
    enum tRole { crEvaluated, crAccompanying, crNotIncluded };

    explicit tToneLibScoreRefEditFrame(QWidget* aParent = nullptr);
    ~tToneLibScoreRefEditFrame() override;

    /// Edits the reference in place; it and aOkButton must outlive the showing. A tempo below 1 is the score's own.
    void PrepareToShow(tToneLibShowModeSet aShowmodeSet, tLessonScoreReference& aScoreRef, int aPlaybackTempo,
                       QWidget* aOkButton);
    /// Before the window closes with OK.
    void OnOkClick();
    void EndOfShow();

    /// Whether the reference can make a question; the OK button follows it.
    bool IsValid() const { return fIsValid; }
    int VoiceCount() const { return fVoiceCount; }
    /// The role button and the comment of a voice's row; null, with a warning, for a voice that has no row.
    tCtrlSkinBtnIcon* GetVoiceRoleTypeControl(int aVoice, tRole aRole) const;
    QLabel* GetVoiceCommentLabel(int aVoice) const;
    tCtrlStepperCustom* StartBar() const { return fStepperStart; }
    tCtrlStepperCustom* EndBar() const { return fStepperEnd; }
    tCtrlSwitch* TrimSwitch() const { return fSwitchTrim; }
    tCtrlSkinBtnIcon* TrimEditButton() const { return fButtonTrimEdit; }
    QLabel* SelectedBarsLabel() const { return fLabelSelectedBars; }
    tInstStaff* Staff() const { return fStaff; }
    /// The part of the score that the staff shows.
    const tVoiceListStaff& VoiceList() const { return *fVoiceList; }
    tScorePlayback& Playback() const { return *fPlayback; }

    void VoiceRoleTypeChanged(int aVoice, tRole aRole);
    void StepperPositionChanged(bool aStartChanged);
    void SetTrimSelectionEditMode(bool aEdit);
    /// The staff reports a dragged marker: aBarOffset from the first bar shown.
    void SubBarPositionChanged(int aBarOffset, int aPosition);

private:
    struct tVoiceRow {
        QLabel* Name = nullptr;
        std::array<tCtrlSkinBtnIcon*, 3> Roles{};
        QLabel* Comment = nullptr;
    };

    void CreateControls();
    QWidget* CreateTitleBar();
    /// The included bars and the trimmed selection.
    QLayout* CreateBarsColumn(QWidget* aConfig);
    /// The included voices: their headings and the grid that the score fills.
    QLayout* CreateVoicesColumn(QWidget* aConfig);
    QLayout* CreatePlayButtons(QWidget* aConfig);
    void LoadLanguage();
    void DoGUINotify(tGUINotifyEventType aEvent);
    void BuildVoiceGrid();
    void CreateVoiceRoleTypeControls(int aVoice, tVoiceRow& aRow);
    bool CanHaveAccompaniment() const;
    bool IsTrimEditActive() const;
    void UpdateTrimControls();
    void UpdateSubBarEditing();
    void ApplySelectionToScoreRef(bool aUpdate);
    void UpdateVoicelist(bool aResetCursor);
    void UpdateVoiceComments();
    void CheckEvaluatedVoices();
    void UpdateSelectedBarsLabel();
    int BarLength() const;

    tLessonScoreReference* fScoreRef = nullptr;
    tToneLibShowModeSet fShowmodeSet;
    std::shared_ptr<tVoiceListStaff> fVoiceList;
    int fVoiceCount = 0;
    bool fIsUpdating = false;
    int fPlayBackTempo = 0;
    QPointer<QWidget> fOkButton;
    bool fTrimSelectionEditMode = false;
    bool fIsValid = false;
    tNotePosition fTrimSelectionPositionMin;
    tNotePosition fTrimSelectionPositionMax;
    tNotePosition fTrimSelectionPositionStart;
    tNotePosition fTrimSelectionPositionEnd;

    std::unique_ptr<tImagesStaff> fStaffImages;
    tInstStaff* fStaff;
    QLabel* fLabelQuestionBasedOn;
    QLabel* fLabelScoreTitle;
    QLabel* fLabelIncludedBars;
    tCtrlStepperCustom* fStepperStart;
    tCtrlStepperCustom* fStepperEnd;
    QLabel* fLabelSelectedBars;
    QLabel* fLabelTrimSelection;
    tCtrlSwitch* fSwitchTrim;
    tCtrlSkinBtnIcon* fButtonTrimEdit;
    tCtrlSkinBtnIcon* fButtonTrimPreview;
    QLabel* fLabelIncludedVoices;
    QLabel* fLabelVoice;
    QLabel* fLabelRole;
    QLabel* fLabelComment;
    QWidget* fGridHost;
    QGridLayout* fGrid;
    std::vector<tVoiceRow> fRows;
    tCtrlSkinBtnIcon* fButtonPlay;
    tCtrlSkinBtnIcon* fButtonRewind;
    tScorePlayback* fPlayback;
    tSubscription fLanguage;
    tSubscription fNotify;
};
