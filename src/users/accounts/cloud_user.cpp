#include "users/accounts/cloud_user.h"

#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "foundation/diagnostics.h"
#include "users/accounts/stored_names.h"
#include "users/results/result_file_list.h"

void tCloudUser::SetCloudName(QString& aField, const QString& aName)
{
    if (SetIndexed(aField, aName.toLower()))
        fCloudLastSyncServertime = 0;
}

void tCloudUser::DropCloudAccountIfLocal()
{
    if (LocalUsername().isEmpty())
        return;
    fCloudAccountname.clear();
    fCloudUsername.clear();
    fCloudPassword.SetPlain({});
    fOptions.Set(tUserOption::uoIsCloudUser, false);
}

QString tCloudUser::ClassStatesText(tCloudApiVersion aCloudApiVersion) const
{
    QString lText;
    int lCount = 0;
    for (const tCourseStatePtr& lState : CourseMode()) {
        const auto* lClassState = dynamic_cast<const tCourseStateClass*>(lState.get());
        if (!lClassState)
            continue;
        ++lCount;
        lText += OSFormat("%d-%s-%s;", lClassState->ClassID(), lClassState->Path(),
                          lClassState->GetCourseStateSaveState(false));
    }
    if (aCloudApiVersion == tCloudApiVersion::cavApi11)
        return lText;
    if (lCount > 0)
        CheckSkippedSection(
            OSFormat("tXMLuser.GetCloudUserDataChangedValues: Discard Changes To Class Assignment States Count:%d To",
                     lCount),
            aCloudApiVersion, tXMLMode::xmlCloud, "Changes");
    return {};
}

tCloudUserDataChangedValues tCloudUser::GetCloudUserDataChangedValues(tCloudApiVersion aCloudApiVersion) const
{
    tCloudUserDataChangedValues lValues;
    Guarded("tCloudUser.GetCloudUserDataChangedValues", [&] {
        if (aCloudApiVersion != tCloudApiVersion::cavApi11 && aCloudApiVersion != tCloudApiVersion::cavApi12)
            WarnInternal("tCloudUser.GetCloudUserDataChangedValues: CloudApiVersion:%s",
                         CloudApiVersionName(aCloudApiVersion));
        for (const tXmlNameValuePair& lPair : GetUserPrefsList(aCloudApiVersion, tXMLMode::xmlCloud, false))
            lValues[tCloudUserDataChanged::cudUserData] += lPair.Value + ';';
        if (aCloudApiVersion == tCloudApiVersion::cavApi12)
            lValues[tCloudUserDataChanged::cudAssignmentstates] = gAssignments.GetAssignmentstateChangedStr();
        lValues[tCloudUserDataChanged::cudClassData] = ClassStatesText(aCloudApiVersion);
    });
    return lValues;
}

bool tCloudUser::IsCloudUserDataChanged(tCloudApiVersion aCloudApiVersion, bool aReset)
{
    const bool lNoSnapshot = std::ranges::all_of(fCloudUserDataChangedValues, &QString::isEmpty);
    const tCloudUserDataChangedValues lCurrent =
        lNoSnapshot ? tCloudUserDataChangedValues{} : GetCloudUserDataChangedValues(aCloudApiVersion);
    const bool lChanged = lNoSnapshot || !IsEqualCloudUserDataChangedValues(lCurrent);
    if (aReset)
        fCloudUserDataChangedValues = lCurrent;
    return lChanged;
}

void tCloudUser::ResetCloudUserDataChanged(tCloudApiVersion aCloudApiVersion)
{
    fCloudUserDataChangedValues = GetCloudUserDataChangedValues(aCloudApiVersion);
}

bool tCloudUser::IsCloudUserResultsChanged()
{
    tResultsLoginUser lResults(UserID());
    lResults.LoadUnsubmittedCloudResults(CloudLastSyncLocaltime());
    if (const int lInvalid = lResults.RemoveInvalidResults(); lInvalid > 0)
        WarnInternal("tCloudUser.IsCloudUserResultsChanged: %d invalid results", lInvalid);
    return !lResults.IsEmpty();
}

bool tCloudUser::UpdateAssignments(bool aSaveAlways)
{
    if (!IsInCloudMode())
        return false;
    tCourseMode& lCourseMode = CourseMode();
    bool lChanged = lCourseMode.UpdateFromAssignment(tCourseType::ctExternalByTeacher, PersonalAssignmentID());
    const tArrayOfClassID lClassIDs = fClasses.EnrolledClasses();
    lChanged = lCourseMode.DeleteUnEnrolledClasses(lClassIDs) || lChanged;
    for (const int lClassID : lClassIDs) {
        if (!gClasses || !gClasses->GetClass(lClassID)) {
            WarnInternal("tCloudUser.UpdateAssignments: error Class not found EnrolledID:%d ClassIDs:%s", lClassID,
                         gClasses ? gClasses->PrintClassIdStr() : QString());
            continue;
        }
        lChanged = lCourseMode.UpdateFromAssignment(tCourseType::ctExternalByClass,
                                                    tAssignmentTypeID::AssignmentClass(lClassID))
                   || lChanged;
    }
    if (lChanged || aSaveAlways)
        SaveToFile();
    return lChanged;
}
