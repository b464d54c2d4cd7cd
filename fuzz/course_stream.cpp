#include "fuzz_support.h"

#include "courses/model/course.h"

// The stream of a course file: header, modules, lessons with their setups, custom tones and scores.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    tCourse lCourse;
    (void)lCourse.LoadCourseFromStream(FuzzBytes(aData, aSize));
    (void)lCourse.ExportAllText();
    return 0;
}
