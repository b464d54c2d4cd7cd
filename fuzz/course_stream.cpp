#include "fuzz_support.h"

#include "courses/model/course.h"

// A plain course file, read as the program opens one: header, modules, lessons with their setups, custom tones
// and scores.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    CountFailedChecksAsFindings();
    const QString lPath = FuzzFile("Fuzzed.tut", FuzzBytes(aData, aSize));
    tCourse lCourse;
    if (lCourse.LoadFromFile(lPath))
        (void)lCourse.ExportAllText();
    return 0;
}
