#include "music/sheet/sheet_params.h"
#include "music/theory/diatonic.h"

#include <gtest/gtest.h>

#include <tuple>

using enum tClefType;
using enum tSheetParamsOption;

namespace {

constexpr int cFirstBarLeft = 100;
constexpr int cSheetWidth = 715;  // leaves 600 pixels for bars

tSheetParams GrandStaffSheet(const std::vector<int>& aBarWidths)
{
    tSheetParams lSheet;
    lSheet.Staves().AddGrandStaff();
    lSheet.FirstBarElements().FirstBarLeft = cFirstBarLeft;
    lSheet.Bars().SetBarCount(static_cast<int>(aBarWidths.size()), 120);
    for (int lBar = 0; lBar < std::ssize(aBarWidths); ++lBar)
        lSheet.Bars()[lBar].SetBarWidth(aBarWidths[lBar]);
    lSheet.CalculateBarsAndRows(cSheetWidth);
    return lSheet;
}

}  // namespace

TEST(Stave, NoteHeightsSurviveThePointersRoundingAtEveryZoom)
{
    for (const auto& [lClef, lTopTone] : {std::pair(ctG, 77), {ctF, 57}, {ctC, 67}, {ctG_8vb, 65}}) {
        for (int lHeight = 5; lHeight <= 30; ++lHeight) {
            tStave lStave(lClef);
            lStave.SetLineHeight(lHeight);
            for (int lStep = -10; lStep <= 18; ++lStep) {
                const int lTone = tDiatonic::MidiAddDiatonic(lTopTone, -lStep);
                const int lY = lStave.CalculateNoteY(lTone);
                // The staff turns a height into steps with a catch area of a quarter line height.
                EXPECT_EQ(2 * (20 * lHeight - lY + lHeight / 4) / lHeight, 40 - lStep) << lHeight << " " << lTone;
                EXPECT_EQ(lStave.IsOnAStaveLine(lTone), lStep % 2 == 0);
            }
        }
    }
}

TEST(Sheet, BreaksBarsIntoRowsThatFit)
{
    const tSheetParams lSheet = GrandStaffSheet({300, 300, 200, 900, 100, 100});

    std::vector<int> lRows;
    for (const tStaffBar& lBar : lSheet.Bars())
        lRows.push_back(lBar.RowIndex);
    EXPECT_EQ(lRows, (std::vector{0, 0, 1, 2, 3, 3})) << "an overlong bar gets a row of its own";
    EXPECT_EQ(lSheet.Bars().GetFirstBarInRow(3), 4);
    EXPECT_EQ(lSheet.Bars().GetLastBarInRow(0), 1);
    EXPECT_EQ(lSheet.Bars().GetLastBarInRow(4), -1);
    EXPECT_EQ(lSheet.Bars()[5].BarRect.Left, cFirstBarLeft + 100);
    EXPECT_EQ(lSheet.SystemRowRects()[3].Right, lSheet.Bars()[5].BarRect.Right);

    const tRect lMargins = lSheet.SystemMarginsPixels();
    EXPECT_EQ(lSheet.ScoreRect().Height(), lMargins.Top + 4 * lSheet.RowHeight() + lMargins.Bottom);
    const tRect lGrand = lSheet.Staves().GetGrandRowRect(1, 3);
    EXPECT_EQ(lGrand.Top, lSheet.SystemRowRects()[3].Top + lSheet.Staves()[0].TopMarginPixel());
    EXPECT_EQ(lGrand.Top, lSheet.Bars()[5].StaveLinesTop);
    EXPECT_EQ(lGrand.Bottom, lSheet.Bars()[5].StaveLinesBottom);
    EXPECT_EQ(lSheet.Staves()[1].GetRowRect(3).Height(), 4 * lSheet.LineHeight() + 1);
}

TEST(Sheet, EveryHeightBelongsToOneStaveAndRow)
{
    const tSheetParams lSheet = GrandStaffSheet({400, 400});

    std::vector<tStaveAndRow> lMet;
    for (int lY = 0; lY <= lSheet.ScoreRect().Bottom; ++lY) {
        const tStaveAndRow lHit = lSheet.GetStaveAndRow(-1, lY);
        if (lMet.empty() || lMet.back() != lHit)
            lMet.push_back(lHit);
    }
    EXPECT_EQ(lMet, (std::vector<tStaveAndRow>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {}}));

    const tPoint lInSecondBar = lSheet.Bars()[1].BarRect.Center();
    EXPECT_EQ(lSheet.Bars().GetBarAtPoint(lInSecondBar.X, lInSecondBar.Y), 1);
    EXPECT_EQ(lSheet.Bars().GetBarAtPoint(cFirstBarLeft - 1, lInSecondBar.Y), -1);
    EXPECT_EQ(lSheet.Bars().GetBarAtPoint(cFirstBarLeft + 400, lInSecondBar.Y), -1);
}

TEST(Sheet, MarkingsGetRoomAndAreHitOnlyWhenAskedFor)
{
    tSheetParams lSheet = GrandStaffSheet({200});
    lSheet.SetOption(soShowStaveMarkings, true);
    lSheet.Staves()[0].SetMarkingType(tStaveVoiceType::svtNormal, tStaveMarkingType::smtEvaluated);
    lSheet.CalculateBarsAndRows(cSheetWidth);

    const tRect lMarking = lSheet.Staves()[0].GetRowRectMarkingShowRect(0);
    const tPoint lCenter = lMarking.Center();
    EXPECT_GT(lMarking.Left, 0);
    EXPECT_TRUE(lSheet.Staves()[0].GetRowRectMarkingClickRect(0).Contains(lCenter));
    EXPECT_TRUE(lSheet.Staves()[1].GetRowRectMarkingClickRect(0).IsEmpty());
    EXPECT_EQ(lSheet.GetStaveAndRow(lCenter.X, lCenter.Y, true), (tStaveAndRow{0, 0}));
    EXPECT_FALSE(lSheet.GetStaveAndRow(lCenter.X, lCenter.Y, false).IsValid());
    EXPECT_FALSE(lSheet.GetRowRectMarkingChordsShowRect(0, 0).Intersects(lMarking));
}

TEST(Sheet, AnEmptySheetOffersOneBlankBarAcrossItsWidth)
{
    tSheetParams lSheet = GrandStaffSheet({});
    ASSERT_EQ(lSheet.Bars().Count(), 1);
    EXPECT_EQ(lSheet.Bars()[0].LineType, tBarLineType::blNone);
    EXPECT_EQ(lSheet.Bars().GetBarAtPoint(650, lSheet.Bars()[0].StaveLinesTop), 0);

    lSheet.Bars().SetBarCount(1, 120);
    EXPECT_EQ(lSheet.Bars()[0].LineType, tBarLineType::blStandard);
}

TEST(Sheet, BarPlayingStripRunsOnPastTheLastBarOnlyWhenAllowed)
{
    const tSheetParams lSheet = GrandStaffSheet({200});
    const tRect lStrip = lSheet.GetBarPlayingRect(0, false);

    EXPECT_FALSE(lStrip.IsEmpty());
    EXPECT_FALSE(lStrip.Intersects(lSheet.GetPlayCursorRect(0)));
    EXPECT_TRUE(lSheet.GetBarPlayingRect(2, false).IsEmpty());
    EXPECT_EQ(lSheet.GetBarPlayingRect(2, true), lStrip.Translated(400, 0));
    EXPECT_TRUE(lSheet.GetBarPlayingRect(3, true).IsEmpty());
    EXPECT_TRUE(lSheet.GetBarPlayingRect(-1, true).IsEmpty());
}

TEST(Sheet, MarginsFollowTheZoomButNotBelowTheirMinimum)
{
    tSheetParams lSheet;
    lSheet.SetSystemMarginsScaled({100, 200, 300, 400});
    lSheet.SetSystemMarginsScaled({-1, 0, -1, -1});
    lSheet.SetMinimumSystemMargins({-1, -1, -1, 90});
    lSheet.SetLineHeight(20);
    EXPECT_EQ(lSheet.SystemMarginsPixels(), (tRect{20, 0, 60, 90}));
    EXPECT_EQ(lSheet.Staves().AddStave(ctG).StaveHeight(), 81);
}

TEST(Stave, MarginsAreKeptScaledAndTurnedIntoPixelsAboveTheirMinimum)
{
    tSheetParams lSheet;
    lSheet.SetLineHeight(20);
    tStave& lStave = lSheet.Staves().AddStave(ctG);
    // Hundredths of the line height: 300 are three lines; a pixel value rounds to the nearest.
    for (const auto& [lScaled, lMinimum, lPixels] : {std::tuple{300, 0, 60}, {300, 400, 80}, {0, 0, 0}, {52, 0, 10}}) {
        lStave.SetTopMarginScaled(lScaled);
        lStave.SetBottomMarginScaled(lScaled);
        lStave.SetMinimumTopMarginScaled(lMinimum);
        lStave.SetMinimumBottomMarginScaled(lMinimum);
        EXPECT_EQ(lStave.TopMarginScaled(), lScaled) << "the minimum leaves what was asked for alone";
        EXPECT_EQ(lStave.BottomMarginScaled(), lScaled);
        EXPECT_EQ(lStave.TopMarginPixel(), lPixels) << lScaled << " above at least " << lMinimum;
        EXPECT_EQ(lStave.BottomMarginPixel(), lPixels) << lScaled << " below at least " << lMinimum;
    }
}

TEST(System, GrandStaffSurvivesBracketsAndDissolvesWithItsPartner)
{
    tSystem lSystem;
    lSystem.ResetToClef(tCleffSettingV6::csGrandStaff);
    lSystem[0].SetGroupType(tStaveGroupType::sgtBracketBegin);
    lSystem.SetSelectedStaveIndex(1);
    lSystem.InsertStave(0, ctC);
    EXPECT_EQ(lSystem.UpperStaveIndex(2), 1);
    EXPECT_EQ(lSystem.SelectedStaveIndex(), 2);

    lSystem.DeleteStave(2);
    EXPECT_FALSE(lSystem[1].IsPartOfGrandStaff());
    EXPECT_EQ(lSystem.SelectedStaveIndex(), -1);
}
