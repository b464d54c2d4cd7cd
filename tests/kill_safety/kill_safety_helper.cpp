// Saves a results file, a user or a course over and over through the program's own code, and says "saved N" after
// each save that has finished; or reads what is stored and says "holds N". N counts what has been saved in that
// home folder so far. The test kills it while it saves.
//
//     kill_safety_helper save|check results|user|course HOME

#include "courses/model/course.h"
#include "foundation/clock.h"
#include "library/tones/tone_library.h"
#include "support/courses/test_courses.h"
#include "support/foundation/headless_program.h"
#include "support/users/test_results.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <QDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int cUserID = 2;
constexpr tDateTime cFirstResultTime = 45000;

/// How many saves a store holds; none when it cannot be read.
struct tStore {
    std::function<std::optional<int>()> Count;
    std::function<bool(int aNumber)> Save;
};

tStore Results()
{
    return {
        .Count = []() -> std::optional<int> {
            tResultsLoginUser lResults(cUserID);
            if (!lResults.LoadResults(true))
                return std::nullopt;
            return lResults.Count();
        },
        .Save =
            [](int aNumber) {
                return tResultsLoginUser::SaveResult(
                    *MakeResult({.User = cUserID, .Time = cFirstResultTime + aNumber}));
            },
    };
}

std::shared_ptr<tLoginUser> LogIn()
{
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    return gLocalUsers->LogUserIn({}, "anna", {}, false) ? gLocalUsers->LoginUser() : nullptr;
}

const QString cSavedPrefix = "Saved ";

/// The user keeps the count in the first name.
tStore User()
{
    return {
        .Count = []() -> std::optional<int> {
            const auto lUser = LogIn();
            if (!lUser || lUser->UserID() != cUserID)
                return std::nullopt;
            // A new user has the name of the account on this machine.
            const QString lName = lUser->Firstname();
            return lName.startsWith(cSavedPrefix) ? lName.sliced(cSavedPrefix.size()).toInt() : 0;
        },
        .Save =
            [](int aNumber) {
                static const auto gUser = LogIn();
                if (!gUser)
                    return false;
                gUser->SetFirstname(cSavedPrefix + QString::number(aNumber));
                return gUser->SaveToFile();
            },
    };
}

QString CoursePath()
{
    return QDir::home().filePath("Course.tut");
}

/// The course keeps the count in its title, and has modules and lessons enough to take a while to write.
tStore Course()
{
    return {
        .Count = []() -> std::optional<int> {
            if (!QFile::exists(CoursePath()))
                return 0;
            tCourse lCourse;
            bool lIsNumber = false;
            const int lCount = lCourse.LoadFromFile(CoursePath()) ? lCourse.Header()->Title.toInt(&lIsNumber) : 0;
            return lIsNumber ? std::optional(lCount) : std::nullopt;
        },
        .Save =
            [](int aNumber) {
                static const tCoursePtr gCourse = MakeMixedCourse("0");
                gCourse->Header()->Title = QString::number(aNumber);
                return gCourse->SaveToFile(CoursePath(), tLessonVersion::lv71);
            },
    };
}

int Run(const QString& aAction, const tStore& aStore)
{
    const std::optional<int> lCount = aStore.Count();
    if (!lCount) {
        std::printf("unreadable\n");
        return 1;
    }
    if (aAction == "check") {
        std::printf("holds %d\n", *lCount);
        return 0;
    }
    // What cannot be read is never saved over, so the saves start only after a sound load.
    for (int lNumber = *lCount + 1;; ++lNumber) {
        if (!aStore.Save(lNumber)) {
            std::printf("failed %d\n", lNumber);
            return 1;
        }
        std::printf("saved %d\n", lNumber);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int aCount, char** aArguments)
{
    if (aCount != 4) {
        std::fprintf(stderr, "usage: kill_safety_helper save|check results|user|course HOME\n");
        return 2;
    }
    StartHeadlessProgram(QString::fromLocal8Bit(aArguments[3]), [](const tReport& aReport) {
        if (aReport.IsProblem)
            std::fprintf(stderr, "%s\n", qPrintable(aReport.ToString()));
    });
    InstallClock(nullptr);  // real time, as the program waits for a lock that another copy holds
    gToneLibrary = std::make_unique<tToneLibrary>();
    const QString lKind = aArguments[2];
    const tStore lStore = lKind == "results" ? Results() : lKind == "user" ? User() : Course();
    return Run(aArguments[1], lStore);
}
