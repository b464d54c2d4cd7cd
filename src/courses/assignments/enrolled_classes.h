#pragma once

#include "courses/assignments/assignment_ids.h"

class tStreamReader;
class tStreamWriter;

/// The classes that one user is enrolled in.
class tEnrolledClasses {
public:
    void Assign(const tEnrolledClasses& aSource) { *this = aSource; }
    void Clear();

    /// Counts every id, also those that `EnrolledClasses` leaves out.
    int Count() const { return static_cast<int>(fClassIDs.size()); }
    /// The ids of real classes, which lie above 0.
    tArrayOfClassID EnrolledClasses() const;
    bool IsEnrolled(int aClassID) const;
    void Enroll(int aClassID);
    /// False when the user was not enrolled. The last id takes the freed place.
    bool Remove(int aClassID);

    /// Since the last load or save.
    bool Changed() const { return fChanged; }
    void SetChanged(bool aChanged) { fChanged = aChanged; }

    /// Throws `eStreamError`, and changes nothing, when the stream is cut short.
    void LoadFromStream(tStreamReader& aStream);
    /// Answers the number of bytes.
    int SaveToStream(tStreamWriter& aStream);

private:
    tArrayOfClassID fClassIDs;
    bool fChanged = false;
};
