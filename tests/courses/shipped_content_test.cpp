#include "courses/catalog/course_cache.h"
#include "courses/catalog/course_icons.h"
#include "courses/catalog/standard_courses.h"
#include "courses/model/course.h"
#include "courses/model/lesson_setups.h"
#include "foundation/assets/assets.h"
#include "foundation/random.h"
#include "music/voices/voice_text.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/questions/answer_scoring.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <set>

using enum tExerciseID;

namespace {

/// What the program preloads from its assets, with the titles of the loaded language.
void LoadShippedPresets(tCustomExSetupPresets& aPresets)
{
    const tAssetData* lAsset = gAssetContainer->GetAsset("AID_FactoryPresetsXML");
    ASSERT_NE(lAsset, nullptr);
    aPresets.LoadFromXMLStream(lAsset->Data, true);
    aPresets.LoadFactoryTitlesLanguage();
}

/// As the home screen finds it in the program folder.
std::shared_ptr<tCourse> LoadShippedCourse(tCourseType aType)
{
    tStandardCourses::Initialize();
    return gCourseCache.GetCourse(tStandardCourses::GetBestLangFilePath(aType, "English_US"), CourseCategoryOf(aType));
}

std::vector<tCourseLesson*> LessonsOf(const tCourse& aCourse)
{
    std::vector<tCourseLesson*> lLessons;
    for (const tExerciseID lList : cEnumMembers<tExerciseID>) {
        for (const auto& lModule : aCourse.GetModuleList(lList)) {
            for (const auto& lLesson : *lModule)
                lLessons.push_back(lLesson.get());
        }
    }
    return lLessons;
}

/// Whether the lesson's text says that its tones sound together; then its setup must play them so.
bool SaysItSoundsTogether(const tCourseLesson& aLesson)
{
    const auto* lChords = dynamic_cast<const tChordExSetup*>(aLesson.ExSetup().get());
    if (!lChords || !QRegularExpression(R"re(\b(together|at once)\b)re").match(aLesson.Description()).hasMatch())
        return false;
    EXPECT_EQ(lChords->PlayMethodSet(), tPlayStyleSet{tPlayMethodFileV6::pcHarmonic}) << qPrintable(aLesson.OwnTitle());
    return true;
}

class ShippedContent : public testing::Test {
protected:
    ShippedContent() { LoadShippedPresets(fPresets); }
    ~ShippedContent() override { gCourseCache.Clear(); }

    const tScopedToneLibrary fLibrary;
    tCustomExSetupPresets fPresets;
};

}  // namespace

TEST_F(ShippedContent, EachExerciseHasSeveralPresetsWithTitlesAndIdsOfTheirOwn)
{
    std::set<QString> lIDs;
    std::set<QString> lTitles;
    for (const tExerciseID lExercise : cAllExercises) {
        SCOPED_TRACE(qPrintable(EnumName(lExercise)));
        int lCount = 0;
        for (const tPresetPtr& lPreset : fPresets.PresetsOf(lExercise)) {
            if (lPreset->IsFactoryDefault())
                continue;
            ++lCount;
            EXPECT_TRUE(lPreset->FactoryID().startsWith("fi"));
            EXPECT_TRUE(lIDs.insert(lPreset->FactoryID()).second) << qPrintable(lPreset->FactoryID());
            EXPECT_TRUE(lTitles.insert(lPreset->Title()).second) << qPrintable(lPreset->Title());
            EXPECT_FALSE(lPreset->Title().isEmpty() || lPreset->IsModified());
        }
        EXPECT_GE(lCount, 3);
    }
}

TEST_F(ShippedContent, TheGeneralCourseIsCataloguedAndTeachesEveryExercise)
{
    const auto lCourse = LoadShippedCourse(tCourseType::ctStandard);
    ASSERT_TRUE(lCourse);
    EXPECT_EQ(CourseCategoryOf(tCourseType::ctStandard), tCourseCategory::ccStandardSomeFree);
    EXPECT_TRUE(tStandardCourses::CourseFileExists(tCourseType::ctStandard, "English_US"));
    const tCourseHeader& lHeader = *lCourse->Header();
    EXPECT_EQ(tCourseHeader::LookupWorkbookVersion(lHeader.GetWorkbookID()), tStdCourseIndexId::citStdCourse);
    EXPECT_FALSE(lHeader.Title.isEmpty() || lHeader.Description.isEmpty());
    EXPECT_FALSE(lHeader.Assets->GetText(tCourseAssetStrIndex::casShortDescription).isEmpty());
    EXPECT_FALSE(tCourseIconAssets::CreateHeaderBitmap(lHeader).isNull());
    int lWithScores = 0;
    for (const tCourseLesson* lLesson : LessonsOf(*lCourse)) {
        SaysItSoundsTogether(*lLesson);
        const tLessonScoreRefList* lScores = ScoreReferences(*lLesson);
        lWithScores += lScores && lScores->Count() > 0 && lLesson->ExSetup()->ExSetupHasScores();
    }
    EXPECT_GE(lWithScores, 3);
    for (const tExerciseID lExercise : cAllExercises) {
        SCOPED_TRACE(qPrintable(EnumName(lExercise)));
        EXPECT_GE(lCourse->GetModuleList(lExercise).Count(), 1);
        for (const auto& lModule : lCourse->GetModuleList(lExercise)) {
            EXPECT_FALSE(lModule->OwnTitle().isEmpty());
            for (const auto& lLesson : *lModule)
                EXPECT_FALSE(lLesson->OwnTitle().isEmpty() || lLesson->Description().isEmpty());
        }
    }
}

TEST_F(ShippedContent, TheBeginnersCourseComesFirstAndTeachesWithPicturesAndExamples)
{
    const auto lCourse = LoadShippedCourse(tCourseType::ctTesmo);
    ASSERT_TRUE(lCourse);
    EXPECT_LT(tStandardCourses::VisibleIndex(tCourseType::ctTesmo),
              tStandardCourses::VisibleIndex(tCourseType::ctStandard));
    EXPECT_EQ(CourseCategoryOf(tCourseType::ctTesmo), tCourseCategory::ccStandardSomeFree);
    const tCourseHeader& lHeader = *lCourse->Header();
    EXPECT_TRUE(lCourse->IsMixed());
    EXPECT_EQ(tCourseHeader::LookupWorkbookVersion(lHeader.GetWorkbookID()), tStdCourseIndexId::citTesmolan);
    EXPECT_FALSE(tCourseIconAssets::CreateHeaderBitmap(lHeader).isNull());

    int lTexts = 0;
    int lExamples = 0;
    int lPictures = 0;
    int lSupplemental = 0;
    int lTogether = 0;
    for (const tCourseLesson* lLesson : LessonsOf(*lCourse)) {
        SCOPED_TRACE(qPrintable(lLesson->OwnTitle()));
        EXPECT_FALSE(lLesson->OwnTitle().isEmpty() || lLesson->Description().isEmpty());
        const bool lInstruction = lLesson->IsOptionSet(tLessonOption::loInstructionLesson);
        lTexts += lInstruction && !lLesson->ExSetup();
        lExamples += lInstruction && lLesson->ExSetup();
        lSupplemental += lLesson->SupplementalQuestions() > 0;
        lTogether += SaysItSoundsTogether(*lLesson);
        const QRegularExpressionMatch lImage =
            QRegularExpression(R"re(<img src="([^"]+)">)re").match(lLesson->Description());
        if (lImage.hasMatch()) {
            ++lPictures;
            const QByteArray lPicture = lHeader.Assets->GetBytes(lImage.captured(1));
            EXPECT_FALSE(QImage::fromData(lPicture, "PNG").isNull()) << qPrintable(lImage.captured(1));
        }
    }
    EXPECT_GE(lTexts, 1);
    EXPECT_GE(lExamples, 2);
    EXPECT_GE(lPictures, 2);
    EXPECT_GE(lSupplemental, 1);
    EXPECT_GE(lTogether, 3);
}

TEST_F(ShippedContent, EveryPresetAndLessonAsksWithoutWarningAndTheTrueAnswerScoresFull)
{
    std::vector<std::pair<QString, std::shared_ptr<tExSetupBase>>> lSetups;
    for (const tPresetPtr& lPreset : fPresets.Presets()) {
        if (!lPreset->IsFactoryDefault())
            lSetups.emplace_back(lPreset->FactoryID() + " " + lPreset->Title(), lPreset->ExSetup());
    }
    for (const tCourseType lType : {tCourseType::ctStandard, tCourseType::ctTesmo}) {
        const auto lCourse = LoadShippedCourse(lType);
        ASSERT_TRUE(lCourse);
        for (const tCourseLesson* lLesson : LessonsOf(*lCourse)) {
            if (lLesson->ExSetup())
                lSetups.emplace_back(lLesson->OwnTitle(), lLesson->ExSetup());
        }
    }
    EXPECT_GT(lSetups.size(), 80U);

    for (const auto& [lName, lSetup] : lSetups) {
        const tExerciseID lExercise = lSetup->ExerciseID();
        tQuestionBench lBench(lExercise);
        lBench.Setup->Assign(*lSetup);
        lBench.Apply();
        for (std::uint32_t lSeed = 0; lSeed < 20; ++lSeed) {
            SeedRandom(lSeed);
            SCOPED_TRACE(qPrintable(EnumName(lExercise) + " " + lName + ": " + VoiceText(lBench.Next())));
            ASSERT_FALSE(lBench.Voice->IsEmpty());
            if (lExercise != excRhythmCorr) {
                ASSERT_EQ(ScoreAnswer(lBench, false), 100);
            }
        }
    }
}
