#pragma once

#include "courses/assignments/assignment_ids.h"

/// The classes that one user is enrolled in.
class tEnrolledClasses {
public:
    void Assign(const tEnrolledClasses& aSource) { *this = aSource; }
    void Clear();

    /// The ids of real classes, which lie above 0.
    tArrayOfClassID EnrolledClasses() const;
    bool IsEnrolled(int aClassID) const;
    void Enroll(int aClassID);

    /// Since the user's index record was last read or written.
    bool Changed() const { return fChanged; }
    void SetChanged(bool aChanged) { fChanged = aChanged; }

private:
    tArrayOfClassID fClassIDs;
    bool fChanged = false;
};
