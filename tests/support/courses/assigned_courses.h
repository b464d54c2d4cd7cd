#pragma once

#include "courses/assignments/assignments.h"
#include "foundation/events.h"

#include <QMap>

/// A cloud account that is signed in for as long as this lives, and answers the course lookups of `gAssignments`.
/// The list is empty before and after.
class tTestCloudAccount {
public:
    tTestCloudAccount();
    ~tTestCloudAccount();
    Q_DISABLE_COPY_MOVE(tTestCloudAccount)

    /// Replaces the cloud assignments as a reply of the service would. Each text is the attributes of one of them:
    /// "id='1' classid='7' workbookid='11'".
    static void Assign(const QStringList& aAssignments);

    /// The file names of the account's courses.
    QMap<tWorkbookID, QString> Courses{{11, "Intervals.tut"}, {12, "Rhythm.tut"}};

private:
    tSubscription fLookups;
};
