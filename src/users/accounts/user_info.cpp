#include "users/accounts/user_info.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "users/accounts/user_file_list.h"
#include "users/accounts/user_index.h"
#include "users/results/result_file_list.h"

bool tUserInfo::ValidateUsernameChars(const QString& aUserName)
{
    static const QString cForbidden = QStringLiteral("\t\n\r\"/\\[]:|<>+=;?*");
    return std::ranges::none_of(aUserName, [](QChar aChar) { return cForbidden.contains(aChar); });
}

void tUserInfo::Assign(tUserInfo& aUser)
{
    if (IsLoginUser() != aUser.IsLoginUser())
        WarnInternal("tUserInfo.Assign: Assigning between a tLoginUser and a tUserInfo - data might be lost!");
    const std::optional<QByteArray> lStream = aUser.SaveToXMLStream(tCloudApiVersion::cavApi12, cAllUserSections, false,
                                                                    tXMLMode::xmlLocal, tXMLEncryption::xePlainText);
    if (lStream)
        LoadFromXMLStream(tCloudApiVersion::cavDetect, tXMLMode::xmlLocal, *lStream, tXMLEncryption::xePlainText);
    Classes().Assign(aUser.Classes());
}

void tUserInfo::AssignSettings(const tUserInfo& aUser)
{
    fOptions = aUser.fOptions;
    SetVoiceRange(aUser.VoiceRange());
    SetCustomRange(aUser.CustomRange());
    SetCustomClef(aUser.CustomClef());
    CourseMode().SetVisibleCoursesXML(aUser.CourseMode().VisibleCoursesXML());
    Preferences().Assign(aUser.Preferences());
}

bool tUserInfo::IsSettingsChanged(const tUserInfo& aUser) const
{
    return fOptions != aUser.fOptions || VoiceRange() != aUser.VoiceRange() || CustomRange() != aUser.CustomRange()
           || CustomClef() != aUser.CustomClef()
           || CourseMode().VisibleCoursesXML() != aUser.CourseMode().VisibleCoursesXML()
           || Preferences().IsSettingsChanged(aUser.Preferences());
}

tUserFileList* tUserInfo::OwnerList(const char* aCaller) const
{
    const std::shared_ptr<tUserFileList*> lOwner = fOwnerList.lock();
    if (!lOwner)
        WarnInternal("%s: fOwnerList not assigned", aCaller);
    return lOwner ? *lOwner : nullptr;
}

bool tUserInfo::CheckFullyLoaded() const
{
    if (!FullyLoaded())
        OSShowMessageStr(tOSMessageType::omtAlert,
                         "tUserInfo.SaveToFile: You cannot save a user that has not been fully loaded! User="
                             + FirstLastName());
    return FullyLoaded();
}

bool tUserInfo::ReLoadFromFile()
{
    tUserFileList* lOwner = OwnerList("tUserInfo.ReLoadFromFile");
    return lOwner && lOwner->LoadUser(*this);
}

bool tUserInfo::SaveToFile()
{
    if (!CheckFullyLoaded())
        return false;
    tUserFileList* lOwner = OwnerList("tUserInfo.SaveToFile");
    return lOwner && lOwner->SaveUser(*this);
}

bool tUserInfo::ExportToFile(const QString& aFilepath)
{
    if (!CheckFullyLoaded())
        return false;
    if (!IsLoginUser()) {
        WarnInternal("tUserInfo.ExportToFile: only supports export of login user");
        return false;
    }
    tUserFileList* lOwner = OwnerList("tUserInfo.ExportToFile");
    return lOwner && lOwner->SaveUserMainFile(*this, aFilepath);
}

tDateTime tUserInfo::CloudLastSyncLocaltime()
{
    if (!FullyLoaded())
        ReLoadFromFile();
    return fCloudLastSyncLocaltime;
}

void tUserInfo::ClearIndexDataChanged()
{
    fIndexDataChanged = false;
    Classes().SetChanged(false);
}

tUserIndexRecord tUserInfo::AsIndexRecord() const
{
    const bool lCloudUser = HasOption(tUserOption::uoIsCloudUser);
    tUserIndexRecord lRecord{.UserID = UserID(),
                             .LocalAccess = LocalAccess(),
                             .LocalUsername = LocalUsername(),
                             .CloudAccountname = lCloudUser ? CloudAccountname() : QString(),
                             .CloudUsername = lCloudUser ? CloudUsername() : QString(),
                             .ClassIDs = {},
                             .Firstname = Firstname(),
                             .Lastname = Lastname(),
                             .CloudAccess = CloudAccess()};
    lRecord.ClassIDs = Classes().EnrolledClasses();
    return lRecord;
}

void tUserInfo::LoadFromIndexRecord(const tUserIndexRecord& aRecord)
{
    if (IndexDataChanged())
        FailAssertion("_ERR_tUserInfo.LoadFromIndexStream: Overwriting unsaved changes");
    SetUserID(aRecord.UserID);
    SetLocalAccess(aRecord.LocalAccess);
    SetLocalUsername(aRecord.LocalUsername);
    SetCloudAccountname(aRecord.CloudAccountname);
    SetCloudUsername(aRecord.CloudUsername);
    Classes().Clear();
    for (const int lClassID : aRecord.ClassIDs)
        Classes().Enroll(lClassID);
    SetFirstname(aRecord.Firstname);
    SetLastname(aRecord.Lastname);
    SetCloudAccess(aRecord.CloudAccess);
    // The record is now what the index holds, unless it came in the earlier layout, which the next save replaces.
    ClearIndexDataChanged();
    fIndexDataChanged = aRecord.PreviousLayout;
    DropCloudAccountIfLocal();
}

tOrganizedResults& tUserInfo::GetOrganizedResults(bool aForceRebuild)
{
    if (aForceRebuild || !fOrganizedResults) {
        fLastBuildOrganizedResults = Now();
        if (fOrganizedResults)
            fOrganizedResults->Clear();
        else
            fOrganizedResults.emplace();
        ClearResultSelection();
        BuildOrganizedResults(*fOrganizedResults);
    }
    return *fOrganizedResults;
}

void tUserInfo::ClearOrganizedResults()
{
    fLastBuildOrganizedResults = cNeverHappened;
    if (fOrganizedResults)
        fOrganizedResults->Clear();
    ClearResultSelection();
}

std::shared_ptr<tResultFileList> tUserInfo::GetResultList()
{
    if (UserID() < 1)
        return std::make_shared<tResultFileList>(UserID(), QString());
    if (!fResultList || fResultList->LoadedUserID() != UserID()) {
        fResultList = std::make_shared<tResultsLoginUser>(UserID());
        fResultList->LoadResults(true);
    }
    return fResultList;
}

void tUserInfo::GetSelectedResultValues(tUserTextValues& aTexts, tUserPercentValues& aPercents) const
{
    const tResultNodePtr lSelected = GetSelectedResult();
    GetUserTextFieldValues(lSelected.get(), aTexts, aPercents);
}

bool PrecedesByName(const tUserInfo& aFirst, const tUserInfo& aSecond)
{
    return QString::localeAwareCompare(aFirst.FirstLastName().toLower(), aSecond.FirstLastName().toLower()) < 0;
}
