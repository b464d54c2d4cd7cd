#include "library/tones/tone_library.h"
#include "support/courses/test_courses.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// Forty modules of 25 lessons, of all exercises in turn.
tCoursePtr MakeLargeCourse()
{
    std::vector<std::vector<tExerciseID>> lModules(40);
    for (int lLesson = 0; lLesson < 1000; ++lLesson)
        lModules[lLesson / 25].push_back(cExerciseDisplayOrder[lLesson % cExerciseCount]);
    tCoursePtr lCourse = MakeMixedCourse("Large", lModules);
    for (const tLessonPtr& lLesson : lCourse->Lessons()) {
        lLesson->SetOwnTitle("Lesson " + lLesson->GetNumberStr());
        lLesson->SetDescription(QString("Listen, and then answer. ").repeated(20));
    }
    return lCourse;
}

void LoadThousandLessons(benchmark::State& aState)
{
    gToneLibrary = std::make_unique<tToneLibrary>();
    const QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("Large.tut");
    MakeLargeCourse()->SaveToFile(lFile, tLessonVersion::lv71);

    for ([[maybe_unused]] const auto& lRound : aState) {
        if (!tCourse().LoadFromFile(lFile))
            aState.SkipWithError("The course did not load");
    }
}

}  // namespace

BENCHMARK(LoadThousandLessons)->Unit(benchmark::kMillisecond);
