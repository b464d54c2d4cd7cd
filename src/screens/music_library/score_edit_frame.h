#pragma once

#include "foundation/events.h"
#include "foundation/notify.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tCtrlStepper;
class tCtrlSwitch;
class tImagesStaff;
class tInstStaff;
class tLibScore;
class tScorePlayback;
class tVoiceListStaff;

/// One score of the library on a read-only staff, with the properties that can be changed: title, category,
/// composer, tempo, mode and swing. The caller decides whether they are written back.
class tToneLibScoreEditFrame final : public QWidget {
    Q_OBJECT

public:
    explicit tToneLibScoreEditFrame(QWidget* aParent = nullptr);
    ~tToneLibScoreEditFrame() override;

    /// The score must outlive the showing.
    void PrepareToShow(const std::shared_ptr<tLibScore>& aScore);
    /// Stops playing; true when a property differs from the score's.
    bool FinishedShow();
    /// Writes the properties into the score shown.
    void UpdateScore();

    QComboBox* CategoryBox() const { return fComboCategory; }
    QLineEdit* TitleEdit() const { return fEditTitle; }
    tInstStaff* Staff() const { return fStaff; }
    tScorePlayback& Playback() const { return *fPlayback; }

private:
    void CreateControls();
    void LoadLanguage();
    void DoGUINotify(tGUINotifyEventType aEvent);
    void TempoChanged();

    std::unique_ptr<tImagesStaff> fStaffImages;
    tInstStaff* fStaff;
    QWidget* fTopPanel;
    QLabel* fLabelTitle;
    QLineEdit* fEditTitle;
    QLabel* fLabelCategory;
    QComboBox* fComboCategory;
    QLabel* fLabelComposer;
    QLineEdit* fEditComposer;
    QLabel* fLabelTempo;
    tCtrlStepper* fStepperTempo;
    QLabel* fLabelModality;
    tCtrlComboBox* fComboModality;
    QLabel* fLabelSwing8;
    tCtrlSwitch* fSwitchSwing8;
    tCtrlSkinBtnIcon* fButtonRewind;
    tCtrlSkinBtnIcon* fButtonPlay;
    tScorePlayback* fPlayback;
    std::shared_ptr<tVoiceListStaff> fVoiceList;
    std::shared_ptr<tLibScore> fOrigScore;
    bool fIsUpdating = false;
    tSubscription fLanguage;
    tSubscription fNotify;
};

/// The dash that the library stores for an empty category or composer.
QString ScoreFieldShown(const QString& aStored);
QString ScoreFieldStored(const QString& aShown);
