#include "course_test_base.h"
#include "courses/catalog/course_builder.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/course_icons.h"
#include "courses/catalog/standard_courses.h"
#include "courses/files/course_container.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using enum tComponentType;
using enum tCourseCategory;
using enum tCourseType;

QString CourseElement(const QString& aType, const QString& aContainer, const QString& aValid = "TRUE")
{
    return QString(R"(<course type="install"><configs>
        <config name="Valid">%3</config> <config name="CourseType">%1</config>
        <config name="CourseCategory">StandardCourse</config> <config name="CourseContainerType">%2</config>
        <config name="CoursePrefix">%1</config> <config name="XmlID">%1</config>
        <config name="XmlCourseID">%1</config> <config name="DefaultVisibility">LanguageMatch</config></configs>
        <assets><asset name="HomeScreenIcon">images\icon.png</asset>
        <asset name="ShortDescription">images/short.txt</asset></assets></course>)")
        .arg(aType, aContainer, aValid);
}

/// The sources lie in a folder whose name has every mark that course paths are cut at. It is the program folder too.
class StandardCourses : public tCourseTestBase {
protected:
    StandardCourses()
    {
        gPath.Initialize(fRoot, tKelvoranePath::StandardDataRoot());
        WriteTestFile(fRoot + "Language/English_US.lan",
                      ReadTestFile(KELVORANE_PROGRAM_DIR "/Language/English_US.lan"));
        WriteTestFile(fRoot + "Language/Deutsch.lan");
        WriteTestFile(fRoot + "images/icon.png", MakeTestIcon(Qt::green));
        WriteTestFile(fRoot + "images/short.txt", "In short");
    }

    QString WriteCatalogue(const QString& aCourses) const
    {
        const QString lDocument =
            R"(<courseconfig version="1.0"><coursecontainer/><courses>)" + aCourses + "</courses></courseconfig>";
        return WriteTestFile(fRoot + "Bin/AllOS/Courses/Courses.xml", lDocument.toUtf8());
    }

    /// Builds "Jazz.tut" from one course and a text for each language, and installs it.
    void BuildComponents(tCourse& aCourse, const std::map<QString, QString>& aTexts) const
    {
        WriteCatalogue(CourseElement("Jazz", "Components"));
        SaveTestCourse(aCourse, fRoot + "Language/Jazztut_English_US.tut");
        for (const auto& [lLanguage, lText] : aTexts)
            WriteTestFile(fRoot + "Translation/JazzCourse_" + lLanguage + ".txt", lText.toUtf8());
        ASSERT_TRUE(tCourseBuilder(fRoot).CreateAllCourses());
        tStandardCourses::Initialize();
    }

    int RunTool(QStringList aOptions = {})
    {
        QProcess lTool;
        lTool.start(KELVORANE_PROGRAM_DIR "/../bin/build_courses", aOptions << fRoot);
        EXPECT_TRUE(lTool.waitForFinished());
        fToolOutput = lTool.readAllStandardOutput();
        return lTool.exitCode();
    }

    static tCoursePtr LoadJazz(const QString& aLanguage)
    {
        return gCourseCache.GetCourse(tStandardCourses::GetBestLangFilePath(ctJazz, aLanguage), ccStandard);
    }

    const QString fRoot = TestPath("a_b.tut::Jazztut_c/");
    const QString fArchive = fRoot + "Courses/Jazz.tut";
    QByteArray fToolOutput;
};

}  // namespace

TEST_F(StandardCourses, TheToolBuildsACourseThatIsCataloguedAndKeepsItsId)
{
    WriteCatalogue(CourseElement("Vindrel", "FullCourses") + CourseElement("Jazz", "FullCoursesAssets"));
    const QString lStale = WriteTestFile(fRoot + "Courses/Stale.tut");
    std::set<tWorkbookID> lIDs;
    for (const int lLessons : {1, 2}) {
        SaveTestCourse(*MakeMixedCourse("Other"), fRoot + "Language/Vindreltut_Deutsch.tut");
        SaveTestCourse(*MakeCourseByExercise("Jazz", {{excChordId, {lLessons}}}),
                       fRoot + "Language/Jazztut_English_US.tut");
        ASSERT_EQ(RunTool(), 0) << fToolOutput.toStdString();

        gCourseCache.Clear();
        tStandardCourses::Initialize();
        ASSERT_EQ(tStandardCourses::Count(), 2);
        EXPECT_EQ(tStandardCourses::ItemsType(0), ctJazz);
        const tCoursePtr lCourse = LoadJazz({});
        ASSERT_TRUE(lCourse);
        EXPECT_EQ(lCourse->GetCoursePath(), fArchive + "::English_US");
        EXPECT_EQ(lCourse->Header()->GetTitle(), "Jazz");
        EXPECT_EQ(std::ssize(lCourse->Lessons()), lLessons);
        EXPECT_EQ(tCourseIconAssets::CreateHeaderBitmap(*lCourse->Header()).pixelColor(8, 8), Qt::green);
        EXPECT_EQ(lCourse->Header()->Assets->GetText(tCourseAssetStrIndex::casShortDescription), "In short");
        lIDs.insert(lCourse->Header()->GetWorkbookID());
        TestClock().Advance(60'000);
    }
    EXPECT_EQ(lIDs.size(), 1U);
    EXPECT_FALSE(OSFileExists(lStale));
    EXPECT_EQ(gCourseCache.GetCourseTitle(tStandardCourses::GetBestLangFilePath(ctVindrel), ccStandard), "Other");

    EXPECT_EQ(RunTool({"--list", "--details"}), 0);
    EXPECT_TRUE(fToolOutput.contains("Content:Course.config, Course_English_US.tut, Course.assets"));
    QFile::remove(fRoot + "images/icon.png");
    EXPECT_EQ(RunTool(), 1);
    EXPECT_TRUE(fToolOutput.contains("AssetList OSFileExists result:0"));
}

TEST_F(StandardCourses, TheToolChecksTranslationsAgainstTheirCourseFiles)
{
    const tCoursePtr lCourse = MakeCourseByExercise("Jazz");
    BuildComponents(*lCourse, {{"English_US", lCourse->ExportAllText().join('\n') + '\n'}});
    EXPECT_EQ(RunTool({"--check-texts"}), 0) << fToolOutput.toStdString();

    lCourse->Lessons()[0]->SetOwnTitle("Changed since");
    SaveTestCourse(*lCourse, lCourse->GetCoursePath());
    EXPECT_EQ(RunTool({"--check-texts"}), 1);
    EXPECT_TRUE(fToolOutput.contains("IdenticalCourseText result:0"));
}

TEST_F(StandardCourses, EachLanguageGetsItsTextsAndTheUsersChordsKeepTheirNames)
{
    const tCoursePtr lCourse = MakeMixedCourse("Title");
    UseCustomChord(*lCourse, LessonAt(*lCourse, 0, 1), "Cluster");
    const QString lEnglish = lCourse->ExportAllText().join('\n');
    const QString lGerman = QString(lEnglish).replace("Title", "Überschrift").replace("Cluster", "Tontraube");
    UsersChords().NewCustomItem()->SetName("Mine");

    BuildComponents(*lCourse, {{"English_US", lEnglish}, {"Deutsch", lGerman}});
    EXPECT_EQ(tCourseContainer::GetSupportedLanguages(fArchive), (QStringList{"English_US", "Deutsch"}));
    const tCourseContainerComponents lRead =
        tCourseContainer::CourseContainerComponents(fArchive + "::Deutsch", cmtAll);
    EXPECT_EQ(lRead.Prefix, "Jazz");
    EXPECT_EQ(lRead.FileNames[cmtCourse], "Course.tut");
    EXPECT_EQ(lRead.FileNames[cmtLanguage], "Deutsch.language");
    EXPECT_EQ(lRead.FileNames[cmtAssets], "Course.assets");
    EXPECT_EQ(lRead.FileNames[cmtConfig], "") << "not asked for";
    EXPECT_EQ(LoadJazz("Deutsch_AT")->Header()->Title, "Überschrift");
    EXPECT_EQ(LoadJazz("Deutsch")->Header()->Language, "Deutsch");
    EXPECT_EQ(AskedChord(LessonAt(*LoadJazz("Deutsch"), 0, 1)), "Tontraube");
    EXPECT_EQ(LoadJazz("Polski")->Header()->Title, "Title");
    EXPECT_EQ(AskedChord(LessonAt(*LoadJazz("English_UK"), 0, 1)), "Cluster");
    EXPECT_EQ(tStandardCourses::GetIsVisible(ctJazz, "Deutsch"), tTriStateBoolean::tsbTrue);
    EXPECT_EQ(tStandardCourses::GetIsVisible(ctJazz, "Polski"), tTriStateBoolean::tsbFalse);
    EXPECT_EQ(tStandardCourses::GetIsVisible(ctJazz, ""), tTriStateBoolean::tsbTrue);

    // The same texts for a course without chords of its own.
    gCourseCache.Clear();
    BuildComponents(*MakeMixedCourse("Title"), {});
    EXPECT_EQ(LoadJazz("Deutsch")->Header()->Title, "Überschrift");
    EXPECT_EQ(UsersChords().GetAsTextList(), R"("Mine")");
}

TEST_F(StandardCourses, AnArchiveLoadsWithoutAFittingTextAndIsCachedOnce)
{
    BuildComponents(*MakeMixedCourse("Title"),
                    {{"English_US", MakeCourseByExercise("Other")->ExportAllText().join('\n')}});
    ExpectReport("Error importing text");
    ExpectReport("ImportAllText failed");
    EXPECT_EQ(LoadJazz("English_US")->Header()->Title, "Title");

    ExpectReport("not exists");
    AllowReport("error not set");
    const tCoursePtr lCourse = gCourseCache.GetCourse(fArchive, ccStandard);
    ASSERT_TRUE(lCourse);
    EXPECT_EQ(gCourseCache.GetCourse(fArchive, ccStandard), lCourse);
    EXPECT_EQ(gCourseCache.Count(), 2);
}

TEST_F(StandardCourses, AnArchiveThatIsCutOrLacksTheLanguageGivesNoCourse)
{
    const QString lPath = InstallStandardCourse(ctJazz);
    const QByteArray lWhole = ReadTestFile(fArchive);
    EXPECT_EQ(tCourseContainer::GetContainerTypeOfFile(lPath), tCourseContainerType::cctFullCoursesAssets);
    EXPECT_EQ(tCourseContainer::GetContainerTypeOfFile(fArchive), tCourseContainerType::cctFullCoursesAssets);
    AllowReport("WARNINTERNAL");
    EXPECT_FALSE(tCourse().LoadFromFile(fArchive + "::Polski"));

    bool lPacked = true;
    {
        const tFullDisk lFullDisk(200);
        AllowReport("tCourseContainer.CreateCourseFile");
        lPacked = tCourseContainer::CreateCourseFile(fArchive, {fRoot + "Language/English_US.lan"},
                                                     tCourseContainerType::cctFullCourses);
    }
    EXPECT_FALSE(lPacked);
    EXPECT_EQ(ReadTestFile(fArchive), lWhole);

    for (QFile lFile(fArchive); lFile.size() > 0;) {
        lFile.resize(lFile.size() - 1);
        ASSERT_FALSE(tCourse().LoadFromFile(lPath)) << lFile.size();
    }
    tStandardCourses::Initialize();
    EXPECT_EQ(tStandardCourses::Count(), 0);
    EXPECT_EQ(tCourseContainer::GetContainerTypeOfFile(fArchive), tCourseContainerType::cctNotSet);
    EXPECT_EQ(tCourseContainer::GetContainerTypeOfFile(TestPath("Missing.tut")), tCourseContainerType::cctNotSet);
}

TEST_F(StandardCourses, AnArchiveOfOneLanguageServesEveryOther)
{
    tCourseConfigRec lConfig = MakeCourseConfig(ctJazz);
    lConfig.CourseContainerType = tCourseContainerType::cctFullCourses;
    lConfig.DefaultVisibility = tDefaultVisibility::dfvLanguageMatch;
    const QString lConfigFile = fRoot + "Jazz.config";
    ASSERT_TRUE(tCourseConfig::SaveCourseConfig(lConfigFile, lConfig));
    const QString lDanish = SaveTestCourse(*MakeCourseByExercise("Dansk"), fRoot + "Jazztut_Dansk.tut");
    QDir().mkpath(ExtractFilePath(fArchive));
    ASSERT_TRUE(tCourseContainer::CreateCourseFile(fArchive, {lConfigFile, lDanish}, lConfig.CourseContainerType));
    tStandardCourses::Initialize();

    for (const QString lLanguage : {"Dansk", "English_US", "Deutsch_AT", ""})
        EXPECT_EQ(tStandardCourses::GetBestLangFilePath(ctJazz, lLanguage), fArchive + "::Dansk")
            << lLanguage.toStdString();
    EXPECT_EQ(LoadJazz("Polski")->Header()->GetTitle(), "Dansk");
    EXPECT_EQ(tStandardCourses::GetIsVisible(ctJazz, "Dansk"), tTriStateBoolean::tsbTrue);
    EXPECT_EQ(tStandardCourses::GetIsVisible(ctJazz, "English_US"), tTriStateBoolean::tsbFalse);
}

TEST_F(StandardCourses, WithoutAnArchiveTheNearestLanguageFileIsTaken)
{
    tCourseConfig::Add(MakeCourseConfig(ctQuab));
    EXPECT_EQ(tStandardCourses::GetBestLangFilePath(ctQuab), "");
    EXPECT_EQ(tStandardCourses::GetAvailableLangCourses("Polski"), "Polski:;");
    for (const QString lLanguage : {"Polski", "English_US", "Deutsch", "Deutsch_AT"}) {
        const QString lFile = WriteTestFile(fRoot + "Courses/Quabtut_" + lLanguage + ".tut");
        EXPECT_EQ(tStandardCourses::GetBestLangFilePath(ctQuab, "Deutsch_AT"), lFile);
        EXPECT_EQ(tStandardCourses::GetLanguageFromCoursePath(lFile), lLanguage);
    }
    EXPECT_EQ(tStandardCourses::GetAvailableLangCourses("Polski"), "Polski:Quab;");
}

TEST_F(StandardCourses, AreFoundByTheirStoredNamesAndFileNames)
{
    tCourseConfigRec lConfig = MakeCourseConfig(ctJazz);
    lConfig.XmlCourseID_MigrateFrom = "Swing";
    tCourseConfig::Add(MakeCourseConfig(ctQuab));
    tCourseConfig::Add(lConfig);

    EXPECT_FALSE(tStandardCourses::GetCourseTypefromXML("courseStateJazz").value().IsMigrating);
    EXPECT_TRUE(tStandardCourses::GetCourseTypefromXML("courseStateSwing").value().IsMigrating);
    EXPECT_FALSE(tStandardCourses::GetCourseTypefromXML(""));
    EXPECT_EQ(tStandardCourses::GetCourseTypefromXMLid("Jazz"), ctJazz);
    EXPECT_EQ(tStandardCourses::GetCourseTypeFromCoursePath("/x/JAZZTUT_Deutsch.tut"), ctJazz);
    EXPECT_EQ(tStandardCourses::GetCourseTypeFromCoursePath(fRoot + "Mine.tut"), ctExternalOwnChoice);
    EXPECT_LT(tStandardCourses::VisibleIndex(ctTesmo), tStandardCourses::VisibleIndex(ctStandard));

    ExpectReport("GetIndex: not found");
    ExpectReport("GetFilePrefix: not set");
    EXPECT_EQ(tStandardCourses::GetBestLangFilePath(ctZELTA), "");
}

TEST_F(StandardCourses, TheConfigurationGivesTheCategoryAndTheContainer)
{
    tCourseConfigRec lJazz = MakeCourseConfig(ctJazz);
    lJazz.CourseCategory = ccFree;  // not the category that the course type has of itself
    lJazz.CourseContainerType = tCourseContainerType::cctComponents;
    tCourseConfigRec lUnset = MakeCourseConfig(ctQuab);
    lUnset.CourseCategory = ccNotSet;
    lUnset.CourseContainerType = tCourseContainerType::cctNotSet;
    tCourseConfig::Add(lJazz);
    tCourseConfig::Add(lUnset);

    EXPECT_EQ(tStandardCourses::GetCourseCategory(ctJazz), ccFree);
    EXPECT_EQ(tStandardCourses::GetCourseContainerType(ctJazz), tCourseContainerType::cctComponents);
    ExpectReport("tStandardCourses.GetCourseCategory: not set CourseType:Quab");
    ExpectReport("tStandardCourses.GetCourseContainerType: not set CourseType:Quab");
    EXPECT_EQ(tStandardCourses::GetCourseCategory(ctQuab), ccNotSet);
    EXPECT_EQ(tStandardCourses::GetCourseContainerType(ctQuab), tCourseContainerType::cctNotSet);
    ExpectReport("GetIndex: not found");
    ExpectReport("tStandardCourses.GetCourseCategory: not set CourseType:Solfege");
    EXPECT_EQ(tStandardCourses::GetCourseCategory(ctSolfege), ccNotSet);
}

TEST_F(StandardCourses, AConfigurationComesBackWithoutItsAssets)
{
    tCourseConfigRec lConfig = MakeCourseConfig(ctSolfege);
    lConfig.AssetList = {{"Icon", "icon.png"}};
    const QByteArray lPlain = tCourseConfig::SaveToXMLStream(false, lConfig).value();
    tCourseConfigRec lRead;
    ASSERT_TRUE(tCourseConfig::LoadCourseConfig(tCourseConfig::SaveToXMLStream(true, lConfig).value(), lRead));
    lConfig.AssetList.clear();
    EXPECT_EQ(lRead, lConfig);

    AllowReport("tCourseConfig.");
    const std::pair<const char*, const char*> cFaults[] = {
        {"courseconfig", "other"}, {"0.1", "2.0"}, {"true", "yes"}, {"\"XmlID\"", "\"Colour\""}, {"configs", "figs"}};
    for (const auto& [lOld, lNew] : cFaults) {
        tCourseConfigRec lRecord;
        EXPECT_FALSE(tCourseConfig::LoadFromXMLStream(QByteArray(lPlain).replace(lOld, lNew), false, lRecord)) << lNew;
    }
    EXPECT_TRUE(tCourseConfig::LoadFromXMLStream(QByteArray(lPlain).replace("Solfege", "solfege"), false, lRead));
    EXPECT_EQ(lRead.CourseType, ctExternalOwnChoice);
}

TEST_F(StandardCourses, TheCatalogueEndsBeforeItsFirstInvalidCourse)
{
    ExpectReport("ReadXMLConfigsNodes");
    ExpectReport("ReadXMLCoursesNodes");
    EXPECT_FALSE(tCourseConfig::LoadCoursesConfig(WriteCatalogue(
        CourseElement("ZELTA", "Components").replace("install", "draft") + CourseElement("Jazz", "Components")
        + CourseElement("Quab", "Components", "false") + CourseElement("Tesmo", "Components"))));
    ASSERT_EQ(tCourseConfig::Count(), 1);
    EXPECT_EQ(tCourseConfig::CourseConfigRec(0).AssetList.size(), 2U);
}

TEST_F(StandardCourses, ComponentsAreNamedAfterTheirArchive)
{
    const QString lPath = fRoot + "Theory.tut::English_US";
    EXPECT_FALSE(tCourseFormat::IsContainerPath(fRoot + "Theory.tut"));
    EXPECT_EQ(tCourseFormat::GetCourseComponentPath(lPath, cmtCourse, "Deutsch"), fRoot + "Theorytut_Deutsch.tut");
    EXPECT_EQ(tCourseFormat::GetCourseComponentPath(lPath, cmtLanguage, "Deutsch"), fRoot + "Theory_Deutsch.language");
    EXPECT_EQ(tCourseFormat::GetCourseComponentPath(fRoot + "Theorytut_Deutsch.tut", cmtAssets),
              fRoot + "Theory.assets");
    for (const char* lName : {"Course.assets", "_Deutsch.tut", "Course.a_b", ""})
        EXPECT_EQ(tCourseFormat::LanguageFromFileName(fRoot + lName), "") << lName;
}
