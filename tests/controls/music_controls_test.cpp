#include "controls/buttons/note_buttons.h"
#include "controls/exercise/clap.h"
#include "controls/exercise/imitation_bars.h"
#include "controls/exercise/microphone.h"
#include "controls/selectors/button_piano.h"
#include "controls/selectors/circle_of_fifths.h"
#include "controls/skins/styling.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tNoteValue;
using enum tPlayingSection;
using testing::ElementsAre;

namespace {

const tSkinBtnHost* SetupSkin()
{
    return &DataModule_Styling().SkinBtnHost_ExSetupMain;
}

TEST(NoteButtons, EveryValueTypeAndMeterLooksDifferent)
{
    tTestWindow lWindow;
    std::vector<tCtrlSkinBtnBase*> lButtons;
    for (const bool lRest : {false, true}) {
        for (int lType = 0; lType <= Ord(tNoteType::ntSeptuplet); ++lType) {
            for (const tNoteValue lValue : {nv32nd, nv16th, nvEighth, nvQuarter, nvHalf})
                lButtons.push_back(lWindow.Add<tCtrlSkinBtnNote>({}, lValue, tNoteType(lType), lRest));
        }
        lButtons.push_back(lWindow.Add<tCtrlSkinBtnNote>({}, nvWhole, tNoteType::ntNormal, lRest));
        lButtons.push_back(lWindow.Add<tCtrlSkinBtnNoteList>({}, tNoteValueArray(4, nv16th), lRest));
        lButtons.push_back(lWindow.Add<tCtrlSkinBtnTimeSignature>({}, lRest ? 12 : 3, 8));
    }
    QList<QImage> lPictures;
    for (tCtrlSkinBtnBase* lButton : lButtons) {
        const int lIndex = static_cast<int>(lPictures.size());
        lButton->SetSkinBtnHost(SetupSkin());
        lButton->setGeometry(lIndex % 10 * 75, lIndex / 10 * 75, 72, 72);
        const QImage lPicture = RenderWidget(lButton);
        EXPECT_EQ(lPictures.indexOf(lPicture), -1) << lIndex;
        lPictures << lPicture;
    }
    SaveSnapshot(RenderWidget(&lWindow), "note_buttons");
}

TEST(ButtonPiano, TonesSurviveAChangeOfModeAndABlackKeyHasOneSpelling)
{
    tTestWindow lWindow;
    auto* lPiano = lWindow.Add<tCtrlBtnPiano>({});
    lPiano->SetSkinBtnHost(SetupSkin());
    lPiano->SetRelativeTonenaming(true);
    for (const int lIndex : {7, 0, 4})
        MouseClick(lPiano->Button(lIndex));
    lPiano->SetScale(tScaleMode::roMinor);
    EXPECT_THAT(lPiano->Tones().GetAsArrayOfMidiTones(), ElementsAre(72, 76, 79));

    lPiano->SetScale(tScaleMode::roDorian);
    QStringList lNames;
    for (int lIndex = 0; lIndex < 12; ++lIndex) {
        lNames << lPiano->Button(lIndex)->Text();
        EXPECT_TRUE(lPiano->rect().contains(lPiano->Button(lIndex)->geometry()));
    }
    EXPECT_EQ(lNames.join(' '), "1 b2 2 3 b4 4 b5 5 b6 6 7 b1");

    lPiano->SetSharpsAndFlats(true);
    MouseClick(lPiano->Button(1));
    EXPECT_EQ(lPiano->Tones().Tones.front(), tBasicNote(63, tAccidentalCode::acSharp));
    MouseClick(lPiano->FlatButton(1));
    EXPECT_EQ(lPiano->Tones().Tones.front(), tBasicNote(63, tAccidentalCode::acFlat));
    EXPECT_FALSE(lPiano->GetButtonChecked(1));
}

TEST(CircleOfFifths, AClickTogglesOnlyWhenItEndsWhereItBegan)
{
    tTestWindow lWindow;
    auto* lCircle = lWindow.Add<tCtrlCircleOfFifths>({});
    tSignalCount lChanges(lCircle, &tCtrlCircleOfFifths::OnChanged);
    MouseClick(lCircle, QPoint(215, 110));
    MouseClick(lCircle, QPoint(125, 200));
    MouseClick(lCircle);
    MouseDrag(lCircle, {125, 20}, {35, 110});
    EXPECT_EQ(lChanges.Take(), 2);
    for (int lKey = -6; lKey <= 6; ++lKey)
        EXPECT_EQ(lCircle->GetKeySignatures(lKey), lKey == 3 || std::abs(lKey) == 6) << lKey;
    SaveSnapshot(RenderWidget(&lWindow, 2).copy(0, 0, 502, 440), "circle_of_fifths");
}

TEST(ClapPad, AHeldKeyIsOneClapAndEveryClapEnds)
{
    tTestWindow lWindow;
    auto* lPad = lWindow.Add<tCtrlClap>({});
    QString lClaps;
    QObject::connect(lPad, &tCtrlClap::OnClapDown, [&] { lClaps += 'v'; });
    QObject::connect(lPad, &tCtrlClap::OnClapUp, [&] { lClaps += '^'; });
    lPad->setFocus();
    KeyPress(Qt::Key_Space);
    KeyAutoRepeat(Qt::Key_Space, 5);
    EXPECT_EQ(lClaps, "v");
    KeyPress(Qt::Key_Down);
    KeyRelease(Qt::Key_Space);
    EXPECT_EQ(lClaps, "v^v");
    lPad->clearFocus();
    KeyRelease(Qt::Key_Down);
    MouseDoubleClick(lPad, QPoint(20, 150));
    MouseClick(lPad->AudibleButton());
    EXPECT_EQ(lClaps, "v^v^v^v^");
    EXPECT_TRUE(lPad->ClapIsAudible());
}

TEST(ClapPad, AReducedPadIsLowerOnEveryScreenSize)
{
    using enum tScreenSizeAdaption;
    tCtrlClap lPad;
    for (const auto& [lAdaption, lHeight, lReduced] :
         {std::tuple(ssaNormal, 245, 145), {ssaSmall, 132, 113}, {ssaVerySmall, 114, 98}}) {
        lPad.SetScreenSizeAdaption(lAdaption);
        lPad.SetReduceSize(false);
        EXPECT_EQ(lPad.sizeHint().height(), lHeight);
        lPad.SetReduceSize(true);
        EXPECT_EQ(lPad.sizeHint().height(), lReduced);
    }
}

TEST(Microphone, HeadphonesShrinkWhereTheControlIsLow)
{
    QImage lHeadphones(80, 60, QImage::Format_ARGB32);
    lHeadphones.fill(Qt::red);
    for (const auto& [lHeight, lRight] : {std::pair(200, 10 + 40), {50, 10 + 20}}) {
        tCtrlMicrophone lMicrophone;
        lMicrophone.resize(241, lHeight);
        lMicrophone.SetImageHeadphones(lHeadphones);
        const QImage lShown = RenderWidget(&lMicrophone);
        EXPECT_EQ(lShown.pixel(lRight - 2, 4), qRgb(255, 0, 0)) << lHeight;
        EXPECT_NE(lShown.pixel(lRight + 2, 4), qRgb(255, 0, 0)) << lHeight;
    }
}

TEST(Microphone, ShowsTheLevelOrFadesAfterAClap)
{
    tCtrlMicrophone lMicrophone;
    lMicrophone.DoPeakValueChanged(0);
    EXPECT_DOUBLE_EQ(lMicrophone.PeakValue(), 50.0 / 51);
    lMicrophone.DoPeakValueChanged(-60);
    EXPECT_EQ(lMicrophone.PeakValue(), 0);

    lMicrophone.SetClapInputMode(true);
    lMicrophone.DoClapDetected();
    lMicrophone.DoPeakValueChanged(-60);
    TestClock().Advance(450);
    EXPECT_GT(lMicrophone.PeakValue(), 0);
    TestClock().Advance(500);
    EXPECT_EQ(lMicrophone.PeakValue(), 0);
}

TEST(ImitationBars, ALongQuestionIsOneBox)
{
    tTestWindow lWindow;
    auto* lBars = lWindow.Add<tCtrlImitationBars>({});
    lBars->SetStrAnswerText("Sing");
    lBars->SetTimeSignature(tTimeSignature(*tTimeSignatureList::Find(6, 8)));
    lBars->SetBarCount(psQuestion, 8);
    for (const auto& [lPlayed, lShown] : {std::pair(2, 2), {3, 3}, {10, 3}, {11, 4}, {12, 5}}) {
        lBars->SetBarHighlight(lPlayed);
        const auto lBoxes = lBars->ShownBars();
        ASSERT_EQ(lBoxes.size(), 6u);
        EXPECT_EQ(std::ranges::find_if(lBoxes, &tCtrlImitationBars::tBar::Highlighted) - lBoxes.begin(), lShown);
        EXPECT_EQ(lBoxes[3].Text, "8 bars");
        EXPECT_TRUE(lBoxes[2].ShowsMeter);
    }

    lBars->resize(760, 116);
    lBars->SetShowQuestionRepetition(tFlowBarsQuestionRepetition::fbrBeforeCountIn);
    lBars->SetShowContinousSymbol(true);
    lWindow.Add<tCtrlClap>({0, 130})->resize(330, 245);
    lWindow.Add<tCtrlMicrophone>({380, 150})->DoPeakValueChanged(-10);
    lWindow.Add<tCtrlLedMeter>({700, 130})->SetValue(36);
    SaveSnapshot(RenderWidget(&lWindow), "rhythm_displays");
}

TEST(ImitationBars, TheFaintPictureNeverLiesBehindTheText)
{
    const QRectF lBar(0, 0, 314, 50);
    const QSizeF lPicture(30, 30);
    const QRectF lMiddle(142, 10, 30, 30);
    const struct {
        double TextRight;
        QRectF Expected;
    } cCases[]{
        {100, lMiddle},                  // the text ends well before the middle
        {160, QRectF(272, 10, 30, 30)},  // "Sing the melody." after a time signature
        {276, QRectF(282, 15, 20, 20)},  // a narrow bar of seven on a small screen: smaller, beside the text
        {290, QRectF()},                 // "Sing it back" fills the bar: no picture
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(tCtrlImitationBars::WatermarkPlace(lBar, lPicture, lCase.TextRight), lCase.Expected)
            << lCase.TextRight;
}

}  // namespace
