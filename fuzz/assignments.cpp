#include "fuzz_support.h"

#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "foundation/events.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/paths.h"

#include <QMap>

#include <cstdio>
#include <cstdlib>

namespace {

/// The courses of the account, as its course list would answer.
const QMap<tWorkbookID, QString> cCourses{{11, "Intervals.tut"}, {12, "Rhythm.tut"}};

/// Signed in once to an account, whose cache the files are.
void SignIn()
{
    [[maybe_unused]] static const tSubscription gLookups = [] {
        gPath.SetCloudAccountLoggedIn(true, "school");
        return gAssignments.SetCourseLookups(
            [](const QString& aPath) {
                const tWorkbookID lID = cCourses.key(ExtractFileName(aPath));
                return lID != 0 ? std::optional(lID) : std::nullopt;
            },
            [](tWorkbookID aID) { return cCourses.contains(aID) ? std::optional(cCourses[aID]) : std::nullopt; });
    }();
}

void ReadClasses(const QByteArray& aBytes)
{
    PutFuzzFile(gPath.ClassFile(), aBytes);
    tClasses lClasses;
    (void)lClasses.LoadClasses();
    tArrayOfClassID lClassIDs;
    for (const tClassInfo& lClass : lClasses.Items())
        lClassIDs.push_back(lClass.ClassID);
    (void)lClasses.GetClassTitles(lClassIDs);
    (void)lClasses.GetFilteredClassList(lClassIDs);
    QStringList lCourses;
    lClasses.GetListOfCourses(lCourses);
    if (!lClassIDs.empty()) {
        lClasses.SetSelectedClassID(lClassIDs.front());
        (void)lClasses.GetClassCoursePath(lClassIDs.front());
    }
}

/// What the cache holds must come back whole after a save.
void ReadAssignments(const QByteArray& aFile)
{
    PutFuzzFile(gPath.AssignmentFile(), aFile);
    gAssignments.Clear();
    if (!gAssignments.LoadAssignments())
        return;
    const int lRead = gAssignments.Count();
    if (gAssignments.SaveAssignments()) {
        gAssignments.Clear();
        if (!gAssignments.LoadAssignments() || gAssignments.Count() != lRead) {
            std::fprintf(stderr, "Of %d assignments read, %d came back after a save\n", lRead, gAssignments.Count());
            std::abort();
        }
    }
    (void)gAssignments.CheckUnSupportedFeatures(tAssignmentTypeID::Any(), false);
    gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
    QStringList lCourses;
    gAssignments.GetAssignedCourses(tAssignmentTypeID::Any(), lCourses);
}

}  // namespace

// The cached classes of a teacher's account, and its cached assignments, as stored or as a document that is put under
// the cipher here, so that damaged bytes reach the document. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    SignIn();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    switch (lInput->Form % 3) {
    case 0: ReadClasses(lInput->Bytes); break;
    case 1: ReadAssignments(lInput->Bytes); break;
    default: ReadAssignments(tSharedFiles::Encrypt(lInput->Bytes).value_or(QByteArray()));
    }
    return 0;
}
