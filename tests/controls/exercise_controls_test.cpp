#include "controls/exercise/control_buttons.h"
#include "controls/exercise/question_progress.h"
#include "foundation/assets/assets.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tCtrlBtnImageKind;
using testing::ElementsAre;

namespace {

class ButtonBar : public testing::Test {
protected:
    ButtonBar()
    {
        fBar->LoadImages();
        fBar->SetButtonSettings(&fSettings);
        fBar->SetButtonActionExecuteEvent([this](int aTag) { fPressed.push_back(aTag); });
    }

    tCtrlBtnSettings fSettings{.ButtonSettings = {{{true, cbiNewQuestion, "&New question"},
                                                   {true, cbiPlayQuestion, "Repeat question"},
                                                   {false, cbiPlayAnswer, "Play my answer"},
                                                   {true, cbiEvaluate, "Check answer"}}}};
    tTestWindow fWindow;
    tCtrlBtnHost* fBar = fWindow.Add<tCtrlBtnHost>({});
    std::vector<int> fPressed;
};

/// The smallest rectangle around the pixels in which two pictures of one size differ; empty where none do.
QRect DifferenceBox(const QImage& aOne, const QImage& aOther)
{
    const QImage lOne = aOne.convertToFormat(QImage::Format_ARGB32);
    const QImage lOther = aOther.convertToFormat(QImage::Format_ARGB32);
    QRect lBox;
    for (int lY = 0; lY < lOne.height(); ++lY) {
        for (int lX = 0; lX < lOne.width(); ++lX) {
            if (lOne.pixel(lX, lY) != lOther.pixel(lX, lY))
                lBox |= QRect(lX, lY, 1, 1);
        }
    }
    return lBox;
}

/// The colours of the cells from left to right.
std::vector<tAlphaColor> Cells(tCtrlQuestionProgress& aRow)
{
    const int lCount = static_cast<int>(aRow.QuestionStates().size());
    std::vector<tAlphaColor> lCells;
    for (int i = 0; i < lCount; ++i)
        lCells.push_back(PixelAt(&aRow, {8 + (2 * i + 1) * 289 / (2 * lCount), 4}));
    return lCells;
}

}  // namespace

TEST_F(ButtonBar, FunctionKeysAndClicksPressTheEnabledButtons)
{
    for (const Qt::Key lKey : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        KeyClick(lKey);
    MouseClick(fBar->GetButton(2));
    MouseClick(fBar->GetButton(1));
    EXPECT_TRUE(fBar->ProcessShortCut(Qt::Key_F5));
    EXPECT_FALSE(fBar->ProcessShortCut(Qt::Key_F7));
    EXPECT_FALSE(fBar->ProcessShortCut(Qt::SHIFT | Qt::Key_F5));
    EXPECT_THAT(fPressed, ElementsAre(0, 1, 3, 1, 0));
}

TEST_F(ButtonBar, ArrowsCrossItAndTabLeavesIt)
{
    EXPECT_FALSE(fBar->SetFocusedButton(2, true));
    EXPECT_FALSE(fBar->SetFocusedButton(4, true));
    EXPECT_TRUE(fBar->SetFocusedButton(0, false));
    EXPECT_FALSE(fBar->GetButton(0)->ShowsFocusEffect());
    const std::pair<Qt::Key, int> lSteps[] = {{Qt::Key_Left, 0},  {Qt::Key_Right, 1}, {Qt::Key_Right, 3},
                                              {Qt::Key_Right, 3}, {Qt::Key_Down, 3},  {Qt::Key_Up, 1}};
    for (const auto& [lKey, lFocused] : lSteps) {
        KeyClick(lKey);
        EXPECT_TRUE(fBar->GetButton(lFocused)->ShowsFocusEffect()) << lFocused;
    }

    testing::MockFunction<void(tVisibleElement, bool, int)> lOnTab;
    fBar->SetOnTabAction(lOnTab.AsStdFunction());
    EXPECT_CALL(lOnTab, Call(tVisibleElement::ewControlButtons, true, 1));
    EXPECT_CALL(lOnTab, Call(tVisibleElement::ewControlButtons, false, 1));
    KeyClick(Qt::Key_Tab);
    KeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
}

TEST_F(ButtonBar, StopPictureComesAndGoes)
{
    const QImage lNormal = RenderWidget(fBar);
    EXPECT_FALSE(fBar->SetPlayingButton(-1));
    EXPECT_TRUE(fBar->SetPlayingButton(0));
    EXPECT_TRUE(fBar->SetPlayingButton(1));
    EXPECT_FALSE(fBar->SetPlayingButton(1));
    EXPECT_EQ(fBar->GetButton(1)->Image(), BitmapLoadFromResource("AID_CtrlBtn_Stop"));
    EXPECT_NE(RenderWidget(fBar), lNormal);
    KeyClick(Qt::Key_F5);
    KeyClick(Qt::Key_F6);
    fBar->StopPlaying();
    EXPECT_THAT(fPressed, ElementsAre(0, cCtrlBtnStopTag, cCtrlBtnStopTag));

    ExpectReport("aButtonIndex out of range:4");
    EXPECT_FALSE(fBar->SetPlayingButton(4));
    ExpectReport("aButtonIndex is not enabled = 2");
    EXPECT_TRUE(fBar->SetPlayingButton(2));
    EXPECT_EQ(fBar->PlayingButtonIndex(), -1);
    EXPECT_EQ(RenderWidget(fBar), lNormal);
}

TEST_F(ButtonBar, WorksWithoutSettings)
{
    fBar->SetButtonSettings(nullptr);
    fBar->SetButtonText(0, "Next");
    fBar->SetPlayingButton(0);
    fBar->SetPlayingButton(-1);
    EXPECT_EQ(fBar->GetButton(0)->Text(), "New question");
    EXPECT_EQ(fBar->GetHelpTopics().size(), 2u);

    fBar->SetButtonSettings(&fSettings);
    fBar->SetButtonText(0, "&Next");
    EXPECT_EQ(fSettings.ButtonSettings[0].Caption, "&Next");
    EXPECT_EQ(fBar->GetButton(0)->Text(), "Next");
}

TEST_F(ButtonBar, InformationAreaShowsTextOrStars)
{
    constexpr tAlphaColor cGold = 0xFFFFC928;
    const auto lGold = [&](int aRating) {
        fBar->SetStarRating(aRating);
        return CountPixels(RenderWidget(fBar, 2), cGold);
    };
    EXPECT_EQ(lGold(0), 0);
    EXPECT_EQ(lGold(7), 0);
    EXPECT_GT(lGold(tCtrlBtnHost::cPerfectStar), 0);
    SaveSnapshot(RenderWidget(fBar), "bar_perfect");
    const int lOneStar = lGold(1);
    EXPECT_EQ(lGold(4), 4 * lOneStar);

    fBar->SetInfoTextSubTmp("Listen");
    EXPECT_EQ(fBar->GetShownInfoTextSub(), "Listen");
    fBar->SetInfoTextSub("Well done: 85 %");
    EXPECT_EQ(fBar->GetShownInfoTextSub(), "Well done: 85 %");
    fBar->SetPlayQuestionLimitText("2 plays left");
    fBar->SetFocusedButton(1, true);
    SaveSnapshot(RenderWidget(fBar), "bar_stars");

    fBar->SetInfoText("Correct!");
    fBar->SetThumbsUpDown(1);
    EXPECT_EQ(fBar->StarRating(), tCtrlBtnHost::cNoStars);
    SaveSnapshot(RenderWidget(fBar), "bar_text");
    fBar->SetStarRating(0);
    EXPECT_EQ(fBar->InfoText(), "");
}

TEST_F(ButtonBar, TheStarsEndAboveTheTextUnderThem)
{
    using enum tScreenSizeAdaption;
    const auto lPicture = [&](int aRating, const QString& aSubText) {
        fBar->SetStarRating(aRating);
        fBar->SetInfoTextSub(aSubText);
        return RenderWidget(fBar);
    };
    // The rows in which two pictures differ
    const auto lRowsApart = [](const QImage& aOne, const QImage& aOther) {
        const QRect lBox = DifferenceBox(aOne, aOther);
        return lBox.isEmpty() ? std::pair(aOne.height(), -1) : std::pair(lBox.top(), lBox.bottom());
    };
    for (const tScreenSizeAdaption lAdaption : {ssaNormal, ssaSmall, ssaVerySmall}) {
        fBar->SetScreenSizeAdaption(lAdaption);
        for (const int lRating : {tCtrlBtnHost::cPerfectStar, 3}) {
            const QImage lText = lPicture(tCtrlBtnHost::cNoStars, "Perfect!");
            const auto [lTextTop, lTextBottom] = lRowsApart(lText, lPicture(tCtrlBtnHost::cNoStars, ""));
            const auto [lStarsTop, lStarsBottom] = lRowsApart(lPicture(lRating, "Perfect!"), lText);
            ASSERT_LE(lStarsTop, lStarsBottom) << "no stars drawn";
            EXPECT_LT(lStarsBottom, lTextTop) << static_cast<int>(lAdaption) << " " << lRating;
        }
        SaveSnapshot(lPicture(tCtrlBtnHost::cPerfectStar, "Perfect!"), "bar_perfect_" + EnumName(lAdaption));
    }
}

TEST_F(ButtonBar, ACaptionStaysWithinItsButtonOrIsCutWithItsWholeTextAsHint)
{
    using enum tScreenSizeAdaption;
    for (const tScreenSizeAdaption lAdaption : {ssaNormal, ssaSmall, ssaVerySmall}) {
        fBar->SetScreenSizeAdaption(lAdaption);
        const std::string lName = EnumName(lAdaption).toStdString();
        int lCut = 0;
        for (int i = 0; i < cCtrlBtnCount; ++i) {
            tCtrlSkinBtnBase* lButton = fBar->GetButton(i);
            const QString lCaption = lButton->Text();
            const QImage lWith = RenderWidget(lButton);
            lButton->SetText({});
            const QRect lInk = DifferenceBox(lWith, RenderWidget(lButton));
            lButton->SetText(lCaption);
            // Ink at the button's edge is a caption that the edge cuts, and it meets its neighbour's there
            ASSERT_FALSE(lInk.isEmpty()) << lCaption.toStdString();
            EXPECT_GT(lInk.left(), 0) << lName << " " << lCaption.toStdString();
            EXPECT_LT(lInk.right(), lWith.width() - 1) << lName << " " << lCaption.toStdString();
            if (lButton->ShownText() != lCaption) {
                ++lCut;
                EXPECT_TRUE(lButton->ShownText().endsWith(QChar(0x2026)));
                EXPECT_EQ(lButton->Hint(), lCaption);
            } else {
                EXPECT_EQ(lButton->Hint(), "");
            }
        }
        SaveSnapshot(RenderWidget(fBar), "bar_captions_" + EnumName(lAdaption));
        EXPECT_EQ(lCut > 0, lAdaption == ssaVerySmall) << lName;
    }
}

TEST_F(ButtonBar, ButtonsKeepToTheEnds)
{
    const auto lLefts = [&] {
        return std::vector{fBar->GetButton(0)->x(), fBar->GetButton(1)->x(), fBar->GetButton(2)->x(),
                           fBar->GetButton(3)->x()};
    };
    EXPECT_THAT(lLefts(), ElementsAre(20, 123, 495, 598));
    fBar->resize(700, 112);
    EXPECT_THAT(lLefts(), ElementsAre(20, 123, 482, 585));

    const tHelpTopicDataArray lTopics = fBar->GetHelpTopics();
    ASSERT_EQ(lTopics.size(), 3u);
    EXPECT_EQ(lTopics[2], (tHelpTopicData{6693, {}, -68, 60, tReferencePoint::rpsTopRight}));

    fBar->SetScreenSizeAdaption(tScreenSizeAdaption::ssaVerySmall);
    fBar->SetButtonText(0, "Next");
    EXPECT_THAT(lLefts(), ElementsAre(2, 51, 602, 651));
    EXPECT_EQ(fBar->height(), 40);
    EXPECT_EQ(fBar->GetButton(0)->Text(), "New question");
}

TEST(QuestionProgress, CellsShowResultsAndWhatIsToCome)
{
    tCtrlQuestionProgress lRow;
    lRow.SetSupplementalCount(2);
    lRow.SetFixedCount(5);
    lRow.SetQuestionResult(2);  // no question yet
    for (const int lResult : {2, 1, 0}) {
        lRow.SetCurrentQuestion(lRow.CurrentQuestion() + 1);
        lRow.SetQuestionResult(lResult);
    }
    lRow.SetCurrentQuestion(3);
    lRow.SetSupplementalCount(1);
    EXPECT_THAT(Cells(lRow),
                ElementsAre(0xFF69B547, 0xFFE0E033, 0xFFFF4F55, 0xFF5D7ABA, 0xFFC6C6D0, 0xFF999989, 0xFF444444));
    lRow.ResetProgress();
    EXPECT_EQ(Cells(lRow).front(), 0xFFC6C6D0);
}

TEST(QuestionProgress, GrowsWithTheQuestionsAndSurvivesABadCount)
{
    tCtrlQuestionProgress lRow;
    lRow.SetFixedCount(10);
    lRow.SetCurrentQuestion(12);
    EXPECT_EQ(lRow.QuestionStates().size(), 17u);

    ExpectReport("SetFixedCount: aCount:-3");
    lRow.SetFixedCount(-3);
    EXPECT_EQ(CountPixels(RenderWidget(&lRow), colors::cToolbar), 305 * 10);
}
