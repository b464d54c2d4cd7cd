#include "courses/assignments/enrolled_classes.h"

#include <algorithm>

void tEnrolledClasses::Clear()
{
    fClassIDs.clear();
    fChanged = true;
}

tArrayOfClassID tEnrolledClasses::EnrolledClasses() const
{
    tArrayOfClassID lClassIDs = fClassIDs;
    std::erase_if(lClassIDs, [](int aClassID) { return aClassID <= 0; });
    return lClassIDs;
}

bool tEnrolledClasses::IsEnrolled(int aClassID) const
{
    return std::ranges::count(fClassIDs, aClassID) > 0;
}

void tEnrolledClasses::Enroll(int aClassID)
{
    if (IsEnrolled(aClassID))
        return;
    fClassIDs.push_back(aClassID);
    fChanged = true;
}
