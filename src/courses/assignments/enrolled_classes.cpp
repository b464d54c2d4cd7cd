#include "courses/assignments/enrolled_classes.h"

#include "foundation/diagnostics.h"
#include "foundation/streams.h"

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

bool tEnrolledClasses::Remove(int aClassID)
{
    const bool lWasEnrolled = IsEnrolled(aClassID);
    while (IsEnrolled(aClassID)) {
        *std::ranges::find(fClassIDs, aClassID) = fClassIDs.back();
        fClassIDs.pop_back();
        fChanged = true;
    }
    return lWasEnrolled;
}

void tEnrolledClasses::LoadFromStream(tStreamReader& aStream)
{
    if (fChanged)
        WarnInternal("tEnrolledClasses.LoadFromStream: overwriting unsaved data");
    fClassIDs.resize(static_cast<std::size_t>(aStream.ReadCount(sizeof(std::int32_t))));
    for (int& lClassID : fClassIDs)
        lClassID = aStream.ReadInteger();
    fChanged = false;
}

int tEnrolledClasses::SaveToStream(tStreamWriter& aStream)
{
    const qsizetype lStart = aStream.Size();
    aStream.WriteInteger(Count());
    for (const int lClassID : fClassIDs)
        aStream.WriteInteger(lClassID);
    fChanged = false;
    return static_cast<int>(aStream.Size() - lStart);
}
