#include "course_test_base.h"
#include "courses/model/course_assets.h"
#include "foundation/storage/hashes.h"
#include "library/scores/stream_score_lib.h"

namespace {

class CourseStream : public tCourseTestBase {
protected:
    /// With everything that a stream can carry.
    static tCoursePtr MakeFullCourse()
    {
        tCoursePtr lCourse = MakeMixedCourse("Gehörbildung", {{excChordId, excNone}, {}, {excMelodyDict}});
        lCourse->Header()->Author = "Teacher";
        lCourse->Header()->Assets = std::make_shared<tCourseAssets>();
        lCourse->Header()->Assets->Add(tAssetData::FromText("ShortDescription", "Short"));
        lCourse->GetActiveModuleList()[2]->SetOwnTitle("Melodies");
        UseCustomChord(*lCourse, LessonAt(*lCourse, 0, 0), "Cluster");
        UseScore(*lCourse, LessonAt(*lCourse, 2, 0), *MakeTestScore(7, "Tune"));

        tCourseLesson& lLesson = LessonAt(*lCourse, 0, 0);
        lLesson.SetOwnTitle("First");
        lLesson.SetDescription("Listen");
        lLesson.SetQuestionsInLesson(12);
        lLesson.SetSupplementalQuestions(3);
        lLesson.SetUpgradeScore(85);
        lLesson.SetDowngradeScore(55);
        lLesson.SetPriorLesson(1);
        lLesson.SetOption(tLessonOption::loHasOpaqueWord, true);
        return lCourse;
    }

    static void ExpectFullCourse(const tCourse& aLoaded)
    {
        EXPECT_EQ(aLoaded.Header()->Title, "Gehörbildung");
        EXPECT_EQ(aLoaded.Header()->Author, "Teacher");
        EXPECT_EQ(aLoaded.GetActiveModuleList()[2]->GetTitle(), "Melodies");
        EXPECT_TRUE(LessonAt(aLoaded, 0, 0).IsEqual(LessonAt(*MakeFullCourse(), 0, 0)));
        EXPECT_EQ(LessonAt(aLoaded, 0, 0).ExSetup()->QuestionCount(), 12);
        EXPECT_EQ(AskedChord(LessonAt(aLoaded, 0, 0)), "Cluster");
        EXPECT_TRUE(LessonAt(aLoaded, 0, 1).IsOptionSet(tLessonOption::loInstructionLesson));
        const tLessonScoreRefList& lReferences = *ScoreReferences(LessonAt(aLoaded, 2, 0));
        ASSERT_EQ(lReferences.CountScores(), 1);
        EXPECT_EQ(lReferences[0]->GetScore()->Record(), MakeTestScore(7, "Tune")->Record());
    }

    static QByteArray Patched(QByteArray aStream, const QByteArray& aAnchor, int aOffset, const QByteArray& aBytes)
    {
        return aStream.replace(aStream.indexOf(aAnchor) + aOffset, aBytes.size(), aBytes);
    }
};

}  // namespace

TEST_F(CourseStream, CarriesChordsScoresAndAssetsInEveryVersion)
{
    for (const auto& [lVersion, lTag] : {std::pair{lv60, "KLTF"}, {lv61, "KC61"}, {lv70, "KC70"}, {lv71, "KC71"}}) {
        SCOPED_TRACE(lTag);
        const tCoursePtr lOriginal = MakeFullCourse();
        const QByteArray lStream = StreamOf(*lOriginal, lVersion);
        EXPECT_TRUE(lStream.startsWith(lTag));

        tCourse lLoaded;
        ASSERT_EQ(lLoaded.LoadCourseFromStream(lStream), lVersion);
        ExpectFullCourse(lLoaded);
        EXPECT_EQ(lLoaded.Header()->Assets->GetText(tCourseAssetStrIndex::casShortDescription), "Short");
        EXPECT_EQ(lLoaded.Header()->GetWorkbookID(), lOriginal->Header()->GetWorkbookID());
        EXPECT_EQ(lLoaded.Header()->GetLessonVersion(), lv71);
        EXPECT_EQ(UsersChords().GetCustomCount(), 0);
    }
}

TEST_F(CourseStream, MovesTheChordsOfAnOldFileIntoTheCustomRange)
{
    const tCoursePtr lOld = MakeMixedCourse("Old", {{excChordId}});
    const int lCustomID = UseCustomChord(*lOld, LessonAt(*lOld, 0, 0), "Cluster");
    tChordExSetup& lSetup = *CustomTonesSetup(LessonAt(*lOld, 0, 0));
    const int lOldID = lSetup.ToneDefinitionList()->PredefinedCount();
    lSetup.ToneDefinitionList()->GetDefinedByIDDynamic(lCustomID)->SetChordID(lOldID);
    lSetup.SetCheckedIDlist({lOldID});
    lOld->Header()->ModuleHeaders[excNone] = {{.LessonCount = 1}};
    tStreamWriter lStream;
    lStream.WriteChunk(ChunkId("KLTF"), [&] {
        lOld->Header()->WriteHeaderChunk(lStream, lv60);
        lOld->OwnToneLibrary()->SaveToStream(lStream, lv60);
        LessonAt(*lOld, 0, 0).SaveToStream(lStream, lv60);
    });

    tCourse lLoaded;
    ASSERT_EQ(lLoaded.LoadCourseFromStream(lStream.Data()), lv60);
    EXPECT_EQ(CustomTonesSetup(LessonAt(lLoaded, 0, 0))->CheckedIDlist(), tUniqueIntegerList{lCustomID});
    EXPECT_EQ(AskedChord(LessonAt(lLoaded, 0, 0)), "Cluster");
}

TEST_F(CourseStream, KeepsItsLayoutAndItsSeeds)
{
    const tCoursePtr lCourse = MakeMixedCourse("T", {{excNone}});
    lCourse->Header()->Created = 2;
    lCourse->Header()->Serial = 0;
    const QByteArray lLesson = QByteArray::fromHex("4b4c544c 12000000 00 0000 0000 14 5a 46 0a00 0000 0400 ffff 0000");
    tStreamWriter lExpected;
    lExpected.WriteBytes(QByteArray::fromHex("4b433731 4a000000 4b4c5448 28000000 0200 0000000000000040"));
    lExpected.WriteCardinal(MurmurHash3(lLesson, 0x5EED0C0D));
    lExpected.WriteBytes(QByteArray::fromHex("0000000000000000 0100 0000 0100 00 0000 0000 010054 0000 0000")
                         + lLesson);
    lExpected.WriteCardinal(MurmurHash3(lExpected.Data(), 0x4B4C5643));
    EXPECT_EQ(StreamOf(*lCourse).toHex(), lExpected.Data().toHex());
}

TEST_F(CourseStream, SavingTidiesTheCourseAndRenewsAnIdThatIsNotLocked)
{
    const tCoursePtr lCourse = MakeFullCourse();
    lCourse->AddCopyOfScore(*MakeTestScore(8));
    LessonAt(*lCourse, 0, 0).SetPriorLesson(2);
    const QByteArray lLocked = StreamOf(*lCourse);
    EXPECT_EQ(lCourse->ScoreLibrary()->GetTotalCount(), 1);
    EXPECT_EQ(LessonAt(*lCourse, 0, 0).PriorLesson(), -1);
    TestClock().Advance(1000);
    EXPECT_EQ(StreamOf(*lCourse), lLocked);

    lCourse->Header()->LockCourseID = false;
    const tWorkbookID lFirst = tCourseHeader::GetWorkbookIDFromFile(SaveTestCourse(*lCourse));
    EXPECT_EQ(lFirst, lCourse->Header()->GetWorkbookID());
    TestClock().Advance(1000);
    EXPECT_NE(tCourseHeader::GetWorkbookIDFromFile(SaveTestCourse(*lCourse)), lFirst);
}

TEST_F(CourseStream, IsRefusedWhenCutAtAnyByte)
{
    AllowReport("tFileCourse.LoadCourseFromStream");
    for (const tLessonVersion lVersion : {lv61, lv71}) {
        const QByteArray lStream = StreamOf(*MakeFullCourse(), lVersion);
        const tCoursePtr lCourse = MakeMixedCourse("Untouched");
        for (qsizetype lSize = 0; lSize < lStream.size(); ++lSize)
            ASSERT_EQ(lCourse->LoadCourseFromStream(lStream.first(lSize)), lvNotSet) << lSize;
        EXPECT_EQ(lCourse->Header()->Title, "Untouched");
    }
}

TEST_F(CourseStream, SurvivesAForgedNumberAnywhere)
{
    const QByteArray lStream = StreamOf(*MakeFullCourse());
    // The database form of the scores is large, and is skipped here.
    const qsizetype lDatabase = lStream.indexOf("KLMD") + 8;
    const qsizetype lLessons = lStream.indexOf("KLTL");
    AllowReport();
    for (qsizetype lPlace = 4; lPlace + 4 <= lStream.size(); lPlace = lPlace == lDatabase ? lLessons : lPlace + 1) {
        for (const char* lNumber : {"ffffffff", "ffffff7f", "00000000"}) {
            tCourse lCourse;
            const QByteArray lForged = QByteArray(lStream).replace(lPlace, 4, QByteArray::fromHex(lNumber));
            const auto lVersion = GuardedInternal("", [&] { return lCourse.LoadCourseFromStream(lForged); });
            ASSERT_EQ(lCourse.Lessons().size(), lVersion == lv71 ? 3U : 0U) << lPlace;
            tCourseHeader::LoadCreateHeaderFromStream(lForged);
        }
    }
    EXPECT_EQ(ReportCount("bad_alloc"), 0);
}

TEST_F(CourseStream, TellsDamageFromANewerFormat)
{
    const QByteArray lStream = StreamOf(*MakeFullCourse());
    const tCoursePtr lNewer = MakeMixedCourse("Newer");
    LessonAt(*lNewer, 0, 0).ExSetup()->AsChord()->SetChordVoicing(tChordVoicingFileV6{9});
    const struct {
        const char* What;
        QByteArray Stream;
        tLessonVersion Version;
    } cCases[] = {
        {"newer tag", Patched(lStream, "KC71", 2, "80"), lvFuture},
        {"newer setup", StreamOf(*lNewer), lvFuture},
        {"no course", "Hello, world", lvNotSet},
        {"too old", QByteArray::fromHex("a55e0000"), lvNotSet},
        {"no header", QByteArray("KC61\0\0\0\0", 8), lvNotSet},
        {"exercise 15", Patched(lStream, "KLTL", 8, "\x0f"), lvNotSet},
        {"a lesson is missing", Patched(lStream, "KLTL", 0, "XXXX"), lvNotSet},
        {"broken tones", Patched(lStream, "KLTD", 12, "\x63"), lvNotSet},
        {"broken scores", Patched(lStream, "KS75", 8, "\x63\x63\x63\x63"), lvNotSet},
        {"a module out of its place", Patched(lStream, "KLTH", 32, "\x05"), lvNotSet},
        {"a lesson of no module", Patched(lStream, "KLTL", 9, QByteArray("\x63\x00", 2)), lvNotSet},
    };
    ExpectReport("tFileCourse.LoadCourseFromStream");
    ExpectReport("Workbook from Kelvorane 4");
    for (const auto& [lWhat, lBytes, lVersion] : cCases)
        EXPECT_EQ(tCourse().LoadCourseFromStream(lBytes), lVersion) << lWhat;

    const auto lHeader = tCourseHeader::LoadCreateHeaderFromStream(Patched(lStream, "KLTL", 8, "\x0f"));
    ASSERT_TRUE(lHeader);
    EXPECT_TRUE(lHeader->HasAssetString(tCourseAssetStrIndex::casShortDescription));

    ExpectReport("newer version");
    EXPECT_FALSE(tCourse().LoadFromFileWithMessage(WriteTestFile(TestPath("New.tut"), cCases[0].Stream)));
    ExpectReport("No tone library found");
    EXPECT_FALSE(tCourse().LoadFromFile(WriteTestFile(TestPath("Bad.tut"), Patched(lStream, "KLTD", 0, "XXXX"))));
    // Damage is refused as damage, never as a failed check of the program's own.
    EXPECT_EQ(ReportCount("ASSERT"), 0);
}

TEST_F(CourseStream, LoadsWholeDespiteItsChecksumItsAssetsOrAnUnknownChunk)
{
    const QByteArray lStream = StreamOf(*MakeFullCourse());
    // Without the first form of the scores, the second is read.
    for (const QByteArray& lChanged : {Patched(lStream, "KLTA", 13, "\xff\xff"), Patched(lStream, "KS75", 0, "XXXX")}) {
        ExpectReport("checksum");
        tCourse lCourse;
        ASSERT_EQ(lCourse.LoadCourseFromStream(lChanged), lv71);
        ExpectFullCourse(lCourse);
        SettleReports();
    }
}

TEST_F(CourseStream, AFailedSaveLeavesTheOldFile)
{
    const QString lFile = SaveTestCourse(*MakeMixedCourse("Old"));
    const QByteArray lOld = ReadTestFile(lFile);
    const tCoursePtr lCourse = MakeFullCourse();
    ExpectReport("could not be saved");
    ExpectReport("tFileCourse.SaveCourseToStream");

    bool lSaved = true;
    {
        const tFullDisk lFullDisk(200);
        lSaved = lCourse->SaveToFile(lFile, lv71);
    }
    EXPECT_FALSE(lSaved);
    EXPECT_FALSE(lCourse->SaveToFile(lFile, lv63));
    LessonAt(*lCourse, 0, 0).SetDescription(QString(70'000, 'x'));
    EXPECT_FALSE(lCourse->SaveToFile(lFile, lv71));

    EXPECT_EQ(ReadTestFile(lFile), lOld);
    EXPECT_EQ(lCourse->GetCoursePath(), "");
}

TEST_F(CourseStream, ReadsTheOldAssetChunkAndSkipsANewerOne)
{
    tStreamWriter lChunks;
    lChunks.WriteChunk(tCourseAssets::cChunkId, [&] { lChunks.WriteBytes("\x03 of the future"); });
    lChunks.WriteChunk(tCourseAssets::cChunkId, [&] {
        lChunks.WriteByte(1);
        for (const char* lText : {"Id", "Short", "", "", "", "", "", "", "", ""})
            lChunks.WriteString(lText);
        lChunks.WriteSized([&] { lChunks.WriteBytes(MakeTestIcon(Qt::blue)); });
        lChunks.WriteInteger(0);
        lChunks.WriteInteger(INT32_MAX);
    });

    tStreamReader lStream(lChunks.Data());
    EXPECT_TRUE(tCourseAssets::LoadCreateFromStream(lStream)->IsEmpty());
    const auto lAssets = tCourseAssets::LoadCreateFromStream(lStream);
    EXPECT_TRUE(lStream.AtEnd());
    EXPECT_EQ(lAssets->Count(), 3);
    EXPECT_EQ(lAssets->GetText(tCourseAssetStrIndex::casShortDescription), "Short");
    EXPECT_EQ(lAssets->GetImage(tCourseAssetImgIndex::caiHomeScreenIcon).pixelColor(1, 1), Qt::blue);
    EXPECT_TRUE(lAssets->GetImage(tCourseAssetImgIndex::caiCourseBackground).isNull());
}
