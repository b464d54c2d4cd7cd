#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/sqlite.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/scores/stream_score_lib.h"
#include "library/strings.h"
#include "music/lists/voice_list_edit.h"
#include "support/foundation/test_environment.h"
#include "support/library/test_scores.h"

#include <gtest/gtest.h>

namespace {

constexpr tScoreID cHighID = 0xFEDCBA9876543210;

QStringList Titles(tScoreList aScores)
{
    aScores.Sort(false);
    QStringList lTitles;
    for (const auto& lScore : aScores)
        lTitles.append(lScore->Title());
    return lTitles;
}

QByteArray Chunk(const tStreamScoreLib& aLibrary)
{
    tStreamWriter lStream;
    aLibrary.SaveToStream(lStream);
    return lStream.Data();
}

bool LoadBody(tStreamScoreLib& aLibrary, const QByteArray& aBody)
{
    tStreamReader lStream(aBody);
    return aLibrary.LoadFromStream(lStream, aBody.size());
}

class ScoreDatabase : public testing::Test {
protected:
    ScoreDatabase() { fLibrary.SetPath(fFile); }

    QStringList StoredTitles() const
    {
        tSQLiteScoreLib lOther;
        lOther.SetPath(fFile);
        return Titles(lOther.Scores());
    }

    QString fFile = TestPath("songdatabase.db");
    QString fOtherFile = TestPath("other.db");
    tSQLiteScoreLib fLibrary;
};

template <class T>
class ScoreChunk : public testing::Test {
};
using tChunkLibraries = testing::Types<tStreamScoreLib, tSQLiteStreamScoreLib>;
TYPED_TEST_SUITE(ScoreChunk, tChunkLibraries);

}  // namespace

TEST(LibScore, TakesItsColumnsFromTheVoicesAndPutsChordSymbolsFirst)
{
    const auto lScore = MakeTestScore(1, "Duet", {"[C4 E4]/1 D4/1", "x/1 x/1", "C4:cq7/1"});
    tVoiceListEdit& lVoices = lScore->GetVoiceList();
    lVoices.Key().SetSignature(-3);
    lVoices.Key().SetScale(tScaleMode::roMinor);
    lScore->VoiceListChanged();

    const auto lStored = lScore->Clone();
    EXPECT_EQ(lStored->Key(), -3);
    EXPECT_EQ(lStored->ScaleMode(), tScaleMode::roMinor);
    EXPECT_EQ(lStored->BarCount(), 2);
    EXPECT_EQ(lStored->VoiceCountString(), "2+Chords");
    EXPECT_EQ(VoicesText(lStored->GetVoiceList()), "C4:cq7 || [C4 E4] | D4 || x | x");
    EXPECT_EQ(lStored->VoiceIndexString(0) + lStored->VoiceIndexString(2), "Chords2.");
    EXPECT_TRUE(lStored->VoiceIndexIsPolyphonic(1));
    EXPECT_FALSE(lStored->VoiceIndexHasPitch(2) || lStored->VoiceIndexHasPitch(3));
}

TEST(ScoreLibrary, FiltersAndListsCategories)
{
    tStreamScoreLib lLibrary;
    for (const QStringList& lRow :
         {QStringList{"minuet", "Bach", "Dance"}, {"Air", "Bach", "Song"}, {"Minuet 2", "Mozart", "Dance"}}) {
        const auto lScore = lLibrary.CreateNewScore();
        lScore->SetTitle(lRow[0]);
        lScore->SetComposer(lRow[1]);
        lScore->SetCategory(lRow[2]);
        lLibrary.WriteScore(lScore);
    }
    EXPECT_EQ(lLibrary.ReadCategories(), QStringList({"Dance", "Song"}));
    EXPECT_EQ(Titles(lLibrary.GetFilteredScorelist({.Category = ProgStr(str::AllCategories)})),
              QStringList({"Air", "minuet", "Minuet 2"}));
    EXPECT_EQ(Titles(lLibrary.GetFilteredScorelist({.Category = "Song"})), QStringList{"Air"});
    EXPECT_EQ(Titles(lLibrary.GetFilteredScorelist({.Title = "NUE", .Composer = "bach"})), QStringList{"minuet"});
}

TEST(ScoreLibrary, CopiesAreIndependentAndKeepTheirIds)
{
    tStreamScoreLib lSource;
    for (const tScoreID lID : {1, 2, 3})
        lSource.WriteScore(MakeTestScore(lID, QString::number(lID)));
    tStreamScoreLib lCopy;
    const tScoreIDSet lWanted{1, 2, 9};
    lCopy.CopyScoresFromLibrary(lSource, &lWanted);
    lCopy.AddCopyOfScore(*lSource.GetScoreByUniqueID(2))->SetTitle("Edited");
    EXPECT_EQ(Titles(lCopy.Scores()), QStringList({"1", "Edited"}));

    lSource.RemoveUnusedScores({2, 3});
    lCopy.Assign(lSource);
    EXPECT_EQ(Titles(lCopy.Scores()), QStringList({"2", "3"}));
}

TEST(ScoreLibrary, ReadsIdLists)
{
    EXPECT_TRUE(tScoreLibraryBase::ReadIdListFromCSV(TestPath("ids.csv")).empty());
    ASSERT_TRUE(SafeReplaceFile(TestPath("ids.csv"), "7, 18364758544493064720,\r\n-1,oops\n"));
    EXPECT_EQ(tScoreLibraryBase::ReadIdListFromCSV(TestPath("ids.csv")), (tScoreIDSet{7, cHighID, UINT64_MAX}));
}

TYPED_TEST(ScoreChunk, EqualScoresGiveEqualBytesAndComeBack)
{
    const auto lFirst = MakeTestScore(cHighID, "Étude");
    const auto lSecond = MakeTestScore(5, "Duet", {"C4/1", "x/1"});
    TypeParam lLibrary, lReversed, lLoaded;
    lLibrary.WriteScore(lFirst);
    lLibrary.WriteScore(lSecond);
    lReversed.WriteScore(lSecond);
    lReversed.WriteScore(lFirst);
    EXPECT_EQ(Chunk(lLibrary), Chunk(lReversed));

    tStreamReader lStream(Chunk(lLibrary));
    const tChunkHeader lHeader = lStream.TryReadChunkHeader().value();
    EXPECT_EQ(lHeader.Id, TypeParam::cChunkId);
    ASSERT_TRUE(lLoaded.LoadFromStream(lStream, lHeader.Length));
    EXPECT_TRUE(lStream.AtEnd());
    EXPECT_EQ(lLoaded.GetScoreByUniqueID(cHighID)->Record(), lFirst->Record());
    EXPECT_EQ(lLoaded.GetScoreByUniqueID(5)->Record(), lSecond->Record());
}

TYPED_TEST(ScoreChunk, SurvivesAnyBytes)
{
    TypeParam lLibrary;
    lLibrary.WriteScore(MakeTestScore(1));
    const QByteArray lBody = Chunk(lLibrary).mid(8);
    EXPECT_FALSE(LoadBody(lLibrary, lBody.left(lBody.size() / 2)));
    EXPECT_FALSE(LoadBody(lLibrary, QByteArray(200, 'x')));
    EXPECT_EQ(lLibrary.GetTotalCount(), 1);
    for (qsizetype lPosition = 0; lPosition < lBody.size(); ++lPosition)
        if (lBody[lPosition] != 0)
            LoadBody(lLibrary, QByteArray(lBody).replace(lPosition, 1, "\xFF"));
}

TEST_F(ScoreDatabase, StoresEditsAndRemoves)
{
    EXPECT_EQ(fLibrary.GetTotalCount(), 0);
    const auto lScore = MakeTestScore(cHighID, "Old");
    ASSERT_TRUE(fLibrary.WriteScore(lScore));
    ASSERT_TRUE(fLibrary.WriteScore(MakeTestScore(2, "Two")));
    lScore->SetTitle("'); DROP TABLE scores; --");
    ASSERT_TRUE(fLibrary.WriteScore(lScore));
    EXPECT_EQ(fLibrary.GetScoreByUniqueID(cHighID), lScore);
    EXPECT_EQ(StoredTitles(), QStringList({lScore->Title(), "Two"}));

    fLibrary.Refresh();
    EXPECT_EQ(fLibrary.GetScoreByUniqueID(cHighID)->Record(), lScore->Record());
    EXPECT_TRUE(fLibrary.Remove(*lScore));
    EXPECT_FALSE(fLibrary.Remove(*lScore));
    EXPECT_EQ(StoredTitles(), QStringList{"Two"});
}

TEST_F(ScoreDatabase, HoldsItsLockOnlyWhileOpen)
{
    const auto lScore = MakeTestScore(1, "One");
    ASSERT_TRUE(fLibrary.Open(false));
    ASSERT_TRUE(fLibrary.WriteScore(lScore));
    ExpectReport("in use");
    EXPECT_EQ(StoredTitles(), QStringList());
    SettleReports();

    fLibrary.Close(true);
    EXPECT_EQ(StoredTitles(), QStringList{"One"});
    EXPECT_EQ(fLibrary.GetScoreByUniqueID(1), lScore);
}

TEST_F(ScoreDatabase, ImportsOnlyTheExportedScoresThatAreNew)
{
    ASSERT_TRUE(fLibrary.WriteScore(MakeTestScore(1, "Mine")));
    ASSERT_TRUE(fLibrary.ExportDatabase(fOtherFile, tScoreList({MakeTestScore(9, "Replaced")})));
    ASSERT_TRUE(fLibrary.ExportDatabase(fOtherFile, tScoreList({MakeTestScore(1, "Theirs"), MakeTestScore(2, "New")})));
    EXPECT_EQ(fLibrary.ImportDatabase(fOtherFile), 1);
    EXPECT_EQ(fLibrary.ImportDatabase(fOtherFile), 0);
    EXPECT_EQ(Titles(fLibrary.Scores()), QStringList({"Mine", "New"}));

    ExpectReport("library itself");
    EXPECT_FALSE(fLibrary.ExportDatabase(fFile, {}));
    EXPECT_EQ(StoredTitles(), QStringList({"Mine", "New"}));
}

TEST_F(ScoreDatabase, AFailedImportChangesNothing)
{
    EXPECT_ANY_THROW(fLibrary.ImportDatabase(fOtherFile));
    EXPECT_FALSE(OSFileExists(fOtherFile));
    const auto lDamaged = std::make_shared<tLibScore>(tScoreRecord{.UniqueId = 2, .EncodedVoices = "\1"});
    ASSERT_TRUE(fLibrary.ExportDatabase(fOtherFile, tScoreList({MakeTestScore(1), lDamaged})));
    EXPECT_ANY_THROW(fLibrary.ImportDatabase(fOtherFile));
    EXPECT_EQ(StoredTitles(), QStringList());
}

TEST_F(ScoreDatabase, ANewerOrDamagedFileIsReportedOnceAndLeftAsItIs)
{
    const std::pair<const char*, const char*> cCases[]{{"PRAGMA user_version = 2", "newer version"},
                                                       {"UPDATE scores SET meter = 99", "damaged"},
                                                       {"ALTER TABLE scores RENAME TO recipes", "not a score database"},
                                                       {nullptr, "not a score database"}};
    for (const auto& [lDamage, lMessage] : cCases) {
        ASSERT_TRUE(tSQLiteScoreLib().ExportDatabase(fFile, tScoreList({MakeTestScore(1)})));
        if (lDamage)
            tSQLiteDatabase::Open(fFile, tSQLiteAccess::ReadWrite).Exec(lDamage);
        else
            ASSERT_TRUE(SafeReplaceFile(fFile, QByteArray(5000, 'x')));
        const auto lBytes = OSReadFile(fFile);

        ExpectReport(lMessage);
        fLibrary.Refresh();
        EXPECT_EQ(fLibrary.GetTotalCount(), 0);
        EXPECT_EQ(ReportCount(lMessage), 1);
        EXPECT_FALSE(fLibrary.WriteScore(MakeTestScore(2)));
        EXPECT_EQ(OSReadFile(fFile), lBytes);
        SettleReports();

        tSQLiteScoreLib lImporting;
        lImporting.SetPath(fOtherFile);
        EXPECT_ANY_THROW(lImporting.ImportDatabase(fFile));
    }
}
