#include "courses/states/course_state.h"
#include "foundation/system/version.h"
#include "questions/setups/pitch_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "user_world.h"

#include <gmock/gmock.h>

using enum tToneRangeOption;
using testing::HasSubstr;
using testing::Not;

namespace {

QByteArray LocalXml(tUserInfo& aUser)
{
    return aUser
        .SaveToXMLStream(tCloudApiVersion::cavApi12, aUser.IsLoginUser() ? cAllUserSections : cProfileSections, false,
                         tXMLMode::xmlLocal, tXMLEncryption::xePlainText)
        .value_or("failed");
}

/// A login user read from a user file of that body.
std::shared_ptr<tLoginUser> ReadUser(const QString& aBody, const QString& aApiVersion = "1.2")
{
    auto lUser = std::make_shared<tLoginUser>(false, nullptr);
    const QString lVersion = aApiVersion.isEmpty() ? QString() : " apiversion=\"" + aApiVersion + '"';
    lUser->LoadFromXMLStream(tCloudApiVersion::cavDetect, tXMLMode::xmlLocal,
                             ("<user" + lVersion + "><username>anna</username>" + aBody + "</user>").toUtf8(),
                             tXMLEncryption::xePlainText);
    return lUser;
}

}  // namespace

TEST(UserRecord, NamesSplitAtTheFirstBlank)
{
    const struct {
        const char* Written;
        const char* First;
        const char* Last;
        const char* LastFirst;
    } cCases[] = {{"  Anna Maria von Berg ", "Anna", "Maria von Berg", "Maria von Berg, Anna"},
                  {"Anna", "Anna", "", "Anna"},
                  {" Berg", "Berg", "", "Berg"}};
    for (const auto& lCase : cCases) {
        tUserInfo lUser;
        lUser.SetFirstLastName(lCase.Written);
        EXPECT_EQ(lUser.Firstname(), lCase.First);
        EXPECT_EQ(lUser.Lastname(), lCase.Last);
        EXPECT_EQ(lUser.LastFirstName(), lCase.LastFirst);
        EXPECT_FALSE(lUser.IndexDataChanged());
    }
    tUserInfo lUser;
    lUser.SetLastname("Berg");
    EXPECT_EQ(lUser.LastFirstName(), "Berg");
    EXPECT_EQ(lUser.FirstLastName(), " Berg");
    EXPECT_TRUE(lUser.IndexDataChanged());
}

TEST(UserRecord, UpdateNoticesAreKeptByBuild)
{
    tUserInfo lUser;
    lUser.SetLastNotifiedUpdateBuild("123", 4);
    lUser.SetLastNotifiedUpdateBuild("200", 7);
    EXPECT_EQ(lUser.LastNotifiedUpdateBuild("200"), 7);
    EXPECT_EQ(lUser.LastNotifiedUpdateBuild("300"), -1);
    lUser.SetLastNotifiedUpdateBuild("300", 9);
    lUser.SetLastNotifiedUpdateBuild("123", 5);
    EXPECT_THAT(LocalXml(lUser).toStdString(),
                HasSubstr("<lastNotifiedUpdateBuilds>123=5;200=7;300=9</lastNotifiedUpdateBuilds>"));
    lUser.SetLastNotifiedUpdateTime("200", 45000.25);
    lUser.SetLastNotifiedUpdateOption("200", tLastNotifiedUpdateOption::lnuoSkipThisVersion);
    EXPECT_EQ(lUser.LastNotifiedUpdateTime("200"), 45000.25);
    EXPECT_EQ(lUser.LastNotifiedUpdateTime("123"), cNeverHappened);
    EXPECT_EQ(lUser.LastNotifiedUpdateOption("200"), tLastNotifiedUpdateOption::lnuoSkipThisVersion);
    EXPECT_EQ(lUser.LastNotifiedUpdateOption("300"), tLastNotifiedUpdateOption::lnuoNone);
}

TEST(UserRecord, PasswordsSurviveTheScrambleInAnyScript)
{
    tUserInfo lUser;
    for (const QString& lPassword : {QString(), QString("  "), QString("pässwört-密码-🎵")}) {
        lUser.SetPassword(lPassword);
        lUser.SetCloudPassword(lPassword + "x");
        EXPECT_EQ(lUser.Password(), lPassword);
        EXPECT_EQ(lUser.CloudPassword(), lPassword + "x");
    }
}

TEST(UserFileXml, ALocalUserComesBackAsItWasWritten)
{
    tUserWorld lWorld;
    const auto lUser = std::make_shared<tLoginUser>(true, nullptr);
    lUser->SetUserID(12);
    lUser->SetLocalUsername("Anna");
    lUser->SetPassword(" ");
    lUser->SetFirstLastName("Anna Berg");
    lUser->SetEmail("anna@example.org");
    lUser->SetVoiceRange(trInstGuitar);
    lUser->SetCustomClef(tCleffSettingV6::csF);
    lUser->SetOption(tUserOption::uoAutoCheckForUpdates, false);
    const QByteArray lXml = LocalXml(*lUser);
    EXPECT_THAT(lXml.toStdString(), HasSubstr("<pref name=\"voiceRange\">Custom</pref>"));
    EXPECT_FALSE(lXml.startsWith("<?xml"));
    EXPECT_TRUE(lXml.endsWith("</user>\r\n"));

    tLoginUser lCopy(false, nullptr);
    ASSERT_TRUE(
        lCopy.LoadFromXMLStream(tCloudApiVersion::cavDetect, tXMLMode::xmlLocal, lXml, tXMLEncryption::xePlainText));
    EXPECT_TRUE(lCopy.FullyLoaded());
    EXPECT_EQ(lCopy.UserID(), 12);
    EXPECT_EQ(lCopy.LocalUsername(), "anna");
    EXPECT_EQ(lCopy.Password(), " ");
    EXPECT_EQ(lCopy.FirstLastName(), "Anna Berg");
    EXPECT_EQ(lCopy.Email(), "anna@example.org");
    EXPECT_EQ(lCopy.VoiceRange(), trInstGuitar);
    EXPECT_EQ(lCopy.CustomRange(), tPitchExSetup::ToneRangeOptionToPitchRange(trInstGuitar));
    EXPECT_EQ(lCopy.CustomClef(), tCleffSettingV6::csF);
    EXPECT_FALSE(lCopy.HasOption(tUserOption::uoAutoCheckForUpdates));
    EXPECT_EQ(LocalXml(lCopy), lXml);
}

TEST(UserFileXml, OddValuesAreReadOneByOne)
{
    ExpectReport("\"lots\" is not a whole number");
    const auto lUser = ReadUser("<userOptions><option name=\"uoAutoCheckForUpdates\">256</option></userOptions>"
                                "<userID>many</userID><access>200</access>"
                                "<userData><pref name=\"voiceRange\">INVALID</pref>"
                                "<pref name=\"AutoNewquestThreshold\">lots</pref>"
                                "<pref name=\"customRangeLow\">55</pref></userData>");
    EXPECT_FALSE(lUser->HasOption(tUserOption::uoAutoCheckForUpdates));
    EXPECT_EQ(lUser->UserID(), cNoUserID);
    EXPECT_EQ(lUser->LocalAccess(), tUserAccess::xsStudent);
    EXPECT_EQ(lUser->VoiceRange(), trInstPiano);
    EXPECT_EQ(lUser->CustomRangeLo(), 55);
}

TEST(UserFileXml, ALocalUserCarriesNoCloudAccount)
{
    const auto lUser = ReadUser("<cloudAccount>school</cloudAccount><cloudUsername>zoe</cloudUsername>"
                                "<cloudPassword>pw</cloudPassword>"
                                "<userOptions><option name=\"uoIsCloudUser\">1</option></userOptions>");
    EXPECT_EQ(lUser->CloudAccountname(), "");
    EXPECT_EQ(lUser->CloudUsername(), "");
    EXPECT_EQ(lUser->CloudPassword(), "");
    EXPECT_FALSE(lUser->HasOption(tUserOption::uoIsCloudUser));
}

TEST(UserFileXml, AFileWithoutVersionIsReadAsTheOlderOne)
{
    tUserWorld lWorld;
    gPath.SetCloudAccountLoggedIn(true, "school");
    ExpectReport("Parsed CloudApiVersions:Api 1.1, Api 1.2");
    const auto lUser = ReadUser("<teacherData><pref name=\"courseTeacherQueue\">/courses/Queue.tut</pref>"
                                "</teacherData><assignments/>",
                                {});
    EXPECT_EQ(gAssignments.Count(lUser->PersonalAssignmentID()), 1);
}

TEST(UserFileXml, TheCloudFormHasOnlyWhatTheServiceKeeps)
{
    tUserWorld lWorld;
    tUserInfo lUser;
    lUser.SetCloudUsername("zoe");
    lUser.SetCloudProfileLastModified(77);
    const auto lPrefs = lUser.GetUserPrefsList(tCloudApiVersion::cavApi12, tXMLMode::xmlCloud, true);
    for (const tXmlNameValuePair& lPair : lPrefs) {
        EXPECT_NE(lPair.Name, "ResultColumnWidths");
        EXPECT_NE(lPair.Name, "customExSetupData");
        EXPECT_NE(lPair.Name, "courseOwnChoice");
    }
    const auto lWrite = [&](tUserXMLSections aSections, bool aAllowOverride) {
        return lUser
            .SaveToXMLStream(tCloudApiVersion::cavApi12, aSections, aAllowOverride, tXMLMode::xmlCloud,
                             tXMLEncryption::xePlainText)
            .value_or("failed")
            .toStdString();
    };
    EXPECT_THAT(lWrite(cProfileSections, true),
                testing::StartsWith("<timestamp allowoverride=\"true\">77</timestamp>\r\n<user>"));
    EXPECT_THAT(lWrite(cProfileSections, false), testing::StartsWith("<timestamp>77</timestamp>\r\n"));
    EXPECT_THAT(lWrite(cProfileSections - tUserXMLSections{tUserXMLSection::uxTimestamp}, false),
                testing::StartsWith("<user>\r\n  <username>zoe</username>"));
    EXPECT_THAT(lWrite(cProfileSections, false), Not(HasSubstr("password")));
}

TEST(CloudUser, ChangesAreSeenAgainstTheLastUpload)
{
    tUserWorld lWorld;
    tUserInfo lUser;
    lUser.SetCloudUsername("zoe");
    constexpr auto cApi = tCloudApiVersion::cavApi12;
    EXPECT_TRUE(lUser.IsCloudUserDataChanged(cApi));
    lUser.ResetCloudUserDataChanged(cApi);
    EXPECT_FALSE(lUser.IsCloudUserDataChanged(cApi));
    tCloudUserDataChangedValues lValues = lUser.GetCloudUserDataChangedValues(cApi);
    EXPECT_TRUE(lUser.IsEqualCloudUserDataChangedValues(lValues));
    lValues[tCloudUserDataChanged::cudAssignmentstates] += "x";
    EXPECT_FALSE(lUser.IsEqualCloudUserDataChangedValues(lValues));
    lUser.SetVoiceRange(trBass);
    EXPECT_TRUE(lUser.IsCloudUserDataChanged(cApi, true));
    EXPECT_FALSE(lUser.IsCloudUserDataChanged(cApi));
    EXPECT_THAT(lUser.GetCloudUserDataChangedValues(cApi)[tCloudUserDataChanged::cudUserData].toStdString(),
                HasSubstr("Bass;"));
}

TEST(CloudUser, ResultsAwaitingTheirUploadAreNoticed)
{
    tUserWorld lWorld;
    tUserInfo lUser(true);
    lUser.SetUserID(2);
    EXPECT_FALSE(lUser.IsCloudUserResultsChanged());
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({})));
    EXPECT_FALSE(lUser.IsCloudUserResultsChanged()) << "not marked for upload";
    ASSERT_TRUE(tResultsLoginUser::SaveResult(*MakeResult({.Options = {tResultOption::roDoUpload}})));
    EXPECT_TRUE(lUser.IsCloudUserResultsChanged());
}

TEST(UserRecord, UserNamesKeepOutTheCharactersOfPathsAndMarkup)
{
    for (const QString lName : {"", "anna.berg", "Zoë_2", "o'neill (1)"})
        EXPECT_TRUE(tUserInfo::ValidateUsernameChars(lName)) << lName.toStdString();
    for (const QChar lChar : QString("\t\n\r\"/\\[]:|<>+=;?*"))
        EXPECT_FALSE(tUserInfo::ValidateUsernameChars(QString("ab") + lChar)) << int{lChar.unicode()};
}

TEST(UserFileXml, TheServiceGivesEachClassItsCourse)
{
    tUserWorld lWorld;
    gPath.SetCloudAccountLoggedIn(true, "school");
    using enum tCloudApiVersion;
    const auto lClassKey = [](int aClassID) { return tAssignmentTypeID::AssignmentClass(aClassID); };
    tCourseStateClass lReference(1);
    lReference.SetSelectedLesson({1, 2});

    tLoginUser lUser(true, nullptr);
    lUser.SetLocalAccess(tUserAccess::xsNotLocked);
    lUser.CourseMode().Add(std::make_shared<tCourseStateClass>(9));
    const QString lReply = "<reply><user><username>Zoe</username><state timestamp=\"42\">active</state>"
                           "<access>2</access><classes><class>5</class><class>6</class></classes><classData>"
                           "<class id=\"5\"><courseState>"
                           + lReference.GetCourseStateSaveState(true)
                           + "</courseState><path>Harmony.tut</path></class>"
                             "<class id=\"6\"><courseState/><path/></class></classData></user></reply>";
    ASSERT_TRUE(lUser.LoadFromXMLStream(cavApi11, tXMLMode::xmlCloud, lReply.toUtf8(), tXMLEncryption::xePlainText));

    EXPECT_EQ(lUser.CloudUsername(), "zoe");
    EXPECT_EQ(lUser.CloudProfileLastModified(), 42);
    EXPECT_EQ(lUser.CloudAccess(), tUserAccess::xsTeacher);
    EXPECT_EQ(lUser.LocalAccess(), tUserAccess::xsTeacher);
    const tCourseStatePtr lState = lUser.CourseMode().GetItemByCourseType(tCourseType::ctExternalByClass, lClassKey(5));
    ASSERT_TRUE(lState);
    EXPECT_EQ(lState->Path(), gPath.CloudCacheFile("Harmony.tut"));
    EXPECT_EQ(lState->GetModuleAndLesson(tExerciseStateType::estSaveState), (tModuleNLesson{1, 2}));
    EXPECT_FALSE(lUser.CourseMode().GetItemByCourseType(tCourseType::ctExternalByClass, lClassKey(6)));
    EXPECT_FALSE(lUser.CourseMode().GetItemByCourseType(tCourseType::ctExternalByClass, lClassKey(9)));
    EXPECT_EQ(gAssignments.Count(lClassKey(5)), 1);
    EXPECT_EQ(gAssignments.Count(lClassKey(6)), 0);

    // What goes back names the course by its file alone, and a class without a course by empty entries.
    const std::string lSent =
        lUser.SaveToXMLStream(cavApi11, cAllUserSections, false, tXMLMode::xmlCloud, tXMLEncryption::xePlainText)
            .value_or("failed")
            .toStdString();
    EXPECT_THAT(lSent, HasSubstr("<path>Harmony.tut</path>"));
    EXPECT_THAT(lSent, HasSubstr("<class id=\"6\">\r\n      <courseState />\r\n      <path />"));
}

TEST(UserRecord, TheOlderServiceAlsoHearsOfTheTeachersCourse)
{
    tUserWorld lWorld;
    tUserInfo lUser;
    const auto lNames = [&](tCloudApiVersion aVersion) {
        std::vector<std::string> lFound;
        for (const tXmlNameValuePair& lPair : lUser.GetUserPrefsList(aVersion, tXMLMode::xmlLocal, true)) {
            if (lPair.Name == "courseTeacherChosen" || lPair.Name == "courseStateTeacherChosen") {
                EXPECT_EQ(lPair.Value, "");
            }
            lFound.push_back(lPair.Name.toStdString());
        }
        return lFound;
    };
    using testing::Contains;
    EXPECT_THAT(lNames(tCloudApiVersion::cavApi11),
                testing::IsSupersetOf({"courseTeacherChosen", "courseStateTeacherChosen"}));
    EXPECT_THAT(lNames(tCloudApiVersion::cavApi12), Not(Contains("courseTeacherChosen")));
    EXPECT_THAT(
        lNames(tCloudApiVersion::cavApi12),
        testing::IsSupersetOf({"voiceRange", "customRangeLow", "customRangeHigh", "customRangeClef", "booleans",
                               "AutoNewquestThreshold", "selectedCourseID", "exerciseSetupType", "customExerciseID"}));
}

TEST(UserRecord, ANewVersionIsNoticedAndACloudNameChangeRestartsTheSync)
{
    tUserInfo lUser;
    const tVersionInfo lRunning = OSGetProgramVersion();
    const struct {
        QString Stored;
        bool FirstRun;
    } cCases[] = {{lRunning.ToString(), false},
                  {QString("%1.%2.%3").arg(lRunning.Major).arg(lRunning.Minor).arg(lRunning.Release + 1), false},
                  {"200.0.0", false},
                  {QString("%1.%2.%3").arg(lRunning.Major - 1).arg(lRunning.Minor).arg(lRunning.Release), true},
                  {"0.0.0", true},
                  {"broken", true}};
    for (const auto& lCase : cCases) {
        lUser.SetLastRunVersion(lCase.Stored);
        EXPECT_EQ(lUser.FirstRunAfterUpgrade(), lCase.FirstRun) << qPrintable(lCase.Stored);
    }

    lUser.SetCloudLastSyncServertime(500);
    lUser.SetCloudUsername("Zoe");
    EXPECT_EQ(lUser.CloudUsername(), "zoe");
    EXPECT_EQ(lUser.CloudLastSyncServertime(), 0);
    EXPECT_TRUE(lUser.IndexDataChanged());
    lUser.ClearIndexDataChanged();
    lUser.SetCloudLastSyncServertime(500);
    lUser.SetCloudUsername("ZOE");
    lUser.SetCloudAccountname("school");
    EXPECT_EQ(lUser.CloudLastSyncServertime(), 0);
    lUser.ClearIndexDataChanged();
    lUser.SetCloudLastSyncServertime(500);
    lUser.SetCloudAccountname("School");
    EXPECT_EQ(lUser.CloudLastSyncServertime(), 500);
    EXPECT_FALSE(lUser.IndexDataChanged());
}
