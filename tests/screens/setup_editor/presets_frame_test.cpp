#include "screens/setup_editor/presets_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/inputs/stepper.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/paths.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/setup_editor/setup_editor_frame.h"
#include "screens/strings.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/library/scoped_tone_library.h"
#include "support/screens/setup_fakes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

tFakeExSetupKernel Chords()
{
    tFakeExSetupKernel lKernel;
    lKernel.Running = tExSetupBase::CreateType(excChordId);
    return lKernel;
}

/// The factory presets of chord identification: the default and one of 40 questions.
QByteArray FactoryDocument()
{
    const auto lSetup = tExSetupBase::CreateType(excChordId);
    lSetup->SetQuestionCount(40);
    return "<presets version='lv71'><preset exid='1' title='Long' factory='fi999'><base64>"
           + lSetup->GetAsBase64(tLessonVersion::lv71).toLatin1() + "</base64></preset></presets>";
}

QByteArray UserDocument(tCustomExSetupPresets& aPresets)
{
    const tXmlDoc lDocument = tXmlDoc::CreateXMLDoc("presets");
    lDocument.DocumentElement().SetAttribute("version", "lv71");
    aPresets.WriteToXMLnode(lDocument.DocumentElement(), tLessonVersion::lv71);
    return lDocument.ToBytes();
}

class PresetsPanel : public testing::Test {
protected:
    PresetsPanel() : Window({1024, 600})
    {
        Presets.LoadFromXMLStream(FactoryDocument(), true);
        Presets.LoadFactoryTitlesLanguage();
        Frame.OnSavePresets = [this] { ++Saves; };
        ShowAndActivate(&Window);
        Frame.ShowIt(&Window, tExSetupShowMode::exmCustomNew, nullptr, &Presets);
        MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
        // The slide moves in frames, the last of which falls a little after its nominal length.
        TestClock().Advance(2 * tExSetupPresetsFrame::cSlideMs);
        SettleWidgets();
        Panel = Frame.findChild<tExSetupPresetsFrame*>();
    }

    QStringList Rows() const
    {
        QStringList lRows;
        for (const tListBoxItem* lItem : Panel->PresetList()->Items()) {
            const auto* lRow = dynamic_cast<const tListBoxItemPreset*>(lItem);
            lRows << (lRow == nullptr ? "[" + lItem->Text() + "]" : lRow->Preset()->Title())
                         + (lItem->IsSelected() ? "*" : "");
        }
        return lRows;
    }
    void Choose(const QString& aTitle)
    {
        for (tListBoxItem* lItem : Panel->PresetList()->Items()) {
            if (auto* lRow = dynamic_cast<tListBoxItemPreset*>(lItem);
                lRow != nullptr && lRow->Preset()->Title() == aTitle) {
                MouseClick(lRow, QPoint(40, lRow->height() / 2));
                SettleWidgets();
                return;
            }
        }
        FAIL() << aTitle.toStdString();
    }
    /// Switches harmonic playing through the editor's own check box, left of the panel.
    void EditSetup()
    {
        Frame.ActiveController()->SelectMasterItemByID(tExSetupSettingID::ecsGRPExecution, true);
        SettleWidgets();
        auto* lRow = Frame.ActiveController()->GetDetailItemByID(tExSetupSettingID::ecsExecSimultan, -1);
        MouseClick(lRow->CheckBox(), QPoint(8, lRow->CheckBox()->height() / 2));
        SettleWidgets();
    }
    tExSetupBase& Shown() { return *Frame.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(); }
    static bool Harmonic(tExSetupBase& aSetup) { return aSetup.AsChord()->PlayMethod(tPlayMethodFileV6::pcHarmonic); }
    int ShownQuestionCount() { return Shown().QuestionCount(); }
    void TypeTitle(const QString& aTitle)
    {
        auto* lEdit = Panel->PresetList()->findChild<QLineEdit*>();
        ASSERT_NE(lEdit, nullptr);
        lEdit->selectAll();
        TypeText(aTitle);
        KeyClick(Qt::Key_Return);
        TestClock().RunPending();
        SettleWidgets();
    }

    tScopedToneLibrary ToneLibrary;
    tTestWindow Window;
    tFakeExSetupKernel Kernel{Chords()};
    tFakeExSetupEditorHost Host;
    tCustomExSetupPresets Presets;
    tExSetupMainFrame Frame{Kernel, Host};
    tExSetupPresetsFrame* Panel = nullptr;
    int Saves = 0;
};

}  // namespace

TEST_F(PresetsPanel, ListsFactoryAndOwnPresetsAndEnablesWhatApplies)
{
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->IsVisible());
    EXPECT_EQ(Rows().join(", "), "[Presets of the program], Default*, Long, [My presets]");
    EXPECT_FALSE(Panel->SaveButton()->isEnabled());
    EXPECT_FALSE(Panel->DeleteButton()->isEnabled());
    EXPECT_TRUE(Panel->SaveAsButton()->isEnabled());
    // Once the panel was opened, the label names the preset.
    EXPECT_TRUE(Frame.PresetLabel()->isVisible());
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Default");

    Choose("Long");
    EXPECT_EQ(Presets.GetSelected(excChordId)->Title(), "Long");
    EXPECT_EQ(ShownQuestionCount(), 40);
    SaveSnapshot(RenderWidget(&Window), "setup_presets_panel");

    // A resize of the host keeps the panel at its right edge.
    Window.resize(1280, 800);
    Frame.ParentPositionChanged(Window.size());
    SettleWidgets();
    QWidget* lHost = Panel->parentWidget();
    EXPECT_EQ(Panel->geometry().right() + 1, lHost->width());
    EXPECT_EQ(Panel->height(), lHost->height());

    // The presets button slides it out again.
    MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
    TestClock().Advance(tExSetupPresetsFrame::cSlideMs / 2);
    EXPECT_TRUE(Panel->IsVisible());
    TestClock().Advance(tExSetupPresetsFrame::cSlideMs);
    EXPECT_FALSE(Panel->IsVisible());
}

TEST_F(PresetsPanel, AModifiedPresetAsksBeforeItsChangesAreDropped)
{
    const bool lHarmonic = Harmonic(Shown());
    EditSetup();
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Default (modified)");

    TestDialogs().Answers = {tModalResult::mrCancel};
    Choose("Long");
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 1U);
    EXPECT_TRUE(TestDialogs().Shown[0].Text.contains("Default"));
    EXPECT_TRUE(Presets.GetSelected(excChordId)->IsModified());
    EXPECT_EQ(Rows()[1], "Default*");
    EXPECT_EQ(Harmonic(Shown()), !lHarmonic);

    // Clicking the modified preset itself and confirming puts back its saved setup.
    TestDialogs().Answers = {tModalResult::mrOk};
    Choose("Default");
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 2U);
    EXPECT_FALSE(Presets.GetDefault(excChordId)->IsModified());
    EXPECT_EQ(Harmonic(Shown()), lHarmonic);
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Default");

    EditSetup();
    TestDialogs().Answers = {tModalResult::mrOk};
    Choose("Long");
    TestClock().RunPending();
    EXPECT_EQ(Presets.GetSelected(excChordId)->Title(), "Long");
    EXPECT_EQ(ShownQuestionCount(), 40);
    EXPECT_FALSE(Presets.GetDefault(excChordId)->IsModified());
}

TEST_F(PresetsPanel, AChoiceConfirmedAfterTheRunningExerciseChangedStaysWithTheExerciseShown)
{
    EditSetup();
    TestDialogs().Answers = {tModalResult::mrOk};
    Choose("Long");
    // Before the question is asked, a melody exercise has become the running one.
    Kernel.Running = tExSetupBase::CreateType(excMelodyDict);
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 1U);
    EXPECT_EQ(Presets.GetSelected(excChordId)->Title(), "Long");
    ASSERT_NE(Shown().AsChord(), nullptr);
    EXPECT_EQ(Shown().ExerciseID(), excChordId);
    EXPECT_EQ(ShownQuestionCount(), 40);
}

TEST_F(PresetsPanel, AnOwnPresetLeftWithAnEmptyScoreListGeneratesItsMusicFromThen)
{
    const tPresetPtr lOwn = Presets.NewPreset(excMelodyDict);
    lOwn->ExSetup()->AsScoreLib()->SetMelodySource(tMelodySource::msScoreLibrary);
    Presets.SetSelected(excMelodyDict, lOwn);
    Kernel.Running = tExSetupBase::CreateType(excMelodyDict);
    Frame.ShowIt(&Window, tExSetupShowMode::exmCustomNew, nullptr, &Presets);
    MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
    TestClock().Advance(tExSetupPresetsFrame::cSlideMs);
    SettleWidgets();

    Choose("Default");
    EXPECT_EQ(Presets.GetSelected(excMelodyDict), Presets.GetDefault(excMelodyDict));
    EXPECT_EQ(lOwn->ExSetup()->AsScoreLib()->MelodySource(), tMelodySource::msGeneratedPitch);
    EXPECT_EQ(lOwn->ExSetup()->ValidateData(), tExSetupValidationResult::evrOk);
    EXPECT_TRUE(Frame.PresetsModified());
}

TEST_F(PresetsPanel, SaveAsOnAFactoryPresetLeavesTheEditorOnThePlainFactorySetup)
{
    const bool lHarmonic = Harmonic(Shown());
    EditSetup();
    MouseClick(Panel->SaveAsButton());
    SettleWidgets();
    TypeTitle("Mine");
    EXPECT_EQ(Rows().join(", "), "[Presets of the program], Default, Long, [My presets], Mine");
    EXPECT_EQ(Presets.GetSelected(excChordId), Presets.GetDefault(excChordId));
    // The edits went into the new preset; the editor shows what Begin runs.
    EXPECT_EQ(Harmonic(Shown()), lHarmonic);
    EXPECT_EQ(Harmonic(*Presets.GetPresetByName(excChordId, "Mine")->ExSetup()), !lHarmonic);
    EXPECT_GT(Saves, 0);
}

TEST_F(PresetsPanel, OwnPresetsSurviveAReloadAsTheyWereLeft)
{
    MouseClick(Panel->SaveAsButton());
    SettleWidgets();
    TypeTitle("First");
    Choose("First");
    const bool lHarmonic = Harmonic(Shown());
    EditSetup();
    MouseClick(Panel->SaveButton());
    EXPECT_FALSE(Presets.GetSelected(excChordId)->IsModified());

    MouseClick(Panel->SaveAsButton());  // right below the user's preset, and chosen
    SettleWidgets();
    TypeTitle("Second");
    EXPECT_EQ(Rows().join(", "), "[Presets of the program], Default, Long, [My presets], First, Second*");
    MouseClick(Panel->DeleteButton());
    SettleWidgets();
    EXPECT_EQ(Rows().join(", "), "[Presets of the program], Default*, Long, [My presets], First");

    // Rename with the pen of the chosen row.
    Choose("First");
    auto* lRow = Panel->RowOf(Presets.GetSelected(excChordId));
    lRow->SetEditMode(true);
    TypeTitle("Renamed");
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Renamed");

    tCustomExSetupPresets lReloaded;
    lReloaded.LoadFromXMLStream(FactoryDocument(), true);
    lReloaded.LoadFromXMLStream(UserDocument(Presets), false);
    QStringList lTitles;
    for (const tPresetPtr& lPreset : lReloaded.PresetsOf(excChordId)) {
        if (!lPreset->IsFactory())
            lTitles << lPreset->Title();
    }
    EXPECT_EQ(lTitles, QStringList{"Renamed"});
    EXPECT_EQ(Harmonic(*lReloaded.GetPresetByName(excChordId, "Renamed")->ExSetup()), !lHarmonic);
    EXPECT_EQ(lReloaded.GetSelected(excChordId)->Title(), "Renamed");
}

TEST_F(PresetsPanel, ItsButtonHintsFollowTheLanguage)
{
    AllowReport("unsupported value");  // a language file of two lines leaves other texts blank
    WriteTestFile(TestPath("Deutsch.lan"), "2408=Speichern\n2418=Löschen");
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), "Deutsch"));
    EXPECT_EQ(Panel->SaveButton()->toolTip(), "Speichern");
    EXPECT_EQ(Panel->DeleteButton()->toolTip(), "Löschen");
    tProgStr::LoadLanguage(gPath.LanguageFolder(), tLanguages::cDefaultLanguage);
    EXPECT_EQ(Panel->SaveButton()->toolTip(), ProgStr(str::SavePresetHint));
}

TEST_F(PresetsPanel, LeavesTheMusicLibraryAndTheStepperOfTheQuestionsWithinReach)
{
    const auto lPanelLeft = [this] { return Panel->mapTo(&Window, QPoint(0, 0)).x(); };
    const auto lRightOf = [this](QWidget* aWidget) { return aWidget->mapTo(&Window, aWidget->rect().topRight()).x(); };
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        Window.resize(lSize);
        Frame.ParentPositionChanged(Window.size());
        SettleWidgets();
        ASSERT_TRUE(Panel->IsVisible());
        QWidget* lLibrary = Frame.SharedControls().ToneLibraryButton;
        ASSERT_TRUE(lLibrary->isVisible());
        EXPECT_LT(lRightOf(lLibrary), lPanelLeft()) << lSize.width();
        SaveSnapshot(RenderWidget(&Window), QString("presets_chords_%1").arg(lSize.width()));

        Frame.ActiveController()->SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, true);
        SettleWidgets();
        auto* lStepper = Frame.findChild<tCtrlStepperBase*>();
        ASSERT_NE(lStepper, nullptr);
        ASSERT_TRUE(lStepper->isVisible());
        const int lRightBesidePanel = lRightOf(lStepper);
        EXPECT_LT(lRightBesidePanel, lPanelLeft()) << lSize.width();
        SaveSnapshot(RenderWidget(&Window), QString("presets_questions_%1").arg(lSize.width()));
        const int lCount = ShownQuestionCount();
        MouseClick(lStepper, QPoint(lStepper->width() - 6, lStepper->height() / 2));
        SettleWidgets();
        EXPECT_NE(ShownQuestionCount(), lCount) << "the stepper takes the click";

        // Closed, the choices have the whole width again.
        MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
        TestClock().Advance(2 * tExSetupPresetsFrame::cSlideMs);
        SettleWidgets();
        EXPECT_FALSE(Panel->IsVisible());
        EXPECT_EQ(lRightOf(lStepper), lRightBesidePanel + tExSetupPresetsFrame::cPanelWidth);
        Frame.ActiveController()->SelectMasterItemByID(tExSetupSettingID::ecsMultipleChoice, true);
        MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
        TestClock().Advance(2 * tExSetupPresetsFrame::cSlideMs);
        SettleWidgets();
    }
}

TEST_F(PresetsPanel, TheChoicesFollowThePanelAsItSlides)
{
    // The stepper keeps the same distance from the panel's left edge, or from the host's right while the panel is
    // hidden, at rest and all through the slide, out and in: the choices move with the panel, never under it.
    Frame.ActiveController()->SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, true);
    SettleWidgets();
    auto* lStepper = Frame.findChild<tCtrlStepperBase*>();
    ASSERT_NE(lStepper, nullptr);
    QWidget* lHost = Panel->parentWidget();
    const auto lGap = [&] {
        const int lPanelLeft = Panel->isHidden() ? lHost->width() : Panel->x();
        return lPanelLeft - lStepper->mapTo(lHost, lStepper->rect().topRight()).x();
    };
    const int lOpen = lGap();
    ASSERT_GT(lOpen, 0);
    const auto lSlideHalfway = [&] {
        MouseClick(Frame.TopBar()->findChild<QWidget*>("SkinButton_Presets"));
        TestClock().Advance(tExSetupPresetsFrame::cSlideMs / 2);
        SettleWidgets();
        ASSERT_FALSE(Panel->isHidden());
        EXPECT_GT(Panel->CoveredWidth(), 0);
        EXPECT_LT(Panel->CoveredWidth(), tExSetupPresetsFrame::cPanelWidth);
        EXPECT_EQ(lGap(), lOpen) << "halfway";
        TestClock().Advance(2 * tExSetupPresetsFrame::cSlideMs);
        SettleWidgets();
    };
    lSlideHalfway();
    EXPECT_TRUE(Panel->isHidden());
    EXPECT_EQ(Panel->CoveredWidth(), 0);
    EXPECT_EQ(lGap(), lOpen) << "hidden";
    lSlideHalfway();
    EXPECT_EQ(Panel->CoveredWidth(), tExSetupPresetsFrame::cPanelWidth);
    EXPECT_EQ(lGap(), lOpen) << "shown again";
}

TEST_F(PresetsPanel, TheEditorShownAgainStartsWithThePanelClosed)
{
    // Begin hides the editor with the presets still out; showing it again, for the running exercise, closes them.
    Window.hide();
    Frame.ShowIt(&Window, tExSetupShowMode::exmCustomView, nullptr, &Presets);
    ShowAndActivate(&Window);
    SettleWidgets();
    EXPECT_FALSE(Panel->IsVisible());
    EXPECT_EQ(Panel->CoveredWidth(), 0);
    EXPECT_EQ(Frame.findChild<QWidget*>("Rectangle_DetailSettings")->layout()->contentsMargins().right(), 0);
}

TEST_F(PresetsPanel, ChoosingAndSavingPresetsLeaveTheSettingsWhereTheyWereScrolled)
{
    // Each of these rebuilds the settings on the left: they stay scrolled as they were, the chosen one in view.
    tListBox* lSettings = Frame.MasterList();
    QScrollBar* lBar = lSettings->verticalScrollBar();
    Frame.ActiveController()->SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, true);
    SettleWidgets();
    ASSERT_GT(lBar->maximum(), 0) << "the settings must scroll in this window";
    lBar->setValue(lBar->maximum());
    const auto lExpectKept = [&](const char* aStep) {
        SettleWidgets();
        EXPECT_EQ(lBar->value(), lBar->maximum()) << aStep;
        const tListBoxItem* lChosen = lSettings->Selected();
        ASSERT_NE(lChosen, nullptr) << aStep;
        EXPECT_EQ(lChosen->Tag(), Ord(tExSetupSettingID::ecsQuestionCount)) << aStep;
        EXPECT_LE(lChosen->y() + lChosen->height(), lBar->value() + lSettings->viewport()->height()) << aStep;
    };
    MouseClick(Panel->SaveAsButton());
    TypeTitle("Mine");
    lExpectKept("save as on a factory preset");
    Choose("Mine");
    lExpectKept("choose");
    MouseClick(Panel->SaveAsButton());
    TypeTitle("Also mine");
    lExpectKept("save as on an own preset");

    // Shown again, the editor starts at the top.
    Frame.ShowIt(&Window, tExSetupShowMode::exmCustomView, nullptr, &Presets);
    SettleWidgets();
    EXPECT_EQ(lBar->value(), 0);
}

TEST_F(PresetsPanel, TheChosenOwnPresetsPenStandsAtTheRowsRightEndClearOfItsTitle)
{
    MouseClick(Panel->SaveAsButton());
    SettleWidgets();
    TypeTitle("Twelve questions");
    Choose("Twelve questions");
    const QImage lShot = RenderWidget(&Window);
    SaveSnapshot(lShot, "setup_presets_pen");
    auto* lRow = Panel->RowOf(Presets.GetSelected(excChordId));
    ASSERT_NE(lRow, nullptr);
    const auto* lPen = lRow->findChild<tCtrlSkinBtnIcon*>();
    ASSERT_NE(lPen, nullptr);
    ASSERT_TRUE(lPen->isVisible());
    EXPECT_EQ(lPen->width(), 32);
    EXPECT_EQ(lPen->geometry().right(), lRow->width() - 1);
    // The title's white ink ends left of the pen: no title pixel lies under it.
    const QPoint lOrigin = lRow->mapTo(&Window, QPoint(0, 0));
    int lTitleRight = -1;
    for (int lX = 0; lX < lRow->width(); ++lX)
        for (int lY = 4; lY < lRow->height() - 4; ++lY)
            if (QColor(lShot.pixel(lOrigin + QPoint(lX, lY))).lightness() > 200 && !lPen->geometry().contains(lX, lY))
                lTitleRight = std::max(lTitleRight, lX);
    EXPECT_GT(lTitleRight, 60);
    EXPECT_LT(lTitleRight, lPen->x());
}
