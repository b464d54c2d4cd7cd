#include "controls/tiles/collection.h"
#include "foundation/assets/assets.h"
#include "foundation/prog_str.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class Collection : public testing::Test {
protected:
    Collection()
    {
        fTiles->Options() = {34, 0x28E1C37F, 25, 250, 122, 0x33000000};
        fTiles->resize(844, 520);
        AddSection({3, 2, 12});
        AddSection({1, 7, 10, 8});
        fTiles->UpdateControls();
    }

    void AddSection(std::initializer_list<int> aExercises)
    {
        tCtrlCollectionSection& lSection = fTiles->AddSection();
        lSection.Header()->SetText(tProgStr::ExerciseGroupTitle(static_cast<tExerciseGroup>(lSection.IndexInList())));
        for (const int lExercise : aExercises) {
            tCtrlCollectionItem* lTile = lSection.AddItem();
            lTile->SetImageActivityIcon(BitmapLoadFromResource("AID_LargeEx_" + QString::number(lExercise)));
            lTile->SetActivityTitle(tProgStr::SectionLine(static_cast<tExerciseID>(lExercise)));
            lTile->SetActivityDescription(tProgStr::ExerciseShortDescription(static_cast<tExerciseID>(lExercise)));
        }
    }

    tCtrlCollectionItem* Tile(int aSection, int aItem) const { return fTiles->Section(aSection).Item(aItem); }
    QPoint Place(int aSection, int aItem) const { return Tile(aSection, aItem)->mapTo(fTiles, QPoint()); }
    std::pair<int, int> Selection() const { return {fTiles->SelectedSection(), fTiles->SelectedItem()}; }

    tTestWindow fWindow{{844, 520}};
    tCtrlCollection* fTiles = fWindow.Add<tCtrlCollection>({});
    QScrollBar* fBar = fTiles->findChild<QScrollBar*>();
};

}  // namespace

TEST_F(Collection, TilesReflowWithTheWidth)
{
    EXPECT_EQ(Place(0, 0), QPoint(18, 41));
    EXPECT_EQ(Place(0, 2), QPoint(586, 41));
    EXPECT_EQ(Place(1, 3), QPoint(18, 177 + 41 + 129));
    EXPECT_TRUE(fBar->isHidden());
    EXPECT_EQ(fTiles->GetMinItemWidth(3), 267);

    fTiles->SelectItem(0, 1);
    fTiles->resize(844, 400);
    SaveSnapshot(RenderWidget(&fWindow), "tiles");
    fTiles->resize(100, 400);
    EXPECT_FALSE(fBar->isHidden());
    EXPECT_EQ(Place(0, 1) - Place(0, 0), QPoint(0, 129));
}

TEST_F(Collection, HeadersCoverWhatLiesBehindTheTranslucentCollection)
{
    const QImage lHeader = RenderWidget(fTiles->Section(1).Header());
    ASSERT_FALSE(lHeader.isNull());
    for (int lY = 0; lY < lHeader.height(); ++lY)
        for (int lX = 0; lX < lHeader.width(); ++lX)
            ASSERT_EQ(qAlpha(lHeader.pixel(lX, lY)), 255) << lX << "," << lY;
}

TEST_F(Collection, SelectionIsClampedAndScrolledIntoView)
{
    fTiles->resize(844, 200);
    fTiles->SelectItem(5, 0);
    EXPECT_EQ(Selection(), std::pair(1, 0));
    EXPECT_EQ(Place(1, 0).y(), 41);
    fTiles->SelectItem(1, 9);
    EXPECT_EQ(Place(1, 3).y() + 122, 200);
    EXPECT_TRUE(Tile(1, 3)->IsSelected());
    EXPECT_FALSE(Tile(1, 0)->IsSelected());
    fTiles->SelectItem(0, -1);
    EXPECT_EQ(Selection(), std::pair(-1, -1));
}

TEST_F(Collection, ATileInViewStillBringsItsHeadingToTheTopAndNewTilesBeginAtTheTop)
{
    fTiles->resize(844, 250);
    fBar->setValue(100);
    ASSERT_EQ(Place(1, 0).y(), 118);
    fTiles->SelectItem(1, 0);  // already in full view, yet its section's heading comes to the top
    EXPECT_EQ(Place(1, 0).y(), 41);
    EXPECT_LT(Place(0, 0).y(), 0);
    fTiles->Clear();
    AddSection({3, 2, 12});
    AddSection({1, 7, 10, 8});
    fTiles->UpdateControls();
    EXPECT_EQ(Place(0, 0).y(), 41);
}

TEST_F(Collection, ADoubleClickStaysWithTheTileThatItsFirstClickChose)
{
    fTiles->resize(844, 250);
    std::vector<std::pair<int, int>> lDoubleClicked;
    QObject::connect(fTiles, &tCtrlCollection::OnItemDblClick,
                     [&](int aSection, int aItem) { lDoubleClicked.emplace_back(aSection, aItem); });
    const QPoint lAt = Place(1, 0) + QPoint(100, 20);
    MouseClick(fTiles, lAt);
    EXPECT_EQ(Selection(), std::pair(1, 0));
    MouseDoubleClick(fTiles, lAt);
    EXPECT_EQ(lDoubleClicked, (std::vector{std::pair(1, 0)}));
    // Then it comes into view as a selected tile does
    TestClock().Advance(tCtrlCollection::ClickScrollDelayMs());
    SettleWidgets();
    EXPECT_EQ(Place(1, 0).y(), 41);
}

TEST_F(Collection, ScrollsByWheelBarAndDragWithoutSelecting)
{
    fTiles->resize(844, 250);
    tSignalCount lSelections(fTiles, &tCtrlCollection::OnItemSelected);
    MouseWheel(Tile(0, 0), -2);
    EXPECT_EQ(Place(0, 0).y(), 1);
    MouseDrag(fBar, {10, 80}, {10, 2});
    EXPECT_EQ(Place(0, 0).y(), 41);

    MouseDrag(Tile(0, 1), {100, 100}, {100, 69});
    EXPECT_EQ(Place(0, 0).y(), 11);
    EXPECT_EQ(lSelections.Take(), 0);

    MouseDrag(Tile(0, 1), {100, 100}, {100, 95});
    EXPECT_EQ(lSelections.Take(), 1);
    EXPECT_EQ(Selection(), std::pair(0, 1));
}

TEST_F(Collection, DoubleClickMayRefillIt)
{
    std::pair<int, int> lReported;
    QObject::connect(fTiles, &tCtrlCollection::OnItemDblClick, [&](int aSection, int aItem) {
        lReported = {aSection, aItem};
        fTiles->Clear();
    });
    MouseDoubleClick(Tile(1, 2));
    SettleWidgets();
    EXPECT_EQ(lReported, std::pair(1, 2));
    EXPECT_TRUE(fTiles->findChildren<tCtrlCollectionItem*>().isEmpty());
}

TEST_F(Collection, LongTitleShrinksToFitAndHasAFloor)
{
    tCtrlCollectionItem* lTile = Tile(0, 0);
    lTile->SetImageActivityIcon({});
    lTile->SetActivityDescription({});
    lTile->SetActivityTitle("Identification of chords and their inversions");
    const QRect lInk = InkBounds(RenderWidget(lTile));
    EXPECT_GT(lInk.left(), 0);
    EXPECT_GT(lInk.width(), 200);

    const QImage lFitting = RenderWidget(lTile);
    lTile->SetActivityTitle(QString(1000, 'W'));
    EXPECT_NE(RenderWidget(lTile), lFitting);
}
