#pragma once

#include "users/accounts/cloud_filtered_users.h"
#include "users/results/tree/merged_structure.h"

#include <QString>

struct tResultReportData;

/// A teacher's cache of three students, whose names and titles are awkward for HTML and for spreadsheets, each with
/// two results of free practice or of a course and one without answers, and the merged tree with the all-results root
/// selected.
class tTeacherStudents {
public:
    tTeacherStudents();
    ~tTeacherStudents();
    Q_DISABLE_COPY_MOVE(tTeacherStudents)

    /// With `rctGuessMixedMode` the course of the results.
    void SelectRoot(tResultContentType aType);
    tResultReportData Data(bool aIncludeAllResults) const;

    tCloudFilteredUsers Students;
    tMergedOrganizedStructure Merged;
};

/// The template that the program installs.
QString ShippedTemplate();
