#pragma once

#include "courses/assignments/assignment_ids.h"

class tStreamReader;
class tStreamWriter;

/// The classes that one user is enrolled in.
class tEnrolledClasses {
public:
    void Assign(const tEnrolledClasses& aSource) { *this = aSource; }
    void Clear();
    int Count() const { return static_cast<int>(fClassIDs.size()); }

    /// The ids of real classes, which lie above 0.
    tArrayOfClassID EnrolledClasses() const;
    bool IsEnrolled(int aClassID) const;
    void Enroll(int aClassID);
    /// Every occurrence. Answers whether there was one.
    bool Remove(int aClassID);

    /// Since the user's index record was last read or written.
    bool Changed() const { return fChanged; }
    void SetChanged(bool aChanged) { fChanged = aChanged; }

    /// The count and the ids, 32 bits each. Both leave the list unchanged since.
    void LoadFromStream(tStreamReader& aStream);
    /// Answers the number of bytes written.
    int SaveToStream(tStreamWriter& aStream);

private:
    tArrayOfClassID fClassIDs;
    bool fChanged = false;
};
