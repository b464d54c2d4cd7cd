#include "fuzz_support.h"

#include "courses/model/course.h"

// A course archive as the program opens one: its members, the course in one language, its texts and assets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    CountFailedChecksAsFindings();
    const QString lPath = FuzzFile("Fuzzed.tut", FuzzBytes(aData, aSize));
    tCourse lCourse;
    (void)lCourse.LoadFromFile(lPath + "::English_US");
    return 0;
}
