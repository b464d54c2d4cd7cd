#include "screens/course_editor/lesson_properties_frame.h"

#include "controls/base/colors.h"
#include "controls/buttons/segmented_list.h"
#include "controls/buttons/skin_button.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/lists/master_detail.h"
#include "controls/lists/sub_control_item.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "engine/strings.h"
#include "foundation/clock.h"
#include "foundation/format.h"
#include "foundation/guarded_connect.h"
#include "foundation/html/html_text.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/permissions.h"
#include "questions/strings.h"
#include "screens/strings.h"
#include "users/strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>
#include <vector>

using enum tLessonSettingID;

namespace {

constexpr QSize cLayoutSize{937, 409};
constexpr int cMasterWidth = 409;
constexpr int cItemHeight = 29;
constexpr int cHeaderHeight = 66;
constexpr int cRightMargin = 15;
constexpr int cStepperLabelWidth = 200;
constexpr int cChoiceWidth = 300;
constexpr int cNoteHeight = 68;
/// Between a setting's label and its radio buttons.
constexpr int cLabelGap = 6;
/// The on/off buttons.
constexpr QSize cOnOffSize{120, 19};
constexpr QSize cStepperSize{70, 22};
constexpr int cAnimationFrameMs = 16;

/// How a lesson property is labelled: a program string, and how it is cut.
struct tPropertyLabel {
    tLessonSettingID ID;
    int Line;
    enum { Plain, NoColon, NoAccel, NoFormat } Cut = Plain;
};

constexpr tPropertyLabel cLabels[]{
    {lsiQuestionsInLesson, str::QuestionCountLabel, tPropertyLabel::NoColon},
    {lsiSupplementalQuestions, str::SupplementalQuestionsLabel, tPropertyLabel::NoColon},
    {lsiAdaptiveQuestions, str::AdaptiveQuestions},
    {lsiAutoNewQuestion, str::AutoNewQuestion, tPropertyLabel::NoAccel},
    {lsiAutoNewQuestionDelay, str::DelaySetting},
    {lsiAutoNewQuestionThreshold, str::AutoNewThreshold, tPropertyLabel::NoFormat},
    {lsiAutoReplayQuestion, str::AutoReplayQuestion, tPropertyLabel::NoAccel},
    {lsiAutoReplayQuestionDelay, str::DelaySetting},
    {lsiMaxPlayQuestion, str::MaxPlayQuestion, tPropertyLabel::NoAccel},
    {lsiAnswerTimeLimit, str::AnswerTimeLimit, tPropertyLabel::NoAccel},
    {lsiAutoAnswer, str::AutoEvaluate, tPropertyLabel::NoAccel},
    {lsiDowngradeScore, str::DowngradeScoreLabel, tPropertyLabel::NoColon},
    {lsiUpgradeScore, str::UpgradeScoreLabel, tPropertyLabel::NoColon},
    {lsiPriorLesson, str::PriorLessonLabel, tPropertyLabel::NoColon},
    {lsiToneNaming, str::ToneNamingSetting},
    {lsiMetronome, str::MetronomeClick},
    {lsiPlayQuestionWithMetro, str::PlayQuestionWithMetro},
    {lsiTempo, str::SetupTempo},
    {lsiPlayCountIn, str::PlayCountIn},
    {lsiCountInPos, str::CountInPosition},
    {lsiCountInBars, str::SetupBars},
    {lsiShowFirstTone, str::ShowFirstTone, tPropertyLabel::NoAccel},
    {lsiPlayFirstTone, str::PlayFirstTone},
    {lsiShowClaps, str::ShowClaps},
    {lsiShowPitchCurve, str::ShowPitchCurve},
    {lsiEvaluateLength, str::EvaluateLength, tPropertyLabel::NoAccel},
    {lsiPlayToneOnClick, str::SilentInput},
    {lsiVoiceSoloing, str::VoiceSoloing},
    {lsiMultipleChoice, str::InstrumentMultipleChoice},
    {lsiPiano, str::InstrumentPiano},
    {lsiGuitar, str::InstrumentGuitar},
    {lsiStaff, str::InstrumentStaff},
    {lsiSolfege, str::InstrumentSolfege},
    {lsiInstToneNames, str::InstrumentToneNames},
    {lsiInstToneLadder, str::InstrumentToneLadder},
    {lsiMidiIn, str::MidiInput},
    {lsiWave, str::Microphone},
};

tLessonSettingID ID(int aID)
{
    return static_cast<tLessonSettingID>(aID);
}

/// What a setting row holds besides its label.
struct tRowControls {
    QRadioButton* Free = nullptr;
    QRadioButton* Forced = nullptr;
    tCtrlSkinBtnSegmentedList* OnOff = nullptr;
    /// Steppers and choices by the id of their value, with the label of a stepper.
    std::vector<std::tuple<int, QWidget*, QLabel*>> Subs;
    QLabel* Note = nullptr;
    /// The row grows and shrinks in steps of the program's clock.
    tTimer HeightTimer;
    int HeightFrom = 0;
    int HeightTo = 0;
    std::int64_t HeightStart = 0;
};

/// How far the radio buttons of a setting row reach in from its right edge.
int RadioReach(const tRowControls& aControls)
{
    return 4 + aControls.Forced->width() + aControls.Free->width();
}

/// The smallest type a setting's label takes before it is cut short.
constexpr int cSmallestLabelSize = 11;

/// Keeps a setting's label within its box: on one line in its own type where it fits, else in a smaller type on one
/// or two lines, else shortened with an ellipsis, with its whole text as its hint.
class tFitOnResize final : public QObject {
public:
    explicit tFitOnResize(QLabel* aLabel) : QObject(aLabel), fText(aLabel->text()), fFont(aLabel->font())
    {
        aLabel->installEventFilter(this);
        Fit(*aLabel);
    }

    bool eventFilter(QObject* aObject, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Resize)
            Fit(*static_cast<QLabel*>(aObject));
        return false;
    }

private:
    void Fit(QLabel& aLabel) const
    {
        const QSize lBox = aLabel.contentsRect().size();
        QFont lFont = fFont;
        QString lShown = fText;
        bool lWrap = false;
        if (QFontMetrics(fFont).horizontalAdvance(fText) > lBox.width()) {
            lShown.clear();
            for (int lSize = QFontInfo(fFont).pixelSize() - 1; lSize >= cSmallestLabelSize && lShown.isEmpty();
                 --lSize) {
                lFont.setPixelSize(lSize);
                const QFontMetrics lMetrics(lFont);
                const QRect lCovered =
                    lMetrics.boundingRect(QRect(0, 0, lBox.width(), 10 * lBox.height()), Qt::TextWordWrap, fText);
                if (lCovered.width() <= lBox.width() && lCovered.height() <= lBox.height()) {
                    lShown = fText;
                    lWrap = lCovered.height() > lMetrics.height();
                }
            }
        }
        if (lShown.isEmpty()) {
            lFont = fFont;
            lShown = QFontMetrics(fFont).elidedText(fText, Qt::ElideRight, lBox.width());
        }
        aLabel.setFont(lFont);
        aLabel.setWordWrap(lWrap);
        aLabel.setText(lShown);
        aLabel.setToolTip(lShown == fText ? QString() : fText);
    }

    QString fText;
    QFont fFont;
};

/// A row of a setting, which carries its controls.
class tListBoxItemSetting final : public tListBoxItemSubControls {
public:
    tListBoxItemSetting(tListBox* aListBox, int aID) : tListBoxItemSubControls(aListBox, true, true, aID) {}

    tRowControls Controls;
};

tRowControls& RowControls(tListBoxItemSubControls* aItem)
{
    static tRowControls sNone;
    auto* lSetting = dynamic_cast<tListBoxItemSetting*>(aItem);
    return lSetting ? lSetting->Controls : sNone;
}

QWidget* SubControl(tListBoxItemSubControls* aItem, int aValueID)
{
    for (const auto& [lID, lControl, lLabel] : RowControls(aItem).Subs)
        if (lID == aValueID)
            return lControl;
    return nullptr;
}

void SetSubVisible(tListBoxItemSubControls* aItem, int aValueID, bool aVisible)
{
    for (const auto& [lID, lControl, lLabel] : RowControls(aItem).Subs)
        if (lID == aValueID) {
            lControl->setVisible(aVisible);
            if (lLabel)
                lLabel->setVisible(aVisible);
        }
}

}  // namespace

tLessonPropertiesFrame::tLessonPropertiesFrame(QWidget* aParent) : QWidget(aParent)
{
    setObjectName("Rectangle_Main");
    SetBackgroundColor(this, colors::cPanel);
    setPalette(DarkPalette());
    fLayoutMain = new QWidget(this);
    fLayoutMain->setObjectName("Layout_Main");
    auto* lColumn = new QVBoxLayout(fLayoutMain);
    lColumn->setContentsMargins(8, 6, 8, 4);
    lColumn->setSpacing(4);

    auto* lTop = new QHBoxLayout;
    fTitleLabel = new QLabel(fLayoutMain);
    fTitleLabel->setObjectName("Label_Title");
    SetFontSize(fTitleLabel, 16);
    fTitleEdit = new QLineEdit(fLayoutMain);
    fTitleEdit->setObjectName("Edit_Title");
    fTitleEdit->setClearButtonEnabled(true);
    SetFontSize(fTitleEdit, 16);
    fInstructionLessonBox = new QCheckBox(fLayoutMain);
    fInstructionLessonBox->setObjectName("CheckBox_InstructionLesson");
    SetFontSize(fInstructionLessonBox, 15);
    lTop->addWidget(fTitleLabel);
    lTop->addWidget(fTitleEdit, 1);
    lTop->addSpacing(20);
    lTop->addWidget(fInstructionLessonBox);
    lColumn->addLayout(lTop);
    auto* lLine1 = new QFrame(fLayoutMain);
    lLine1->setObjectName("Line1");
    lLine1->setFrameShape(QFrame::HLine);
    lColumn->addWidget(lLine1);

    auto* lBody = new QHBoxLayout;
    fMasterList = new tListBox(fLayoutMain);
    fMasterList->setObjectName("ListBox_MasterList");
    fMasterList->setFixedWidth(cMasterWidth);
    fDetailList = new tListBox(fLayoutMain);
    fDetailList->setObjectName("ListBox_DetailList");
    fDescriptionPage = new QWidget(fLayoutMain);
    auto* lDescription = new QVBoxLayout(fDescriptionPage);
    lDescription->setContentsMargins(0, 0, 0, 0);
    fDescriptionMemo = new QPlainTextEdit(fDescriptionPage);
    fDescriptionMemo->setObjectName("Memo_Description");
    fDescriptionMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    fShowExamplesBox = new QCheckBox(fDescriptionPage);
    fShowExamplesBox->setObjectName("CheckBox_ShowExamples");
    lDescription->addWidget(fDescriptionMemo, 1);
    lDescription->addWidget(fShowExamplesBox);
    auto* lLine2 = new QFrame(fLayoutMain);
    lLine2->setObjectName("Line2");
    lLine2->setFrameShape(QFrame::VLine);
    lBody->addWidget(fMasterList);
    lBody->addWidget(lLine2);
    lBody->addWidget(fDetailList, 1);
    lBody->addWidget(fDescriptionPage, 1);
    lColumn->addLayout(lBody, 1);

    fLists = std::make_unique<tMasterDetailListBoxSet>(fMasterList, fDetailList);
    fLists->OnBuildDetailList = [this](int aPage) {
        Guarded("tLessonPropertiesFrame.BuildDetailList", [&] { BuildDetailList(aPage); });
    };
    fMasterList->SetTag(Ord(lsiDescriptionPage));
    connect(fInstructionLessonBox, &QCheckBox::toggled, this, [this] {
        if (fIsUpdating || !fEditedLesson)
            return;
        Guarded("tLessonPropertiesFrame.CheckBox_InstructionLessonChange", [&] {
            UpdateMasterList();
            UpdateMasterListSettings();
            fLists->ReBuildDetailList();
        });
    });
    connect(fDescriptionMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!fIsUpdating && fEditedLesson && fMasterList->Count() > 0)
            UpdateMasterListSettings();
    });
    fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tLessonPropertiesFrame.Create");
    tHelpTopics::Add(fTitleEdit, str::HelpLessonOwnTitle, -100, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fInstructionLessonBox, str::HelpInstructionLesson, 20, 15, tReferencePoint::rpsTopLeft);
    tHelpTopics::Add(fDescriptionMemo, str::HelpLessonDescription, 50, 50, tReferencePoint::rpsTopLeft);
}

tLessonPropertiesFrame::~tLessonPropertiesFrame() = default;

void tLessonPropertiesFrame::LoadTexts()
{
    fTitleLabel->setText(ProgStr(str::TitleLabel));
    fInstructionLessonBox->setText(ProgStr(str::InstructionLesson));
    fShowExamplesBox->setText(ProgStr(str::ShowExamples));
    fTitleEdit->setPlaceholderText(ProgStr(str::LessonTitlePrompt));
}

QString tLessonPropertiesFrame::LessonPropertyStr(int aID, bool aAlt)
{
    if (aID == Ord(lsiAutoNewQuestion) && aAlt)
        return ProgStr(str::ContinuousQuestions);
    for (const tPropertyLabel& lLabel : cLabels) {
        if (Ord(lLabel.ID) != aID)
            continue;
        switch (lLabel.Cut) {
        case tPropertyLabel::NoColon: return tProgStr::LineNoColon(lLabel.Line);
        case tPropertyLabel::NoAccel: return tProgStr::LineNoAccel(lLabel.Line);
        case tPropertyLabel::NoFormat: return ProgStr(lLabel.Line).remove("%%").remove("%d").simplified();
        // The lines that menus and options share carry their access keys, which a label does not show
        default: return tProgStr::LineNoAccel(lLabel.Line);
        }
    }
    Assert(false, "tLessonPropertiesFrame.LessonPropertyStr: Unknown ID");
    return {};
}

void tLessonPropertiesFrame::DoShow(QWidget* aParent, tCourseLesson* aLesson, tModulePtr aModule,
                                    bool aExerciseIdLocked)
{
    Assert(!(aExerciseIdLocked && aLesson->GetExerciseID() == tExerciseID::excNone), "tLessonPropertiesFrame.DoShow");
    fEditedLesson = aLesson;
    fModule = std::move(aModule);
    fExerciseIdLocked = aExerciseIdLocked;
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fTitleEdit->setText(aLesson->OwnTitle());
        fDescriptionMemo->setPlainText(aLesson->Description());
        fDescriptionShown = fDescriptionMemo->toPlainText();
        fInstructionLessonBox->setChecked(aLesson->IsOptionSet(tLessonOption::loInstructionLesson));
        fShowExamplesBox->setChecked(!aLesson->IsOptionSet(tLessonOption::loHideExamples));
    }
    setParent(aParent);
    setGeometry(aParent->rect());
    aParent->removeEventFilter(this);
    aParent->installEventFilter(this);
    show();
    UpdateMasterList();
    UpdateMasterListSettings();
    fLists->ReBuildDetailList();
    fMasterList->ScrollToItem(fMasterList->Selected());
}

void tLessonPropertiesFrame::Unbind()
{
    fDeferred.CancelAll();
    fEditedLesson = nullptr;
    fModule.reset();
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fDetailList->Clear();
}

void tLessonPropertiesFrame::SaveDataToLesson()
{
    if (!fEditedLesson)
        return;
    fEditedLesson->SetOwnTitle(fTitleEdit->text());
    // The memo turns CR LF into LF: an untouched description stays as it was stored
    if (fDescriptionMemo->toPlainText() != fDescriptionShown)
        fEditedLesson->SetDescription(fDescriptionMemo->toPlainText());
    fEditedLesson->SetOption(tLessonOption::loInstructionLesson, fInstructionLessonBox->isChecked());
    fEditedLesson->SetOption(tLessonOption::loHideExamples, !fShowExamplesBox->isChecked());
}

bool tLessonPropertiesFrame::IsInstructionLesson() const
{
    return fInstructionLessonBox->isChecked();
}

bool tLessonPropertiesFrame::IsFeatureUsed(int aID) const
{
    return fEditedLesson && fEditedLesson->IsFeatureUsed(ID(aID));
}

void tLessonPropertiesFrame::UpdateMasterList()
{
    const int lRemembered = fMasterList->Tag();
    const QSignalBlocker lQuiet(fMasterList);
    fMasterList->Clear();
    const auto lAdd = [this](int aID, const QString& aName) {
        tListBoxItem* lItem = fLists->AddMasterItem();
        lItem->SetText(aName);
        lItem->SetTag(aID);
    };
    lAdd(Ord(lsiDescriptionPage), tProgStr::LineNoColon(str::DescriptionPage));
    if (!IsInstructionLesson()) {
        lAdd(Ord(lsiQuestionsPage), ProgStr(str::QuestionsPage));
        lAdd(Ord(lsiScoresPage), tProgStr::LineNoColon(str::ScoresPage));
        if (fEditedLesson && fEditedLesson->ExSetup()) {
            fLists->AddMasterHeaderItem(ProgStr(str::LessonSetupSettingsHeader));
            lAdd(Ord(lsiInstrumentsPage), tProgStr::LineNoAccel(str::AnswerInputSection));
            lAdd(Ord(lsiOptionsPage), tProgStr::LineNoAccel(str::ExerciseSettingsSection));
        }
    }
    for (tListBoxItem* lItem : fMasterList->Items())
        if (lItem->Tag() == lRemembered && lItem->Selectable())
            fMasterList->SetSelected(lItem);
    if (!fMasterList->Selected()) {
        fMasterList->SetSelected(fMasterList->Item(0));
        fMasterList->SetTag(Ord(lsiDescriptionPage));
    } else {
        fMasterList->SetTag(lRemembered);
    }
    if (OnPagesChanged)
        OnPagesChanged();
}

QString tLessonPropertiesFrame::PageSummary(int aID) const
{
    if (!fEditedLesson)
        return {};
    switch (ID(aID)) {
    case lsiDescriptionPage: return tHtml::ToText(fDescriptionMemo->toPlainText()).simplified();
    case lsiQuestionsPage:
        return OSFormat("%s %d (+%d)", ProgStr(str::QuestionCountLabel), fEditedLesson->QuestionsInLesson(),
                        fEditedLesson->SupplementalQuestions());
    case lsiScoresPage: return OSFormat("%s %d %%", ProgStr(str::DowngradeScoreLabel), fEditedLesson->DowngradeScore());
    default: return {};
    }
}

void tLessonPropertiesFrame::UpdateMasterListSettings()
{
    for (tListBoxItem* lItem : fMasterList->Items()) {
        if (lItem->Tag() < 0)
            continue;
        if (lItem->Tag() < Ord(lsiDescriptionPage) || lItem->Tag() > Ord(lsiWave)) {
            WarnInternal("tLessonPropertiesFrame.UpdateMasterListSettings: Unsupported ID:%d", lItem->Tag());
            continue;
        }
        lItem->SetDetail(tProgStr::EscapeAmp(PageSummary(lItem->Tag())));
    }
}

void tLessonPropertiesFrame::SelectPage(int aID)
{
    for (tListBoxItem* lItem : fMasterList->Items())
        if (lItem->Tag() == aID) {
            fMasterList->SetSelected(lItem);
            fMasterList->ScrollToItem(lItem);
        }
}

int tLessonPropertiesFrame::PageShown() const
{
    return fMasterList->Tag();
}

int tLessonPropertiesFrame::FittingHeight(int aHeight, int aMaxHeight)
{
    if (QLayout* lLayout = fLayoutMain->layout())
        lLayout->activate();
    // What the frame holds above and below the rows: the title, the line, the margins and the list's frame
    const int lChrome = fLayoutMain->height() - fMasterList->height() + 2 * fMasterList->frameWidth();
    std::vector<int> lRowEnds;
    for (const tListBoxItem* lItem : fMasterList->Items())
        if (!lItem->isHidden())
            lRowEnds.push_back(lChrome + lItem->y() + lItem->height());
    if (lRowEnds.empty() || aHeight >= std::ranges::max(lRowEnds))
        return aHeight;
    int lFitting = aHeight;
    int lDistance = std::numeric_limits<int>::max();
    for (const int lEnd : lRowEnds)
        if (lEnd <= aMaxHeight && std::abs(lEnd - aHeight) < lDistance) {
            lDistance = std::abs(lEnd - aHeight);
            lFitting = lEnd;
        }
    return lFitting;
}

tListBoxItemSubControls* tLessonPropertiesFrame::DetailItem(int aID) const
{
    for (tListBoxItem* lItem : fDetailList->Items())
        if (lItem->Tag() == aID)
            if (auto* lRow = dynamic_cast<tListBoxItemSubControls*>(lItem))
                return lRow;
    return nullptr;
}

void tLessonPropertiesFrame::BuildDetailList(int aPage)
{
    fDetailList->Clear();
    fLists->SteppersInterchange.clear();
    fInstrumentStatus = nullptr;
    fDescriptionPage->setVisible(aPage == Ord(lsiDescriptionPage));
    fDetailList->setVisible(aPage != Ord(lsiDescriptionPage));
    if (!fEditedLesson)
        return;
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const auto lHeader = [this](const QString& aText) {
        tListBoxItemSubControls* lItem = fLists->AddDetailHeaderItem(aText);
        lItem->SetHeight(cHeaderHeight);
        if (lItem->TextLabel()) {
            SetFontSize(lItem->TextLabel(), 16);
            lItem->TextLabel()->setAlignment(Qt::AlignCenter);
        }
    };
    switch (ID(aPage)) {
    case lsiQuestionsPage:
        AddStepperItem(Ord(lsiQuestionsInLesson));
        fLists->AddDetailFooterItem();
        if (IsFeatureUsed(Ord(lsiAdaptiveQuestions)))
            AddCheckBoxItem(Ord(lsiAdaptiveQuestions));
        AddStepperItem(Ord(lsiSupplementalQuestions));
        if (fEditedLesson->ExSetup()) {
            lHeader(ProgStr(str::LessonSetupSettingsHeader));
            for (const tLessonSettingID lID :
                 {lsiAutoNewQuestion, lsiAutoReplayQuestion, lsiMaxPlayQuestion, lsiAnswerTimeLimit, lsiAutoAnswer})
                AddDetailCtrlSettingItem(Ord(lID));
        }
        break;
    case lsiScoresPage: {
        AddStepperItem(Ord(lsiDowngradeScore), "%d %%");
        AddPriorLessonItem();
        fLists->AddDetailFooterItem();
        AddStepperItem(Ord(lsiUpgradeScore), "%d %%");
        tListBoxItemSubControls* lLow = DetailItem(Ord(lsiDowngradeScore));
        tListBoxItemSubControls* lHigh = DetailItem(Ord(lsiUpgradeScore));
        fLists->SteppersInterchange.push_back(
            {.StepperHigh = lHigh->Stepper(), .StepperLow = lLow->Stepper(), .MinDistance = 0});
        break;
    }
    case lsiOptionsPage:
        for (const tLessonSettingID lID :
             {lsiMetronome, lsiTempo, lsiPlayCountIn, lsiPlayQuestionWithMetro, lsiToneNaming, lsiShowFirstTone,
              lsiPlayFirstTone, lsiShowClaps, lsiShowPitchCurve, lsiEvaluateLength, lsiPlayToneOnClick})
            AddDetailCtrlSettingItem(Ord(lID));
        AddDetailCtrlSettingItem(Ord(lsiVoiceSoloing), true, true);
        break;
    case lsiInstrumentsPage: {
        tListBoxItemSubControls* lFooter = fLists->AddDetailFooterItem();
        lFooter->SetHeight(80);
        fInstrumentStatus = lFooter->AddDetailLabel(QString());
        fInstrumentStatus->setWordWrap(true);
        fInstrumentStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetFontSize(fInstrumentStatus, 13);
        CheckUpdateInstrumentCtrlStatus();
        lHeader(ProgStr(str::UpperInstrumentsHeader));
        for (const tLessonSettingID lID : {lsiStaff, lsiInstToneNames, lsiInstToneLadder, lsiPiano, lsiGuitar,
                                           lsiSolfege, lsiMultipleChoice, lsiWave})
            AddDetailCtrlSettingItem(Ord(lID), true);
        lHeader(ProgStr(str::OtherInputsHeader));
        AddDetailCtrlSettingItem(Ord(lsiMidiIn), true);
        break;
    }
    default: break;
    }
}

void tLessonPropertiesFrame::AddStepperItem(int aID, const QString& aFormat)
{
    auto* lItem = new tListBoxItemSubControls(fDetailList, true, true, aID);
    lItem->SetTag(aID);
    lItem->SetHeight(cItemHeight);
    lItem->SetSelectable(false);
    tCtrlStepperBase* lStepper = lItem->AddStepper(LessonPropertyStr(aID));
    if (auto* lCustom = dynamic_cast<tCtrlStepperCustom*>(lStepper))
        lCustom->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_CourseEditLesson_Stepper);
    lStepper->setFixedSize(aFormat.isEmpty() ? 90 : 100, cStepperSize.height());
    lStepper->SetValueMin(tCourseLesson::GetSettingIntegerMin(ID(aID)));
    lStepper->SetValueMax(tCourseLesson::GetSettingIntegerMax(ID(aID)));
    lStepper->SetValue(fEditedLesson->GetSettingInteger(ID(aID)));
    if (!aFormat.isEmpty())
        lStepper->SetFormatString(aFormat);
    lStepper->SetTag(aID);
    connect(lStepper, &tCtrlStepperBase::OnValueChanged, this, [this, lStepper, aID] {
        if (fIsUpdating || !fEditedLesson)
            return;
        Guarded("tLessonPropertiesFrame.CtrlStepper_Change", [&] {
            fEditedLesson->SetSettingInteger(ID(aID), lStepper->Value());
            UpdateMasterListSettings();
            for (const tStepperInterchange& lPair : fLists->SteppersInterchange)
                lPair.StepperChanged(lStepper);
        });
    });
    AddHelpTopic(lStepper, aID, lItem);
}

void tLessonPropertiesFrame::AddCheckBoxItem(int aID)
{
    auto* lItem = new tListBoxItemSubControls(fDetailList, true, true, aID);
    lItem->SetTag(aID);
    lItem->SetHeight(cItemHeight);
    lItem->SetSelectable(false);
    QCheckBox* lBox = lItem->AddCheckBox(true);
    lBox->setText(LessonPropertyStr(aID));
    lBox->setChecked(fEditedLesson->GetSettingChecked(ID(aID)));
    ConnectGuarded(lBox, &QCheckBox::toggled, this, "tLessonPropertiesFrame.Checkbox_Change",
                   [this, aID](bool aChecked) {
                       if (!fIsUpdating && fEditedLesson)
                           fEditedLesson->SetSettingChecked(ID(aID), aChecked);
                   });
    AddHelpTopic(lItem, aID, lItem);
}

void tLessonPropertiesFrame::AddPriorLessonItem()
{
    const int lID = Ord(lsiPriorLesson);
    auto* lItem = new tListBoxItemSubControls(fDetailList, true, true, lID);
    lItem->SetTag(lID);
    lItem->SetHeight(cItemHeight + 4);
    lItem->SetSelectable(false);
    QComboBox* lCombo = lItem->AddComboBox(LessonPropertyStr(lID));
    lCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lCombo->setFixedWidth(cStepperLabelWidth);
    lCombo->addItem(ProgStr(str::PreviousLessonChoice));
    if (fModule)
        lCombo->addItems(fModule->GetLessonTitles());
    const int lMin = tCourseLesson::GetSettingIntegerMin(lsiPriorLesson);
    lCombo->setCurrentIndex(
        std::clamp(fEditedLesson->GetSettingInteger(lsiPriorLesson) - lMin, 0, std::max(0, lCombo->count() - 1)));
    lCombo->setEnabled(lCombo->count() > 1);
    connect(lCombo, &QComboBox::currentIndexChanged, this, [this, lMin](int aIndex) {
        // Filling the box selects nothing: that must not become a lesson to go back to
        if (fIsUpdating || !fEditedLesson || aIndex < 0)
            return;
        Guarded("tLessonPropertiesFrame.Combobox_Change", [&] {
            fEditedLesson->SetSettingInteger(lsiPriorLesson, aIndex + lMin);
            UpdateMasterListSettings();
        });
    });
    AddHelpTopic(lCombo, lID, lItem);
}

void tLessonPropertiesFrame::AddDetailCtrlSettingItem(int aID, bool aAltTexts, bool aForceAlt)
{
    if (!IsFeatureUsed(aID))
        return;
    auto* lItem = new tListBoxItemSetting(fDetailList, aID);
    lItem->SetTag(aID);
    lItem->SetHeight(cItemHeight);
    lItem->SetSelectable(false);
    const bool lAltLabel = aID == Ord(lsiAutoNewQuestion) && IsFeatureUsed(Ord(lsiAutoNewQuestionThreshold))
                           && !IsFeatureUsed(Ord(lsiAutoNewQuestionDelay));
    QLabel* lLabel = lItem->AddSubLabel(LessonPropertyStr(aID, lAltLabel), true);
    lLabel->setGeometry(15, 0, 400, cItemHeight);
    lLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    tRowControls& lControls = RowControls(lItem);
    auto* lGroup = new QButtonGroup(lItem);
    lControls.Forced =
        lItem->Adopt(new QRadioButton(ProgStr(aForceAlt ? str::LessonFixesIt : str::LessonSetsIt), lItem));
    lControls.Free =
        lItem->Adopt(new QRadioButton(ProgStr(aAltTexts ? str::StudentMayChange : str::StudentChooses), lItem));
    lGroup->addButton(lControls.Free, 0);
    lGroup->addButton(lControls.Forced, 1);
    const QFontMetrics lMetrics(lControls.Forced->font());
    const int lForcedWidth = lMetrics.horizontalAdvance(lControls.Forced->text()) + 35;
    const int lFreeWidth = lMetrics.horizontalAdvance(lControls.Free->text()) + 30;
    lItem->AnchorRight(lControls.Forced, 4, 0);
    lControls.Forced->setFixedSize(lForcedWidth, cItemHeight);
    lItem->AnchorRight(lControls.Free, 4 + lForcedWidth, 0);
    lControls.Free->setFixedSize(lFreeWidth, cItemHeight);
    // A long label ends before the radio buttons, in a smaller type where it must
    lItem->AnchorSpan(lLabel, 15, false, RadioReach(lControls) + cLabelGap, 0);
    new tFitOnResize(lLabel);
    (fEditedLesson->GetSettingInteger(ID(aID)) == 1 ? lControls.Forced : lControls.Free)->setChecked(true);
    ConnectGuarded(lGroup, &QButtonGroup::idToggled, this, "tLessonPropertiesFrame.OnDetailCtrlRadioClicked",
                   [this, lItem](int aState, bool aChecked) {
                       if (aChecked && !fIsUpdating && fEditedLesson)
                           OnRadioClicked(lItem, aState);
                   });
    AddHelpTopic(lItem, aID, lItem);
    AddDetailCtrlSettingSubItems(lItem);
    ExpandDetailCtrlSettingItem(lItem, false);
}

void tLessonPropertiesFrame::AddDetailCtrlSettingSubItems(tListBoxItemSubControls* aItem)
{
    const int lID = aItem->Tag();
    tRowControls& lControls = RowControls(aItem);
    int lY = cItemHeight;
    const auto lOnOff = [&] {
        auto* lButtons = aItem->AddSubSegmentButtons(2);
        lButtons->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_CourseEditLesson_Stepper);
        lButtons->GetButton(0)->SetText(ProgStr(str::SettingOff));
        lButtons->GetButton(1)->SetText(ProgStr(str::SettingOn));
        lButtons->setFixedSize(cOnOffSize);
        lButtons->SetItemIndex(fEditedLesson->GetSettingChecked(ID(lID)) ? 1 : 0);
        aItem->AnchorRight(lButtons, cRightMargin, lY);
        lY += cOnOffSize.height();
        ConnectGuarded(lButtons, &tCtrlSkinBtnSegmentedList::OnChanged, this,
                       "tLessonPropertiesFrame.OnDetailCtrlSegmentButtonsClicked", [this, aItem] {
                           if (!fIsUpdating && fEditedLesson)
                               OnSegmentButtonsClicked(aItem);
                       });
        lControls.OnOff = lButtons;
    };
    const auto lStepper = [&](int aValueID) {
        if (!IsFeatureUsed(aValueID))
            return;
        lY += 6;
        auto* lStep = aItem->Adopt(new tCtrlStepperCustom(aItem));
        lStep->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_CourseEditLesson_Stepper);
        lStep->setFixedSize(cStepperSize);
        lStep->SetValueMin(tCourseLesson::GetSettingIntegerMin(ID(aValueID)));
        lStep->SetValueMax(tCourseLesson::GetSettingIntegerMax(ID(aValueID)));
        lStep->SetValue(fEditedLesson->GetSettingInteger(ID(aValueID)));
        lStep->SetTag(aValueID);
        aItem->AnchorRight(lStep, cRightMargin, lY);
        auto* lCaption = aItem->Adopt(new QLabel(LessonPropertyStr(aValueID), aItem));
        lCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lCaption->setFixedSize(cStepperLabelWidth, cStepperSize.height());
        aItem->AnchorRight(lCaption, cRightMargin + cStepperSize.width() + 6, lY);
        lY += cStepperSize.height();
        ConnectGuarded(lStep, &tCtrlStepperBase::OnValueChanged, this, "tLessonPropertiesFrame.CtrlStepper_Change",
                       [this, lStep, aValueID] {
                           if (!fIsUpdating && fEditedLesson)
                               fEditedLesson->SetSettingInteger(ID(aValueID), lStep->Value());
                           UpdateMasterListSettings();
                       });
        lControls.Subs.emplace_back(aValueID, lStep, lCaption);
    };
    // The choice that holds an item's own value is always there; a further one only when the setup offers it
    const auto lChoice = [&](int aValueID, int aGap, bool aOnlyWhenOffered = false) {
        if (aOnlyWhenOffered && !IsFeatureUsed(aValueID))
            return;
        const std::optional<tControlledSetting> lSetting = tCourseLesson::ControlledSettingOf(ID(aValueID));
        if (!lSetting)
            return;
        lY += aGap;
        auto* lCombo = aItem->AddSubCustomCombo();
        for (const tControlledSettingChoice& lEntry : tExPermissions::EnumerationElements(*lSetting))
            lCombo->AddItem(lEntry.Text, lEntry.ID);
        lCombo->SelectItemByID(fEditedLesson->GetSettingInteger(ID(aValueID)));
        lCombo->setFixedSize(cChoiceWidth, 22);
        aItem->AnchorRight(lCombo, cRightMargin, lY);
        lY += 22;
        connect(lCombo, &tCtrlComboBox::OnSelectionChanged, this, [this, lCombo, aItem, aValueID] {
            if (fIsUpdating || !fEditedLesson || lCombo->ItemIndex() < 0)
                return;
            Guarded("tLessonPropertiesFrame.ComboControl_Change", [&] {
                fEditedLesson->SetSettingInteger(ID(aValueID), lCombo->GetSelectedID());
                UpdateMasterListSettings();
                ExpandDetailCtrlSettingItem(aItem, true);
            });
        });
        lControls.Subs.emplace_back(aValueID, lCombo, nullptr);
    };
    switch (ID(lID)) {
    case lsiAutoNewQuestion:
        lChoice(Ord(lsiAutoNewQuestionValue), 2);
        lStepper(Ord(lsiAutoNewQuestionDelay));
        lStepper(Ord(lsiAutoNewQuestionThreshold));
        if (!IsFeatureUsed(Ord(lsiAutoNewQuestionThreshold)))
            if (auto* lCombo = dynamic_cast<tCtrlComboBox*>(SubControl(aItem, Ord(lsiAutoNewQuestionValue)));
                lCombo && lCombo->ItemCount() > 1)
                lCombo->SetItemText(1, ProgStr(str::AutoNewIfRight));
        break;
    case lsiAutoReplayQuestion:
        lOnOff();
        lStepper(Ord(lsiAutoReplayQuestionDelay));
        break;
    case lsiMaxPlayQuestion:
    case lsiAnswerTimeLimit:
    case lsiAutoAnswer:
    case lsiToneNaming:
    case lsiMetronome: lChoice(lID + 1, 2); break;
    case lsiTempo: {
        lControls.Note = aItem->AddSubLabel(ProgStr(str::LessonTempoNote), false);
        lControls.Note->setWordWrap(true);
        lControls.Note->setGeometry(0, lY, 10, cNoteHeight);
        aItem->AnchorSpan(lControls.Note, RadioReach(lControls), true, cRightMargin, lY);
        break;
    }
    case lsiPlayCountIn:
        lOnOff();
        lStepper(Ord(lsiCountInBars));
        lChoice(Ord(lsiCountInPos), 4, true);
        break;
    case lsiVoiceSoloing: break;
    default: lOnOff(); break;
    }
}

void tLessonPropertiesFrame::ExpandDetailCtrlSettingItem(tListBoxItemSubControls* aItem, bool aAnimate)
{
    const int lID = aItem->Tag();
    if (lID < Ord(lsiDescriptionPage) || lID > Ord(lsiWave)) {
        WarnInternal("tLessonPropertiesFrame.ExpandDetailCtrlSettingItem: Tag:%d Low:%d, High:%d", lID,
                     Ord(lsiDescriptionPage), Ord(lsiWave));
        return;
    }
    tRowControls& lControls = RowControls(aItem);
    const bool lForced = fEditedLesson->GetSettingInteger(ID(lID)) == 1;
    if (lID == Ord(lsiAutoNewQuestion)) {
        auto* lCombo = dynamic_cast<tCtrlComboBox*>(SubControl(aItem, Ord(lsiAutoNewQuestionValue)));
        const bool lChoiceShown = lForced && lCombo;
        const int lEntry = lCombo ? lCombo->ItemIndex() : -1;
        SetSubVisible(aItem, Ord(lsiAutoNewQuestionValue), lChoiceShown);
        SetSubVisible(aItem, Ord(lsiAutoNewQuestionDelay), lChoiceShown && lEntry > 0);
        SetSubVisible(aItem, Ord(lsiAutoNewQuestionThreshold), lChoiceShown && lEntry == 1);
    } else if (lControls.OnOff) {
        lControls.OnOff->setVisible(lForced);
        const bool lOn = lForced && lControls.OnOff->ItemIndex() == 1;
        for (const auto& [lValueID, lControl, lLabel] : lControls.Subs)
            SetSubVisible(aItem, lValueID, lOn);
    } else {
        for (const auto& [lValueID, lControl, lLabel] : lControls.Subs)
            SetSubVisible(aItem, lValueID, lForced);
        if (lControls.Note)
            lControls.Note->setVisible(lForced);
    }
    int lBottom = 0;
    for (QWidget* lChild : aItem->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (lChild->isVisibleTo(aItem) && lChild != lControls.Free && lChild != lControls.Forced
            && lChild->y() >= cItemHeight)
            lBottom = std::max(lBottom, lChild->y() + lChild->height());
    const int lHeight = lBottom > 0 ? lBottom + 6 : cItemHeight;
    if (lHeight == aItem->height())
        return;
    if (!aAnimate) {
        lControls.HeightTimer.Stop();
        aItem->SetHeight(lHeight);
        return;
    }
    lControls.HeightFrom = aItem->height();
    lControls.HeightTo = lHeight;
    lControls.HeightStart = static_cast<std::int64_t>(OSGetTickCount());
    lControls.HeightTimer.SetOnTimer([aItem, &lControls] {
        const double lShare =
            std::min(1.0, static_cast<double>(static_cast<std::int64_t>(OSGetTickCount()) - lControls.HeightStart)
                              / cHeightAnimationMs);
        aItem->SetHeight(lControls.HeightFrom + Round<int>((lControls.HeightTo - lControls.HeightFrom) * lShare));
        if (lShare >= 1)
            lControls.HeightTimer.Stop();
    });
    lControls.HeightTimer.Start(cAnimationFrameMs);
}

void tLessonPropertiesFrame::OnRadioClicked(tListBoxItemSubControls* aItem, int aState)
{
    const int lID = aItem->Tag();
    fEditedLesson->SetSettingInteger(ID(lID), aState);
    CheckUpdateInstrumentCtrlStatus();
    ExpandDetailCtrlSettingItem(aItem, true);
    if (tCtrlSkinBtnSegmentedList* lOnOff = RowControls(aItem).OnOff; lOnOff && lOnOff->isVisibleTo(aItem)) {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        lOnOff->SetItemIndex(fEditedLesson->GetSettingChecked(ID(lID)) ? 1 : 0);
    }
}

void tLessonPropertiesFrame::OnSegmentButtonsClicked(tListBoxItemSubControls* aItem)
{
    const int lID = aItem->Tag();
    fEditedLesson->SetSettingChecked(ID(lID), RowControls(aItem).OnOff->ItemIndex() == 1);
    if (lID == Ord(lsiAutoReplayQuestion) || lID == Ord(lsiPlayCountIn))
        ExpandDetailCtrlSettingItem(aItem, true);
    // The list may be rebuilt: not while the click is handled
    fDeferred.Post([this, lID] {
        Guarded("tLessonPropertiesFrame.CorrectForcedInstruments", [&] {
            CorrectForcedInstruments(lID);
            CheckUpdateInstrumentCtrlStatus();
        });
    });
}

void tLessonPropertiesFrame::CorrectForcedInstruments(int aID)
{
    Assert(fEditedLesson != nullptr, "tLessonPropertiesFrame.CorrectForcedInstruments: fEditedLesson not assigned");
    Assert(fEditedLesson->ExSetup() != nullptr,
           "tLessonPropertiesFrame.CorrectForcedInstruments: fEditedLesson.ExSetup not assigned");
    const std::optional<tControlledSetting> lSetting = tCourseLesson::ControlledSettingOf(ID(aID));
    if (lSetting && fEditedLesson->ExSetup()->Permissions().CorrectForcedInstruments(*lSetting))
        fLists->ReBuildDetailList();
}

void tLessonPropertiesFrame::CheckUpdateInstrumentCtrlStatus()
{
    if (!fInstrumentStatus || !fEditedLesson || !fEditedLesson->ExSetup())
        return;
    const tUpperLowerTexts lTexts =
        fEditedLesson->ExSetup()->Permissions().GetUpperLowerInstrumentList(fEditedLesson->GetExerciseID());
    // An exercise without an instrument in a place says so, rather than leaving its caption without a value
    const auto lNamed = [](const QString& aList) {
        return aList.isEmpty() ? ProgStr(str::NoInstrumentInPlace) : aList;
    };
    fInstrumentStatus->setText(ProgStr(str::ForcedInstrumentsNote) + "\r\n" + ProgStr(str::UpperInstrument)
                               + tProgStr::GetColon(1) + lNamed(lTexts.Upper) + "\r\n" + ProgStr(str::LowerInstrument)
                               + tProgStr::GetColon(1) + lNamed(lTexts.Lower));
}

void tLessonPropertiesFrame::AddHelpTopic(QWidget* aControl, int aID, tListBoxItemSubControls* aItem)
{
    switch (ID(aID)) {
    case lsiQuestionsInLesson: tHelpTopics::Add(aControl, str::HelpQuestionsInLesson, 0.0, 0.0, 0); return;
    case lsiSupplementalQuestions: tHelpTopics::Add(aControl, str::HelpSupplementalQuestions, 0.0, 0.0, 0); return;
    case lsiDowngradeScore: tHelpTopics::Add(aControl, str::HelpDowngradeScore, 0.0, 0.0, 0); return;
    case lsiUpgradeScore: tHelpTopics::Add(aControl, str::HelpUpgradeScore, 0.0, 0.0, 0); return;
    case lsiAdaptiveQuestions:
        tHelpTopics::Add(aItem, str::HelpAdaptiveQuestions, 25, 15, tReferencePoint::rpsTopLeft);
        return;
    case lsiPriorLesson: tHelpTopics::Add(aControl, str::HelpPriorLesson, 0.0, 0.0, 0); return;
    default: break;
    }
    const std::optional<tControlledSetting> lSetting = tCourseLesson::ControlledSettingOf(ID(aID));
    if (!lSetting)
        return;
    if (const int lHint = tExPermissions::ControlToHelpHint(*lSetting, true); lHint > 0) {
        tHelpTopics::Add(aItem, lHint, fIndentHelpTopic ? -0.3 : -0.4, 0.0, 0);
        fIndentHelpTopic = !fIndentHelpTopic;
    }
}

void tLessonPropertiesFrame::ExerciseIDChanged(bool aFromExcNone)
{
    if (aFromExcNone) {
        UpdateMasterList();
        UpdateMasterListSettings();
    }
    fLists->ReBuildDetailList();
}

void tLessonPropertiesFrame::DoValueChanged(int aID)
{
    UpdateMasterListSettings();
    if (aID == fMasterList->Tag())
        fLists->ReBuildDetailList();
}

bool tLessonPropertiesFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == parentWidget() && aEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(aWatched, aEvent);
}

void tLessonPropertiesFrame::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    const int lWidth = std::min(width(), cLayoutSize.width());
    fLayoutMain->setGeometry((width() - lWidth) / 2, 0, lWidth, height());
}
