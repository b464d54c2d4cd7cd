#include "support/courses/assigned_courses.h"

#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

tTestCloudAccount::tTestCloudAccount()
{
    gPath.SetCloudAccountLoggedIn(true, "school");
    gAssignments = {};
    fLookups = gAssignments.SetCourseLookups(
        [this](const QString& aPath) {
            const tWorkbookID lID = Courses.key(ExtractFileName(aPath));
            return lID != 0 ? std::optional(lID) : std::nullopt;
        },
        [this](tWorkbookID aID) { return Courses.contains(aID) ? std::optional(Courses[aID]) : std::nullopt; });
}

tTestCloudAccount::~tTestCloudAccount()
{
    gAssignments = {};
    gPath.SetCloudAccountLoggedIn(false);
}

void tTestCloudAccount::Assign(const QStringList& aAssignments)
{
    QString lElements;
    for (const QString& lAttributes : aAssignments)
        lElements += "<assignment " + lAttributes + "/>";
    gAssignments.ReadXMLassignmentsNodeFromCloud(
        ("<response><assignments>" + lElements + "</assignments></response>").toUtf8(), tXMLMode::xmlCloud);
}
