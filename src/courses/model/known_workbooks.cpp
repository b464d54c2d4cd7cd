#include "courses/model/course_header.h"

#include <algorithm>

namespace {

using enum tStdCourseIndexId;

struct tKnownWorkbook {
    tWorkbookID ID;
    tStdCourseIndexId Course;
};

/// Every workbook id that a standard course has had. Users' results carry these ids, so no row is ever removed.
/// `citStdCourse` and `citJazzCourse` must be organized by exercise, and the others must be mixed.
constexpr tKnownWorkbook cKnownWorkbooks[] = {
    {0x4B6A6E91E9E6436E, citStdCourse},   //
    {0x4A533F975CE417D8, citJazzCourse},  //
    {0x8D944CD2D04FCCFB, citTesmolan},    //
    {0x534FDB0000000001, citStdCourse},   // the general course that ships with the program
    {0x534FDB0000000002, citTesmolan},    // the beginners' course that ships with the program
};

}  // namespace

tStdCourseIndexId tCourseHeader::LookupWorkbookVersion(tWorkbookID aWorkbookID)
{
    const auto* lRow = std::ranges::find(cKnownWorkbooks, aWorkbookID, &tKnownWorkbook::ID);
    return lRow == std::end(cKnownWorkbooks) ? citNotStdCourse : lRow->Course;
}
