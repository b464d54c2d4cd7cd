#include "instruments/buttons/inst_chord_quality.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "music/lists/voice_list_edit.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tInstEvent;
using enum tChordQuality;
using enum tQuestionRelation;
using enum tGroupId;

namespace {

/// The chord qualities of a progression, on a stand-in manager.
class ChordQualities : public testing::Test {
protected:
    ChordQualities()
    {
        Voices->SetChordQualitySet({cqMaj, cqMi, cq7, cqDim7});
        Manager.State.Voices = Voices;
        Buttons = Window.Add<tInstChordQuality>({0, 0});
        Buttons->SetButtonBorderSpacing(5);
        Buttons->SetInstrumentManager(&Manager);
        Buttons->SetBounds({0, 0, 700, 100});
        Manager.Send(ieChordQualityListChange);
        SettleWidgets();
    }

    tChordQuality Posted() const
    {
        return Manager.Posted.Last(ieChordQualityUpdate).Data.As<tChordQualityInfo>()->ChordQuality;
    }

    tTestWindow Window{{800, 300}};
    tRecordingManager Manager;
    std::shared_ptr<tVoiceListChordProg> Voices = std::make_shared<tVoiceListChordProg>();
    tInstChordQuality* Buttons = nullptr;
};

TEST_F(ChordQualities, FourQualitiesFillOneCentredRow)
{
    ASSERT_EQ(Buttons->ButtonCount(), 4);
    EXPECT_EQ(Buttons->Button(0)->Text(), "Major");
    EXPECT_EQ(Buttons->ButtonHeight(), 45);
    EXPECT_EQ(Buttons->ButtonTextSettings().FontSize, 20);
    for (const tCtrlSkinBtnFramed* lButton : Buttons->Buttons())
        EXPECT_EQ(lButton->y(), Buttons->Button(0)->y());
    // Centred: as much room on the left as on the right.
    const int lLeft = Buttons->Button(0)->x();
    const int lRight = Buttons->width() - Buttons->Button(3)->geometry().right() - 1;
    EXPECT_NEAR(lLeft, lRight, 6);
    EXPECT_EQ(Buttons->height(), Round(Buttons->GetMinimumHeight()));
    SaveSnapshot(RenderWidget(Buttons), "chord_qualities");
}

TEST_F(ChordQualities, AClickChoosesAQualityAndASecondClickTakesItBack)
{
    MouseClick(Buttons->Button(2));
    EXPECT_EQ(Posted(), cq7);

    auto lChord = std::make_shared<tVoiceStaff>();
    auto lNote = std::make_shared<tNote>(60);
    lNote->SetChordQuality(cq7);
    lNote->SetQuestionRelation(qrSelected);
    lChord->AddNote(lNote);
    Voices->SetLimitedVoice(lChord);
    Manager.Send(ieStaffCursorUpdate);
    EXPECT_EQ(Buttons->Button(2)->QuestionRelation(), qrSelected);
    EXPECT_TRUE(Buttons->Button(2)->FrameVisible());
    EXPECT_FALSE(Buttons->Button(1)->FrameVisible());

    MouseClick(Buttons->Button(2));
    EXPECT_EQ(Posted(), cqNone);
}

TEST_F(ChordQualities, ArrowsMoveAlongTheRowAndTabLeavesTheInstrument)
{
    std::vector<std::pair<tVisibleElement, bool>> lTabs;
    Buttons->SetOnTabAction([&](tVisibleElement aFrom, bool aForward, int) { lTabs.emplace_back(aFrom, aForward); });
    // The focus that comes to the instrument goes on to its first button.
    Buttons->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Buttons->Button(0)->hasFocus());
    KeyClick(Qt::Key_Right);
    EXPECT_TRUE(Buttons->Button(1)->hasFocus());
    KeyClick(Qt::Key_Left);
    KeyClick(Qt::Key_Left);
    EXPECT_TRUE(Buttons->Button(0)->hasFocus());
    Buttons->SetFocusedButton(3);
    KeyClick(Qt::Key_Right);
    EXPECT_TRUE(Buttons->Button(3)->hasFocus());
    KeyClick(Qt::Key_Down);
    EXPECT_TRUE(Buttons->Button(2)->hasFocus());
    KeyClick(Qt::Key_Tab);
    KeyClick(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_THAT(lTabs, testing::ElementsAre(std::pair(tVisibleElement::ewChordQuality, true),
                                            std::pair(tVisibleElement::ewChordQuality, false)));
    EXPECT_TRUE(Buttons->Button(2)->hasFocus());
}

TEST_F(ChordQualities, WithoutAManagerThereAreNoButtons)
{
    Buttons->SetInstrumentManager(nullptr);
    EXPECT_EQ(Buttons->ButtonCount(), 0);
    SettleWidgets();
    EXPECT_TRUE(Buttons->findChildren<tCtrlSkinBtnFramed*>().isEmpty());
}

TEST(FramedButton, ABlinkShowsTheFrameTwiceAndThenFollowsTheRelation)
{
    tTestWindow lWindow;
    auto* lButton = lWindow.Add<tCtrlSkinBtnFramed>({20, 20});
    lButton->SetBounds({20, 20, 80, 30});
    EXPECT_EQ(lButton->Frame()->geometry(), QRect(17, 17, 86, 36));
    lButton->Blink();
    std::vector<bool> lShown{lButton->FrameVisible()};
    for (int lTick = 0; lTick < 5; ++lTick) {
        TestClock().Advance(tCtrlSkinBtnFramed::cBlinkIntervalMs);
        lShown.push_back(lButton->FrameVisible());
    }
    EXPECT_THAT(lShown, testing::ElementsAre(true, false, true, false, false, false));
    EXPECT_FALSE(lButton->IsBlinking());

    lButton->SetQuestionRelation(qrCorrect);
    lButton->Blink();
    TestClock().Advance(4 * tCtrlSkinBtnFramed::cBlinkIntervalMs);
    EXPECT_TRUE(lButton->FrameVisible());
    EXPECT_EQ(lButton->Frame()->FillColor(), 0xFF69B547u);
}

/// A multiple-choice question on a stand-in manager.
class MultipleChoice : public testing::Test {
protected:
    MultipleChoice()
    {
        Manager.State.Voices = Voices;
        Buttons = Window.Add<tInstMultipleChoice>({0, 0});
        Buttons->SetButtonBorderSpacing(5);
        Buttons->SetInstrumentManager(&Manager);
        Buttons->SetBounds({0, 0, 900, 100});
    }

    tMultipleChoiceOptionList& Options() { return *Voices->MultipleChoice(); }

    tMultipleChoiceOption& Add(const QString& aTitle, int aId, tGroupId aGroup = giOne)
    {
        tMultipleChoiceOption& lOption = Options().Add(aTitle, aId);
        lOption.GroupId = aGroup;
        return lOption;
    }

    void Show(tMultipleChoiceLayout aLayout)
    {
        Options().SetLayout(aLayout);
        Manager.Send(ieMultipleChoiceListChange);
        SettleWidgets();
    }

    QStringList GroupTitles() const
    {
        QStringList lTexts;
        for (const tButtonGroup& lGroup : Buttons->ButtonGroups()) {
            QStringList lGroupTexts;
            for (const tCtrlSkinBtnMultipleChoice* lButton : lGroup)
                lGroupTexts << lButton->Text();
            lTexts << lGroupTexts.join(",");
        }
        return lTexts;
    }

    tTestWindow Window{{1000, 400}};
    tRecordingManager Manager;
    std::shared_ptr<tVoiceListQuestion> Voices = std::make_shared<tVoiceListQuestion>(true);
    tInstMultipleChoice* Buttons = nullptr;
};

TEST_F(MultipleChoice, TwoShortOptionsGetLargeTextAndTallButtons)
{
    Add("1", 0);
    Add("2", 1);
    Show(tMultipleChoiceLayout::mlDefault);
    EXPECT_EQ(Buttons->ButtonTextSettings().FontSize, 80);
    EXPECT_EQ(Buttons->ButtonHeight(), 120);
}

TEST_F(MultipleChoice, ButtonsMadeWhileTheScreenIsDisabledWorkOnceItIsEnabled)
{
    Buttons->setEnabled(false);
    Add("Major 3rd", 4);
    Add("Perfect 5th", 7);
    Show(tMultipleChoiceLayout::mlDefault);
    ASSERT_EQ(Buttons->ButtonCount(), 2);
    EXPECT_FALSE(Buttons->Button(0)->isEnabled());
    Buttons->setEnabled(true);
    for (const tCtrlSkinBtnFramed* lButton : Buttons->Buttons())
        EXPECT_TRUE(lButton->isEnabled()) << lButton->Text().toStdString();
}

TEST_F(MultipleChoice, GroupsStandInTheOrderOfTheirIds)
{
    Add("Unison", 0, giOne);
    Add("Tenth", 16, giThree);
    Add("Octave", 12, giTwo);
    Add("Second", 2, giOne);
    Show(tMultipleChoiceLayout::mlGroups);
    EXPECT_EQ(GroupTitles(), QStringList({"Unison,Second", "Octave", "Tenth"}));
    const auto& lGroups = Buttons->ButtonGroups();
    EXPECT_LT(lGroups[0].GroupX, lGroups[1].GroupX);
    EXPECT_LT(lGroups[1].GroupX + lGroups[1].GroupWidth, lGroups[2].GroupX);
    SaveSnapshot(RenderWidget(Buttons), "multiple_choice_groups");

    const auto Gaps = [&] {
        const auto& lNow = Buttons->ButtonGroups();
        return std::pair(lNow[1].GroupX - lNow[0].GroupX - lNow[0].GroupWidth,
                         lNow[2].GroupX - lNow[1].GroupX - lNow[1].GroupWidth);
    };
    const auto [lFirst, lSecond] = Gaps();
    Buttons->SetGroupSpacing(Buttons->GroupSpacing() + 30);
    EXPECT_EQ(Gaps(), std::pair(lFirst + 30, lSecond + 30)) << "laid out again at once";
}

TEST_F(MultipleChoice, GroupsTooWideForTheInstrumentNarrowTheirButtonsToFitSideBySide)
{
    // Four groups of long titles, a little wider together than the instrument
    Add("Major (Ionian)", 0, giTwo);
    Add("Phrygian", 1, giTwo);
    Add("Lydian", 2, giTwo);
    Add("Chromatic", 3, giFour);
    Add("Major pentatonic", 4, giOne);
    Add("Diminished (whole-half)", 5, giThree);
    for (const int lWidth : {420, 900, 640}) {
        Buttons->SetBounds({0, 0, lWidth, 100});
        Show(tMultipleChoiceLayout::mlGroups);
        ASSERT_EQ(Buttons->ButtonGroups().Count(), 4);
        int lRight = 0;
        for (const tButtonGroup& lGroup : Buttons->ButtonGroups()) {
            EXPECT_GE(lGroup.Columns, 1);
            EXPECT_GT(lGroup.GroupX, lRight) << lWidth;  // the groups never overlap
            lRight = lGroup.GroupX + lGroup.GroupWidth;
        }
        // The row starts a frame's thickness in, and so may end
        const int lEdge = lWidth + Buttons->FrameThickness();
        EXPECT_LE(lRight, lEdge);
        for (const tCtrlSkinBtnFramed* lButton : Buttons->Buttons())
            EXPECT_LE(lButton->geometry().right(), lEdge) << lWidth << ' ' << lButton->Text().toStdString();
    }
    SaveSnapshot(RenderWidget(Buttons), "multiple_choice_narrow_groups");
}

TEST_F(MultipleChoice, AClickChoosesAndTheKeysFollowTheGrid)
{
    for (int lId = 0; lId < 6; ++lId)
        Add(QString("Choice %1").arg(lId), lId).KeyboardShortcut.SetValues(Qt::Key_1 + lId, 0, 0);
    Show(tMultipleChoiceLayout::mlDefault);
    MouseClick(Buttons->Button(1), {}, Qt::RightButton);
    EXPECT_EQ(Manager.Posted.Last(ieMultipleChoiceClickSecondary).Data.Option()->OptionID, 1);

    // Space on a focused option chooses it when it comes up.
    Buttons->SetFocusedButton(2);
    KeyPress(Qt::Key_Space);
    EXPECT_EQ(Manager.Posted.Count(ieMultipleChoiceClickPrimary), 0);
    KeyRelease(Qt::Key_Space);
    EXPECT_EQ(Manager.Posted.Last(ieMultipleChoiceClickPrimary).Data.Option()->OptionID, 2);

    // A shortcut that another instrument took is left alone.
    tHandledKeyboardShortCut lKey;
    lKey.SetValues(Qt::Key_5, 0, 0);
    lKey.IsHandled = true;
    Manager.Send(ieKeyboardShortcut, &lKey);
    EXPECT_EQ(Manager.Posted.Count(ieMultipleChoiceClickPrimary), 1);
    lKey.IsHandled = false;
    Manager.Send(ieKeyboardShortcut, &lKey);
    EXPECT_TRUE(lKey.IsHandled);
    EXPECT_EQ(Manager.Posted.Last(ieMultipleChoiceClickPrimary).Data.Option()->OptionID, 4);
    // Hidden, the instrument leaves its keys to the others.
    Buttons->hide();
    lKey.IsHandled = false;
    Manager.Send(ieKeyboardShortcut, &lKey);
    EXPECT_FALSE(lKey.IsHandled);
    EXPECT_EQ(Manager.Posted.Count(ieMultipleChoiceClickPrimary), 2);
    Buttons->show();

    // Arrows go by where the buttons stand.
    Buttons->SetFocusedButton(0);
    KeyClick(Qt::Key_Right);
    EXPECT_TRUE(Buttons->Button(1)->hasFocus());
    std::vector<int> lTabs;
    Buttons->SetOnTabAction([&](tVisibleElement, bool, int aIndex) { lTabs.push_back(aIndex); });
    KeyClick(Qt::Key_Tab);
    EXPECT_THAT(lTabs, testing::ElementsAre(1));
}

TEST_F(MultipleChoice, ThePianoLayoutPutsOptionsOnTheirKeys)
{
    for (int lId = 0; lId < 12; ++lId)
        Add(QString::number(lId), lId, giOne);
    Add("12", 12, giTwo);
    Show(tMultipleChoiceLayout::mlPiano);
    ASSERT_EQ(Buttons->ButtonGroups().size(), 1u);
    EXPECT_EQ(Buttons->ButtonGroups()[0].Columns, 8);
    // The lone C of the next octave stands right of the B, on the white row.
    const QRect lB = Buttons->Button(11)->geometry();
    const QRect lC = Buttons->Button(12)->geometry();
    EXPECT_EQ(lC.y(), lB.y());
    EXPECT_GT(lC.x(), lB.x());
    // The black keys stand above and between the white ones.
    EXPECT_LT(Buttons->Button(1)->y(), Buttons->Button(0)->y());
    EXPECT_GT(Buttons->Button(1)->x(), Buttons->Button(0)->x());
    EXPECT_LT(Buttons->Button(1)->x(), Buttons->Button(2)->x());
    SaveSnapshot(RenderWidget(Buttons), "multiple_choice_piano");
}

TEST_F(MultipleChoice, ThePianoLayoutResizedBeforeTheNextQuestionsOptionsArriveKeepsTheButtonsWithoutAnOption)
{
    for (int lId = 0; lId < 12; ++lId)
        Add(QString::number(lId), lId);
    Show(tMultipleChoiceLayout::mlPiano);
    const QRect lLast = Buttons->Button(11)->geometry();
    // The next question has fewer options, and the screen shows the instrument anew before it hears of them
    Options().Clear();
    Add("0", 0);
    Buttons->SetBounds({0, 0, 600, 100});
    SettleWidgets();
    EXPECT_EQ(Buttons->Button(11)->geometry(), lLast);
    Manager.Send(ieMultipleChoiceListChange);
    SettleWidgets();
    EXPECT_EQ(Buttons->ButtonCount(), 1);
}

TEST_F(MultipleChoice, WhiteKeysAloneLeaveOutlinesWhereTheBlackOnesWouldBe)
{
    for (const int lId : {0, 2, 4, 5, 7, 9, 11})
        Add(QString::number(lId), lId);
    Show(tMultipleChoiceLayout::mlPiano);
    const QImage lPicture = RenderWidget(Buttons);
    SaveSnapshot(lPicture, "multiple_choice_white_keys");
    // Grey outline between the first two white buttons, above them.
    const QRect lFirst = Buttons->Button(0)->geometry();
    const QRect lSecond = Buttons->Button(1)->geometry();
    const int lMiddle = (lFirst.center().x() + lSecond.center().x()) / 2;
    bool lOutlined = false;
    for (int lY = 0; lY < lFirst.top(); ++lY)
        lOutlined |= qGray(lPicture.pixel(lMiddle, lY)) > 25 && qGray(lPicture.pixel(lMiddle, lY)) < 200;
    EXPECT_TRUE(lOutlined);
}

TEST_F(MultipleChoice, ASmallScreenWithManyGroupedOptionsHasNoCaptionRow)
{
    for (int lId = 0; lId < 12; ++lId)
        Add(QString("Option %1").arg(lId), lId, static_cast<tGroupId>(lId % 3));
    Buttons->SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    Show(tMultipleChoiceLayout::mlGroups);
    EXPECT_EQ(Buttons->Button(0)->y(), 7 + Buttons->ActualButtonSpacing());
}

TEST_F(MultipleChoice, AnEvaluationBlinksTheCorrectOption)
{
    Add("Major", 0);
    Add("Minor", 1);
    Show(tMultipleChoiceLayout::mlDefault);
    Options().SetCorrectWrongID(1, 0);
    Manager.Send(ieCompleteRefresh);
    EXPECT_EQ(Buttons->Button(0)->QuestionRelation(), qrWrong);
    Manager.Send(ieEvaluationAnimation);
    EXPECT_TRUE(Buttons->Button(1)->IsBlinking());
    EXPECT_FALSE(Buttons->Button(0)->IsBlinking());
    TestClock().Advance(1000);
    EXPECT_TRUE(Buttons->Button(1)->FrameVisible());
}

TEST_F(MultipleChoice, EveryLayoutTakesShortcutsArrowsAndTabAndBlinks)
{
    const QStringList cNames{"do", "re", "mi", "fa", "sol", "la", "ti"};
    const std::array cIds{0, 2, 4, 5, 7, 9, 11};
    for (int lIndex = 0; lIndex < 7; ++lIndex)
        Add(cNames[lIndex], cIds[lIndex]).KeyboardShortcut.SetValues(Qt::Key_1 + lIndex, 0, 0);
    for (const tMultipleChoiceLayout lLayout :
         {tMultipleChoiceLayout::mlDefault, tMultipleChoiceLayout::mlGroups, tMultipleChoiceLayout::mlPiano}) {
        SCOPED_TRACE(Ord(lLayout));
        Show(lLayout);
        ASSERT_EQ(Buttons->ButtonCount(), 7);
        for (const tCtrlSkinBtnFramed* lButton : Buttons->Buttons()) {
            EXPECT_FALSE(lButton->geometry().isEmpty());
            EXPECT_TRUE(Buttons->rect().contains(lButton->geometry()));
        }
        tHandledKeyboardShortCut lKey;
        lKey.SetValues(Qt::Key_3, 0, 0);
        Manager.Send(ieKeyboardShortcut, &lKey);
        EXPECT_EQ(Manager.Posted.Last(ieMultipleChoiceClickPrimary).Data.Option()->Title, "mi");

        Buttons->SetFocusedButton(3);
        KeyClick(Qt::Key_Right);
        EXPECT_TRUE(Buttons->Button(4)->hasFocus());
        KeyClick(Qt::Key_Left);
        EXPECT_TRUE(Buttons->Button(3)->hasFocus());
        int lTabs = 0;
        Buttons->SetOnTabAction([&](tVisibleElement aFrom, bool, int aIndex) {
            EXPECT_EQ(aFrom, tVisibleElement::ewMultipleChoice);
            EXPECT_EQ(aIndex, 3);
            ++lTabs;
        });
        KeyClick(Qt::Key_Tab);
        EXPECT_EQ(lTabs, 1);

        Options().SetCorrectWrongID(cIds[5], -1);
        Manager.Send(ieCompleteRefresh);
        Manager.Send(ieEvaluationAnimation);
        EXPECT_TRUE(Buttons->Button(5)->IsBlinking());
        TestClock().Advance(4 * tCtrlSkinBtnFramed::cBlinkIntervalMs);
        EXPECT_FALSE(Buttons->Button(5)->IsBlinking());
        EXPECT_TRUE(Buttons->Button(5)->FrameVisible());
        Options().SetSelectedID(-1);
        Manager.Send(ieCompleteRefresh);
    }
}

TEST_F(MultipleChoice, AClickMayRebuildTheButtonsUnderIt)
{
    /// Answers a click with the next question, as an exercise does, before the click has ended.
    class tNextQuestion : public tRecordingManager {
    public:
        void PostInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData) override
        {
            tRecordingManager::PostInstEvent(aSender, aEvent, aData);
            if (aEvent != ieMultipleChoiceClickPrimary)
                return;
            auto* lOptions = static_cast<tVoiceListQuestion*>(Voices())->MultipleChoice();
            lOptions->Clear();
            lOptions->Add("Only", 7);
            Send(ieMultipleChoiceListChange);
        }
    };
    tNextQuestion lManager;
    lManager.State.Voices = Voices;
    Buttons->SetInstrumentManager(&lManager);
    for (int lId = 0; lId < 4; ++lId)
        Add(QString("Choice %1").arg(lId), lId);
    lManager.Send(ieMultipleChoiceListChange);
    SettleWidgets();
    ASSERT_EQ(Buttons->ButtonCount(), 4);

    MouseClick(Buttons->Button(3));
    SettleWidgets();
    ASSERT_EQ(Buttons->ButtonCount(), 1);
    EXPECT_EQ(Buttons->ChoiceButton(0)->MultipleChoiceOption()->OptionID, 7);
    EXPECT_EQ(Buttons->findChildren<tCtrlSkinBtnFramed*>().size(), 1);
    Buttons->SetInstrumentManager(nullptr);
}

TEST(ButtonGroups, TooFewColumnsForTheGroupsAreReportedAndEachKeepsOne)
{
    tListOfButtonGroups lGroups;
    for (const tGroupId lGroup : {giOne, giTwo, giThree, giFour})
        lGroups.emplace_back(lGroup);
    ExpectReport("tListOfButtonGroups.DistributeColumns: Count:4 aMaxPossibleColumns:3");
    lGroups.DistributeColumns(3, false);
    for (const tButtonGroup& lGroup : lGroups)
        EXPECT_EQ(lGroup.Columns, 1);
}

}  // namespace
