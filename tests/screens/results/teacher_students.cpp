#include "teacher_students.h"

#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "screens/results/report_generator.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <gtest/gtest.h>

#include <QFile>

QString ShippedTemplate()
{
    return QString::fromUtf8(OSReadFile(gPath.ProgramFolder() + "ReportTemplates/Default.html").value_or(""));
}

namespace {

QString UserElement(const QString& aName, const QString& aFirst, const QString& aLast)
{
    return "<user><username>" + aName + "</username><state timestamp=\"5\">active</state><access>"
           + QString::number(Ord(tUserAccess::xsStudent)) + "</access><firstname>" + aFirst.toHtmlEscaped()
           + "</firstname><lastname>" + aLast.toHtmlEscaped() + "</lastname></user>";
}

}  // namespace

tTeacherStudents::tTeacherStudents()
{
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    gPath.SetCloudAccountLoggedIn(true, "school");
    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    gCloudCacheUsers->LoadAccountUsers("school");
    const QStringList lUsers{UserElement("anna", "Anna <b>", "Smith & Co"), UserElement("b/ert", "=Bert", "Lee, Jr"),
                             UserElement("carl", "Carl", "Two")};
    gCloudCacheUsers->UpdateUsersFromCloudXMLList(
        tCloudApiVersion::cavApi12,
        ("<users><userCount>3</userCount><cursor>next</cursor>" + lUsers.join("") + "</users>").toUtf8(), 1000000);
    for (const QString lName : {"anna", "b/ert", "carl"}) {
        tResultsCloudCache lResults(gCloudCacheUsers->FindUsername(lName)->UserID(), lName);
        QFile::remove(lResults.Filename());
        EXPECT_TRUE(lResults.LoadResults(true));
        for (int lIndex = 0; lIndex < 2; ++lIndex) {
            tResultPtr lResult = MakeResult({.User = lResults.LoadedUserID(), .Course = lIndex * 7ULL});
            lResult->LessonTitle = "=Quotes \"q\", <and> commas";
            lResult->CourseTitle = "+Course, \"one\"";
            // Long enough for a thousands separator, which a seconds column must not have.
            lResult->Duration = 3661.25 / 86400;
            lResult->RecalcCRC();
            lResults.Add(lResult);
        }
        tResultPtr lEmpty = MakeResult({.User = lResults.LoadedUserID(), .Course = 0, .Correct = 0, .Answered = 0});
        lResults.Add(lEmpty);
        EXPECT_TRUE(lResults.SaveAllResults());
        Students.Add(gCloudCacheUsers->FindUsername(lName));
    }
    AllowReport("course not found");
    Students.CheckBuildOrganizedResults({});
    for (const tCloudCacheUserPtr& lUser : Students)
        for (const tResultNodePtr& lRoot : lUser->GetOrganizedResults())
            Merged.CheckAddItem(*lRoot);
    SelectRoot(tResultContentType::rctAllResults);
}

tTeacherStudents::~tTeacherStudents()
{
    gCloudCacheUsers.reset();
    gLocalUsers.reset();
    gPath.SetCloudAccountLoggedIn(false);
}

void tTeacherStudents::SelectRoot(tResultContentType aType)
{
    for (const auto& lRoot : Merged) {
        if (aType == tResultContentType::rctGuessMixedMode ? lRoot->CourseID() == 7 : lRoot->ContentType() == aType) {
            Merged.SetSelectedRootItem(*lRoot);
            for (const tCloudCacheUserPtr& lUser : Students)
                lUser->SelectResultRoot(lRoot.get());
            return;
        }
    }
}

tResultReportData tTeacherStudents::Data(bool aIncludeAllResults) const
{
    return {.CloudUserList = &Students, .MergedStructure = &Merged, .IncludeAllResults = aIncludeAllResults};
}
