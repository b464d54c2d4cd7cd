#include "users/accounts/xml_user.h"

#include "courses/assignments/assignments.h"
#include "courses/catalog/standard_courses.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/storage/container.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/paths.h"
#include "foundation/system/version.h"
#include "foundation/text.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "users/accounts/stored_names.h"

#include <set>

namespace {

constexpr char cPresetsV70[] = "customPresetsv70";
constexpr char cPresetsV71[] = "customPresetsv71";
constexpr char cDamagedUserFile[] =
    "tXMLuser.LoadFromXMLStream: Error reading User XML data. Reverting to default settings";

bool IsKnownVersion(tCloudApiVersion aVersion)
{
    return aVersion == tCloudApiVersion::cavApi11 || aVersion == tCloudApiVersion::cavApi12;
}

/// A course path as this machine keeps it: a teacher's courses lie in the cloud cache.
QString CachedCoursePath(const QString& aPath, tXMLMode aXMLMode, const QString& aCaller)
{
    if (aXMLMode != tXMLMode::xmlCloud || aPath.isEmpty())
        return aPath;
    if (gPath.IsCloudFileNameCheck(aPath)) {
        WarnInternal("%s: CommonDirCode already in Path:%s", aCaller, aPath);
        return aPath;
    }
    return gPath.AddCloudCoursePathCheck(aPath, aCaller);
}

void CheckHasFileName(const QString& aPath, const QString& aCaller)
{
    if (!aPath.isEmpty() && !tKelvoranePath::HasFileName(aPath))
        WarnInternal("%s: No filename in Path:%s", aCaller, aPath);
}

/// The plain text of a user file, or none when it is no user file.
std::optional<tXmlDoc> ParseUserDocument(const QByteArray& aStream, tXMLEncryption aEncrypted)
{
    std::optional<QByteArray> lPlain = aStream;
    if (aEncrypted == tXMLEncryption::xeEncryptedAES && IsEncryptedContainer(aStream))
        lPlain = DecryptContainer(aStream);
    if (!lPlain || lPlain->trimmed().isEmpty())
        return std::nullopt;
    try {
        return tXmlDoc::Parse(*lPlain);
    } catch (const eXmlError&) {
        return std::nullopt;
    }
}

}  // namespace

/// Writes one user as XML.
class tUserXMLWriter {
public:
    tUserXMLWriter(tXMLuser& aUser, tCloudApiVersion aVersion, tUserXMLSections aSections, tXMLMode aXMLMode,
                   bool aWithPasswords)
        : fUser(aUser), fVersion(aVersion), fSections(aSections), fMode(aXMLMode), fWithPasswords(aWithPasswords)
    {
    }

    /// The lines of the text, each ended by CR LF.
    QByteArray Write(bool aAllowOverride)
    {
        tXmlDoc lDoc = tXmlDoc::CreateXMLDoc("user");
        const tXmlNode lRoot = lDoc.DocumentElement();
        if (Local() && fVersion == tCloudApiVersion::cavApi12)
            lRoot.SetAttribute("apiversion", CloudApiVersionText(fVersion));
        WriteUserNodes(lRoot, aAllowOverride);

        QList<QByteArray> lLines = lDoc.ToBytes().split('\n');
        while (!lLines.isEmpty() && lLines.last().trimmed().isEmpty())
            lLines.removeLast();
        if (!Local() && Has(tUserXMLSection::uxTimestamp))
            lLines.prepend(QByteArray("<timestamp") + (aAllowOverride ? " allowoverride=\"true\"" : "") + ">"
                           + QByteArray::number(fUser.CloudProfileLastModified()) + "</timestamp>");
        QByteArray lText;
        for (QByteArray& lLine : lLines) {
            if (lLine.endsWith('\r'))
                lLine.chop(1);
            lText += lLine + cCrLf;
        }
        return lText;
    }

private:
    bool Local() const { return fMode == tXMLMode::xmlLocal; }
    bool Has(tUserXMLSection aSection) const { return fSections.Contains(aSection); }
    QString Secret(const QString& aPassword) const { return fWithPasswords ? aPassword : QString(); }

    void WriteUserNodes(const tXmlNode& aRoot, bool aAllowOverride)
    {
        if (!IsKnownVersion(fVersion) || (Local() && fVersion != tCloudApiVersion::cavApi12))
            WarnInternal("tXMLuser.WriteXMLUserNodes: CloudApiVersion:%s XMLMode:%s", CloudApiVersionName(fVersion),
                         XmlModeName(fMode));
        if (Local()) {
            if (aAllowOverride)
                WarnInternal("tXMLuser.WriteXMLUserNodes: AllowOverride is used for cloud profiles only");
            WriteLocalIdentity(aRoot);
        } else {
            aRoot.AddChild("username", fUser.CloudUsername());
        }
        if (Has(tUserXMLSection::uxEmail))
            aRoot.AddChild("email", fUser.Email());
        if (Has(tUserXMLSection::uxClasses) && (!Local() || IsInCloudMode()))
            WriteClasses(aRoot);
        if (fVersion == tCloudApiVersion::cavApi12)
            WriteAssignments(aRoot);
        if (Has(tUserXMLSection::uxClassData)) {
            if (fVersion == tCloudApiVersion::cavApi11)
                WriteClassData(aRoot);
            else
                CheckSkippedSection("tXMLuser.WriteXMLUserNodes: Discard Saving Class Assignment States To", fVersion,
                                    fMode, "Save");
        }
        if (Has(tUserXMLSection::uxTeacherData)) {
            if (fVersion == tCloudApiVersion::cavApi11)
                WriteTeacherData(aRoot);
            else
                CheckSkippedSection("tXMLuser.WriteXMLUserNodes: Discard Saving Personal Assignment State To", fVersion,
                                    fMode, "Save");
        }
        if (Has(tUserXMLSection::uxUserData))
            WriteUserData(aRoot);
    }

    void WriteLocalIdentity(const tXmlNode& aRoot)
    {
        aRoot.AddChild("userID", QString::number(fUser.UserID()));
        aRoot.AddChild("access", QString::number(Ord(fUser.LocalAccess())));
        aRoot.AddChild("cloudaccess", QString::number(Ord(fUser.CloudAccess())));
        aRoot.AddChild("username", fUser.LocalUsername());
        aRoot.AddChild("password", Secret(fUser.Password()));
        aRoot.AddChild("firstname", fUser.Firstname());
        aRoot.AddChild("lastname", fUser.Lastname());
        aRoot.AddChild("cloudAccount", fUser.CloudAccountname());
        aRoot.AddChild("cloudUsername", fUser.CloudUsername());
        aRoot.AddChild("cloudPassword", Secret(fUser.CloudPassword()));
        aRoot.AddChild("cloudLastSyncLocaltime", FloatToStrInvariant(fUser.fCloudLastSyncLocaltime));
        aRoot.AddChild("cloudLastSyncServertime", QString::number(fUser.CloudLastSyncServertime()));
        if (!Has(tUserXMLSection::uxTimestamp))
            WarnInternal("tXMLuser.WriteXMLUserNodes: It is assumed that uxTimestamp is always included for local xml "
                         "dumps");
        aRoot.AddChild("cloudProfileLastModified", QString::number(fUser.CloudProfileLastModified()));
        aRoot.AddChild("lastNotifiedUpdateBuilds", fUser.fLastNotifiedUpdateBuilds);
        aRoot.AddChild("lastNotifiedUpdateTimes", fUser.fLastNotifiedUpdateTimes);
        aRoot.AddChild("lastNotifiedUpdateOptions", fUser.fLastNotifiedUpdateOptions);
        aRoot.AddChild("lastRunVersion", OSGetProgramVersion().ToString());
        aRoot.AddChild("lastAvailableLangCourses", fUser.fLastAvailableLangCourses);
        const tXmlNode lOptions = aRoot.AddChild("userOptions");
        for (const tUserOption lOption : cEnumMembers<tUserOption>) {
            lOptions.AddChild("option", fUser.HasOption(lOption) ? "1" : "0").SetAttribute("name", StoredName(lOption));
        }
    }

    void WriteClasses(const tXmlNode& aRoot)
    {
        const tXmlNode lClasses = aRoot.AddChild("classes");
        if (Local())
            lClasses.SetAttribute("type", "cloud");
        for (const int lClassID : fUser.Classes().EnrolledClasses())
            lClasses.AddChild("class", QString::number(lClassID));
    }

    tAssignmentIsForMeInfo ForMeInfo() const { return {fUser.Classes().EnrolledClasses(), fUser.CloudUsername()}; }

    void WriteAssignments(const tXmlNode& aRoot)
    {
        if (!fUser.IsLoginUser())
            return;
        if (Has(tUserXMLSection::uxAssignments))
            gAssignments.WriteXMLassignmentsNodes(aRoot.AddChild("assignments"), fMode, ForMeInfo());
        if (Has(tUserXMLSection::uxAssignmentstates))
            gAssignments.WriteXMLassignmentstatesNodes(aRoot.AddChild("assignmentstates"), fMode, ForMeInfo());
    }

    void WriteClassData(const tXmlNode& aRoot)
    {
        if (Local() && !IsInCloudMode())
            return;
        const tXmlNode lClassData = aRoot.AddChild("classData");
        if (Local())
            lClassData.SetAttribute("type", "cloud");
        for (const int lClassID : fUser.Classes().EnrolledClasses()) {
            const tCourseStatePtr lState = fUser.CourseMode().GetItemByCourseType(
                tCourseType::ctExternalByClass, tAssignmentTypeID::AssignmentClass(lClassID));
            if (!lState && Local())
                continue;
            const tXmlNode lClass = lClassData.AddChild("class");
            lClass.SetAttribute("id", QString::number(lClassID));
            const QString lPath = lState ? lState->Path() : QString();
            lClass.AddChild("courseState", lState && !lPath.isEmpty() ? lState->GetCourseStateSaveState(true) : "");
            CheckHasFileName(lPath, "tXMLuser.WriteXMLClassDataNodes");
            lClass.AddChild(
                "path", Local() ? lPath : gPath.RemoveCloudCoursePathCheck(lPath, "tXMLuser.WriteXMLClassDataNodes"));
        }
    }

    void WriteTeacherData(const tXmlNode& aRoot)
    {
        // A student whom no teacher has given a course of his own is the usual case, and no fault.
        const tAssignmentTypeID lKey = fUser.PersonalAssignmentID();
        const tAssignmentPtr lFirst = gAssignments.Count(lKey) > 0 ? gAssignments.GetAssignment(0, lKey) : nullptr;
        QString lPath = lFirst ? lFirst->CoursePath() : QString();
        if (!Local())
            lPath = gPath.RemoveCloudCoursePathCheck(lPath, "tXMLuser.WriteXMLTeacherDataNodes");
        aRoot.AddChild("teacherData").AddChild("pref", lPath).SetAttribute("name", "courseTeacherQueue");
    }

    void WriteUserData(const tXmlNode& aRoot)
    {
        const tXmlNode lUserData = aRoot.AddChild("userData");
        const auto lAddPref = [&](const tXmlNameValuePair& aPair) {
            lUserData.AddChild("pref", aPair.Value).SetAttribute("name", aPair.Name);
        };
        for (const tXmlNameValuePair& lPair : fUser.GetUserPrefsList(fVersion, fMode, true))
            lAddPref(lPair);
        if (Local()) {
            if (tCustomExSetupPresets* lPresets = fUser.StoredPresets()) {
                const tXmlNode lNode = lUserData.AddChild("prefx");
                lNode.SetAttribute("name", cPresetsV71);
                lPresets->WriteToXMLnode(lNode, tLessonVersion::lv71);
            } else {
                WarnInternal("tXMLuser.WriteXMLUserPrefNodes: Saving UserData, but its not LoginUser. Username=%s/%s",
                             fUser.LocalUsername(), fUser.CloudUsername());
            }
        }
        for (const tXmlNameValuePair& lPair : fUser.fUnknownUserPrefs)
            lAddPref(lPair);
    }

    tXMLuser& fUser;
    tCloudApiVersion fVersion;
    tUserXMLSections fSections;
    tXMLMode fMode;
    bool fWithPasswords;
};

/// Reads one "user" element into a user. What cannot be read is skipped, entry by entry.
class tUserXMLReader {
public:
    tUserXMLReader(tXMLuser& aUser, tCloudApiVersion aVersion, tXMLMode aXMLMode)
        : fUser(aUser), fVersion(aVersion), fMode(aXMLMode)
    {
    }

    void Read(const tXmlNode& aUserNode)
    {
        const tUserState lState = tXMLuser::GetUserState(aUserNode);
        if (lState.State == tUserProfileState::upsInactive)
            return;
        if (Local()) {
            fUser.SetLocalUsername(lState.Username);
        } else {
            fUser.SetCloudUsername(lState.Username);
            fUser.SetCloudProfileLastModified(lState.LastModified);
            fUser.SetCloudLastUserSyncLocaltime(Now());
        }
        for (const tXmlNode& lChild : aUserNode.Children())
            ReadGuarded(lChild.Name(), [&] { ReadElement(lChild); });
        CheckSeenVersions("tXMLuser.ReadXMLUserNodes");
    }

private:
    bool Local() const { return fMode == tXMLMode::xmlLocal; }
    bool MayChangeAssignments() const { return fUser.SharesAssignments(); }

    /// One entry that cannot be read must not cost the others.
    template <class F>
    static void ReadGuarded(const QString& aName, F&& aBody)
    {
        Guarded(tOSMessageType::omtExceptionInternal, QString("tXMLuser.ReadXMLUserNodes: " + aName), aBody);
    }

    static std::optional<std::int64_t> Integer(const tXmlNode& aNode) { return TryStrToInt64(aNode.Text()); }
    template <class E>
    static std::optional<E> EnumOfLowByte(std::int64_t aValue)
    {
        return EnumFromInt<E>(aValue & 0xFF);
    }

    void ReadElement(const tXmlNode& aNode)
    {
        const QString lName = aNode.Name();
        const QString lText = aNode.Text();
        if (lName == "email") {
            fUser.SetEmail(lText);
        } else if (lName == "firstname") {
            fUser.SetFirstname(lText);
        } else if (lName == "lastname") {
            fUser.SetLastname(lText);
        } else if (lName == "access") {
            ReadAccess(aNode);
        } else if (lName == "classes") {
            ReadClasses(aNode);
        } else if (lName == "assignments" || lName == "assignmentstates") {
            ReadAssignments(aNode);
        } else if (lName == "classData") {
            if (fUser.IsLoginUser())
                ReadClassData(aNode);
        } else if (lName == "teacherData") {
            ReadTeacherData(aNode);
        } else if (lName == "userData") {
            if (fUser.IsLoginUser())
                ReadUserData(aNode);
        } else if (Local()) {
            ReadLocalElement(lName, aNode);
        }
    }

    void ReadAccess(const tXmlNode& aNode)
    {
        const auto lValue = Integer(aNode);
        const auto lAccess = lValue ? EnumOfLowByte<tUserAccess>(*lValue) : std::nullopt;
        if (!lAccess)
            return;
        if (Local()) {
            fUser.SetLocalAccess(*lAccess);
            return;
        }
        fUser.SetCloudAccess(*lAccess);
        if (fUser.LocalAccess() == tUserAccess::xsNotLocked)
            fUser.SetLocalAccess(*lAccess);
    }

    void ReadClasses(const tXmlNode& aNode)
    {
        tEnrolledClasses& lClasses = fUser.Classes();
        const tArrayOfClassID lBefore = lClasses.EnrolledClasses();
        const bool lWasChanged = lClasses.Changed();
        lClasses.Clear();
        for (const tXmlNode& lClass : aNode.Children("class")) {
            if (const auto lID = Integer(lClass))
                lClasses.Enroll(static_cast<int>(*lID));
        }
        // The index keeps the classes too: it must learn of a change that came from the service.
        lClasses.SetChanged(lWasChanged || lClasses.EnrolledClasses() != lBefore);
    }

    void ReadAssignments(const tXmlNode& aNode)
    {
        fSeen.insert(tCloudApiVersion::cavApi12);
        if (!fUser.IsLoginUser() || !MayChangeAssignments())
            return;
        const tAssignmentIsForMeInfo lInfo{fUser.Classes().EnrolledClasses(), fUser.CloudUsername()};
        const bool lReplace = fMode == tXMLMode::xmlCloud;
        if (aNode.Name() == "assignments")
            gAssignments.ReadXMLassignmentsNodes(aNode, fMode, lInfo, lReplace);
        else
            gAssignments.ReadXMLassignmentstatesNodes(aNode, fMode, lInfo, lReplace);
    }

    void ReadLocalElement(const QString& aName, const tXmlNode& aNode)
    {
        const QString lText = aNode.Text();
        if (aName == "password") {
            fUser.SetPassword(lText);
        } else if (aName == "userID") {
            if (const auto lValue = Integer(aNode))
                fUser.SetUserID(static_cast<std::int32_t>(static_cast<std::uint32_t>(*lValue)));
        } else if (aName == "cloudaccess") {
            const auto lValue = Integer(aNode);
            if (const auto lAccess = lValue ? EnumOfLowByte<tUserAccess>(*lValue) : std::nullopt)
                fUser.SetCloudAccess(*lAccess);
        } else if (aName == "cloudAccount") {
            fUser.SetCloudAccountname(lText);
        } else if (aName == "cloudUsername") {
            fUser.SetCloudUsername(lText);
        } else if (aName == "cloudPassword") {
            fUser.SetCloudPassword(lText);
        } else if (aName == "cloudLastSyncLocaltime") {
            if (const auto lTime = StrToFloatAnyLocale(lText))
                fUser.SetCloudLastSyncLocaltime(*lTime);
        } else if (aName == "cloudLastSyncServertime") {
            if (const auto lValue = Integer(aNode))
                fUser.SetCloudLastSyncServertime(*lValue);
        } else if (aName == "cloudProfileLastModified") {
            if (const auto lValue = Integer(aNode))
                fUser.SetCloudProfileLastModified(*lValue);
        } else if (aName == "lastNotifiedUpdateBuilds") {
            fUser.fLastNotifiedUpdateBuilds = lText;
        } else if (aName == "lastNotifiedUpdateTimes") {
            fUser.fLastNotifiedUpdateTimes = lText;
        } else if (aName == "lastNotifiedUpdateOptions") {
            fUser.fLastNotifiedUpdateOptions = lText;
        } else if (aName == "lastAvailableLangCourses") {
            fUser.fLastAvailableLangCourses = lText;
        } else if (aName == "lastRunVersion") {
            fUser.SetLastRunVersion(lText);
        } else if (aName == "userOptions") {
            for (const tXmlNode& lOption : aNode.Children("option")) {
                const auto lMember = FromStoredName<tUserOption>(lOption.Attribute("name"));
                const auto lValue = Integer(lOption);
                if (lMember && lValue)
                    fUser.SetOption(*lMember, (*lValue & 0xFF) != 0);
            }
        }
    }

    void ReadClassData(const tXmlNode& aNode)
    {
        if (fVersion != tCloudApiVersion::cavApi11) {
            CheckSkippedSection("tXMLuser.ReadXMLClassDataNodes: Discard Loading Class Assignment States From",
                                fVersion, fMode, "Load");
            return;
        }
        fSeen.insert(tCloudApiVersion::cavApi11);
        if (!MayChangeAssignments())
            return;
        constexpr char cCaller[] = "tXMLuser.ReadXMLClassDataNodes";
        tCourseMode& lCourseMode = fUser.CourseMode();
        std::set<int> lListed;
        for (const tXmlNode& lClass : aNode.Children("class")) {
            const auto lID = TryStrToInt64(lClass.Attribute("id"));
            if (!lID)
                continue;
            const int lClassID = static_cast<int>(*lID);
            const tAssignmentTypeID lKey = tAssignmentTypeID::AssignmentClass(lClassID);
            const QString lPath = CachedCoursePath(lClass.ChildText("path"), fMode, cCaller);
            if (lPath.isEmpty()) {
                gAssignments.Clear(lKey);
                continue;
            }
            lListed.insert(lClassID);
            tCourseStatePtr lState = lCourseMode.GetItemByCourseType(tCourseType::ctExternalByClass, lKey);
            if (!lState) {
                lState = std::make_shared<tCourseStateClass>(lClassID);
                lCourseMode.Add(lState);
            }
            gAssignments.CreateSingleInstance(lKey, lPath, cCaller);
            if (const tXmlNode lCourseState = lClass.FindChild("courseState"))
                lState->SetAsXmlState(lCourseState.Text());
        }
        if (fMode != tXMLMode::xmlCloud)
            return;
        for (int lIndex = lCourseMode.Count() - 1; lIndex >= 0; --lIndex) {
            const auto* lState = dynamic_cast<const tCourseStateClass*>(lCourseMode[lIndex].get());
            if (lState && !lListed.contains(lState->ClassID()))
                lCourseMode.Delete(lIndex);
        }
    }

    void ReadTeacherData(const tXmlNode& aNode)
    {
        if (fVersion != tCloudApiVersion::cavApi11) {
            CheckSkippedSection(
                OSFormat("tXMLuser.ReadXMLTeacherPrefNodes: Discard Loading Personal Assignment:%s State From",
                         fUser.CloudUsername()),
                fVersion, fMode, "Load");
            return;
        }
        fSeen.insert(tCloudApiVersion::cavApi11);
        if (!MayChangeAssignments())
            return;
        constexpr char cCaller[] = "tXMLuser.ReadXMLTeacherPrefNodes";
        for (const tXmlNode& lPref : aNode.Children("pref")) {
            if (lPref.Attribute("name") != "courseTeacherQueue")
                continue;
            CheckHasFileName(lPref.Text(), cCaller);
            const QString lPath = CachedCoursePath(lPref.Text(), fMode, cCaller);
            if (lPath.isEmpty())
                gAssignments.Clear(fUser.PersonalAssignmentID());
            else
                gAssignments.CreateSingleInstance(fUser.PersonalAssignmentID(), lPath, cCaller);
        }
    }

    void ReadUserData(const tXmlNode& aNode)
    {
        fUser.fUnknownUserPrefs.clear();
        fUser.CourseMode().VisibleCoursesReset();
        // A user file without it comes from a version that kept none.
        if (Local())
            fUser.fToneRenumbering.clear();
        tXmlNode lPresetsV70;
        tXmlNode lPresetsV71;
        for (const tXmlNode& lChild : aNode.Children()) {
            if (lChild.Name() == "pref") {
                const QString lName = lChild.Attribute("name");
                ReadGuarded(lName, [&] { ProcessPref(lName, lChild.Text()); });
            } else if (lChild.Name() == "prefx") {
                if (lChild.Attribute("name") == cPresetsV70)
                    lPresetsV70 = lChild;
                else if (lChild.Attribute("name") == cPresetsV71)
                    lPresetsV71 = lChild;
            }
        }
        CheckSeenVersions("tXMLuser.ReadXMLUserPrefNodes");
        if (tCustomExSetupPresets* lPresets = fUser.StoredPresets()) {
            if (lPresetsV71)
                lPresets->ReadFromXMLnode(lPresetsV71, tLessonVersion::lv71, false);
            else if (lPresetsV70)
                lPresets->ReadFromXMLnode(lPresetsV70, tLessonVersion::lv70, false);
        }
        fUser.AfterUserPrefsRead();
    }

    void KeepUnknown(const QString& aName, const QString& aText)
    {
        for (tXmlNameValuePair& lPair : fUser.fUnknownUserPrefs) {
            if (lPair.Name == aName) {
                lPair.Value = aText;
                return;
            }
        }
        fUser.fUnknownUserPrefs.push_back({aName, aText});
    }

    void ProcessPref(const QString& aName, const QString& aText)
    {
        if (!IsKnownVersion(fVersion))
            WarnInternal("tXMLuser.ProcessXMLUserPrefNode: CloudApiVersion:%s XMLMode:%s",
                         CloudApiVersionName(fVersion), XmlModeName(fMode));
        tCourseMode& lCourseMode = fUser.CourseMode();
        using enum tExerciseStateType;
        if (const tXMLpreference lPreference = XMLprefFromName(aName); lPreference != tXMLpreference::xpNone) {
            fUser.Preferences().SetXMLpref(lPreference, aText);
        } else if (aName == "visibleCourses") {
            lCourseMode.SetVisibleCoursesXML(aText);
        } else if (const auto lStored = tStandardCourses::GetCourseTypefromXML(aName)) {
            const tCourseStatePtr lState = lCourseMode.GetItemByCourseType(lStored->CourseType);
            if (lStored->IsMigrating)
                KeepUnknown(aName, aText);
            if (lState && (!lStored->IsMigrating || !lState->HasBeenSetFromXML()))
                lState->SetAsXmlState(aText);
        } else if (aName == "courseTeacherChosen") {
            ProcessTeacherChosen(aText);
        } else if (aName == "courseStateTeacherChosen") {
            if (fVersion != tCloudApiVersion::cavApi11) {
                CheckSkippedSection("tXMLuser.ProcessXMLUserPrefNode: Discard Process Personal Assignment State From",
                                    fVersion, fMode, "Process");
                return;
            }
            fSeen.insert(tCloudApiVersion::cavApi11);
            if (const tCourseStatePtr lState =
                    lCourseMode.GetItemByCourseType(tCourseType::ctExternalByTeacher, fUser.PersonalAssignmentID()))
                lState->SetAsXmlState(aText);
        } else if (aName == "courseOwnChoice") {
            constexpr char cCaller[] = "tXMLuser.ProcessXMLUserPrefNode: cXMLcourseOwnChoice";
            CheckHasFileName(aText, cCaller);
            if (!aText.isEmpty() && !Local())
                WarnInternal("%s: user chosen cloud course not supported Path:%s", cCaller, aText);
            if (MayChangeAssignments())
                lCourseMode.SetCreateCoursePath(aText, tCourseType::ctExternalOwnChoice,
                                                tAssignmentTypeID::UserChosen());
        } else if (aName == "courseStateOwnChoice") {
            if (const tCourseStatePtr& lState = lCourseMode.CourseOwnChoice())
                lState->SetAsXmlState(aText);
        } else if (aName == "exerciseSetupType") {
            if (const auto lSource = FromStoredName<tExSetupSource>(aText))
                lCourseMode.SetExSetupSource(*lSource);
        } else if (aName == "customExerciseID") {
            if (const auto lExercise = FromStoredName<tExerciseID>(aText))
                lCourseMode.SetCustomExerciseID(*lExercise);
        } else if (aName == "customExSetupData") {
            fUser.fCustomExSetupBase64 = aText;
        } else if (aName == "toneRenumbering") {
            if (Local())
                fUser.fToneRenumbering = aText;
        } else if (aName == "selectedCourseID") {
            // Both sets: the saved one is what the next save writes, and the current one is selected after login.
            if (const auto lID = TryStrToUInt64(aText))
                lCourseMode.SetSelectedCourseID(*lID);
        } else if (aName == "voiceRange") {
            if (const auto lRange = FromStoredName<tToneRangeOption>(aText))
                fUser.SetVoiceRange(*lRange);
        } else if (aName == "customRangeLow" || aName == "customRangeHigh") {
            if (const auto lValue = TryStrToInt64(aText)) {
                const int lTone = static_cast<std::int8_t>(*lValue & 0xFF);
                if (aName == "customRangeLow")
                    fUser.SetCustomRangeLo(lTone);
                else
                    fUser.SetCustomRangeHi(lTone);
            }
        } else if (aName == "customRangeClef") {
            if (const auto lClef = FromStoredName<tCleffSettingV6>(aText))
                fUser.SetCustomClef(*lClef);
        } else {
            KeepUnknown(aName, aText);
        }
    }

    void ProcessTeacherChosen(const QString& aText)
    {
        if (fVersion != tCloudApiVersion::cavApi11) {
            CheckSkippedSection("tXMLuser.ProcessXMLUserPrefNode: Discard Process Personal Assignment From", fVersion,
                                fMode, "Process");
            return;
        }
        fSeen.insert(tCloudApiVersion::cavApi11);
        constexpr char cCaller[] = "tXMLuser.ProcessXMLUserPrefNode: cXMLcourseTeacherChosen";
        CheckHasFileName(aText, cCaller);
        const QString lPath = CachedCoursePath(aText, fMode, cCaller);
        if (MayChangeAssignments())
            fUser.CourseMode().SetCreateCoursePath(lPath, tCourseType::ctExternalByTeacher,
                                                   fUser.PersonalAssignmentID());
    }

    void CheckSeenVersions(const char* aContext) const
    {
        if (fSeen.size() <= 1)
            return;
        QStringList lNames;
        for (const tCloudApiVersion lVersion : fSeen)
            lNames << CloudApiVersionName(lVersion);
        WarnInternal("%s: XMLMode:%s Specified CloudApiVersion:%s Parsed CloudApiVersions:%s lCount:%d", aContext,
                     XmlModeName(fMode), CloudApiVersionName(fVersion), lNames.join(", "),
                     static_cast<int>(fSeen.size()));
    }

    tXMLuser& fUser;
    tCloudApiVersion fVersion;
    tXMLMode fMode;
    std::set<tCloudApiVersion> fSeen;
};

std::optional<QByteArray> tXMLuser::SaveToXMLStream(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections,
                                                    bool aAllowOverride, tXMLMode aXMLMode, tXMLEncryption aEncrypted)
{
    return Guarded("tXMLuser.SaveToXMLStream", [&] {
        QByteArray lText = tUserXMLWriter(*this, aCloudApiVersion, aSections, aXMLMode, true).Write(aAllowOverride);
        if (aEncrypted == tXMLEncryption::xePlainText)
            return lText;
        const std::optional<QByteArray> lContainer = EncryptContainer(lText);
        if (!lContainer)
            throw eError("The user could not be encrypted");
        return *lContainer;
    });
}

std::optional<QByteArray> tXMLuser::AsUserFile(bool aWithPasswords)
{
    return Guarded("tXMLuser.SaveToXMLStream", [&] {
        const tUserXMLSections lSections = IsLoginUser() ? cAllUserSections : cProfileSections;
        const QByteArray lText =
            tUserXMLWriter(*this, tCloudApiVersion::cavApi12, lSections, tXMLMode::xmlLocal, aWithPasswords)
                .Write(false);
        const std::optional<QByteArray> lContainer = EncryptContainer(lText);
        if (!lContainer)
            throw eError("The user could not be encrypted");
        return *lContainer;
    });
}

bool tXMLuser::LoadFromXMLStream(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const QByteArray& aStream,
                                 tXMLEncryption aEncrypted)
{
    const std::optional<tXmlDoc> lDoc = ParseUserDocument(aStream, aEncrypted);
    if (!lDoc) {
        OSShowMessageStr(tOSMessageType::omtAlert, cDamagedUserFile);
        fFullyLoaded = true;
        return false;
    }
    return ReadDocument(aCloudApiVersion, aXMLMode, lDoc->DocumentElement());
}

bool tXMLuser::TryLoadUserFile(const QByteArray& aContent)
{
    const std::optional<tXmlDoc> lDoc = ParseUserDocument(aContent, tXMLEncryption::xeEncryptedAES);
    if (!lDoc || lDoc->DocumentElement().Name() != "user")
        return false;
    return ReadDocument(tCloudApiVersion::cavDetect, tXMLMode::xmlLocal, lDoc->DocumentElement());
}

bool tXMLuser::ReadDocument(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const tXmlNode& aRoot)
{
    bool lFound = false;
    Guarded(OSFormat("tXMLuser.LoadFromXMLStream: XMLMode:%s", XmlModeName(aXMLMode)), [&] {
        tXmlNode lUser;
        tCloudApiVersion lVersion = aCloudApiVersion;
        if (aXMLMode == tXMLMode::xmlCloud) {
            const std::vector<tXmlNode> lUsers = aRoot.Children("user");
            if (!lUsers.empty())
                lUser = lUsers.back();
        } else if (aRoot.Name() == "user") {
            lUser = aRoot;
            if (aCloudApiVersion == tCloudApiVersion::cavDetect)
                lVersion =
                    aRoot.Attribute("apiversion") == "1.2" ? tCloudApiVersion::cavApi12 : tCloudApiVersion::cavApi11;
        }
        if (lUser) {
            ReadXMLUserNodes(lVersion, lUser, aXMLMode);
            fFullyLoaded = true;
            lFound = true;
        }
        DropCloudAccountIfLocal();
    });
    return lFound;
}

void tXMLuser::ReadXMLUserNodes(tCloudApiVersion aCloudApiVersion, const tXmlNode& aUserNode, tXMLMode aXMLMode)
{
    tUserXMLReader(*this, aCloudApiVersion, aXMLMode).Read(aUserNode);
}

tUserState tXMLuser::GetUserState(const tXmlNode& aUserNode)
{
    tUserState lState;
    for (const tXmlNode& lChild : aUserNode.Children()) {
        if (lChild.Name() == "username") {
            lState.Username = lChild.Text();
        } else if (lChild.Name() == "state") {
            lState.LastModified = TryStrToInt64(lChild.Attribute("timestamp")).value_or(cUnknownServertime);
            if (lChild.Text() == "inactive")
                lState.State = tUserProfileState::upsInactive;
        }
    }
    return lState;
}

void tXMLuser::AfterUserPrefsRead()
{
    RecognizeInstrumentRange();
    CourseMode().VisibleCoursesUpdateNotSet(Preferences().Language());
}
