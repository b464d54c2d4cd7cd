// The assignments in the user file, in the cache file and in the replies of the service.

#include "courses/assignments/assignments.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

namespace {

constexpr char cCacheElement[] = "assignmentscache";
constexpr char cListElement[] = "assignments";
constexpr char cAssignmentElement[] = "assignment";
constexpr char cStateElement[] = "assignmentstate";

constexpr char cApiVersion[] = "apiversion";
constexpr char cID[] = "id";
constexpr char cExtendedID[] = "idextended";
constexpr char cClassID[] = "classid";
constexpr char cUsername[] = "username";
constexpr char cWorkbookID[] = "workbookid";
constexpr char cOptions[] = "options";
constexpr char cSelectedLesson[] = "selectedlesson";
constexpr char cSelectedIngroup[] = "selectedingroup";

/// Stands in place of the id of an assignment that came through that version of the interface, which had no ids.
constexpr char cIDIsExtended[] = "1.1";

struct tTextAttribute {
    const char* Name;
    const QString& (tAssignment::*Get)() const;
    void (tAssignment::*Set)(const QString&);
};

constexpr tTextAttribute cTextAttributes[] = {
    {"assignedtime", &tAssignment::AssignedTime, &tAssignment::SetAssignedTime},
    {"deadline", &tAssignment::Deadline, &tAssignment::SetDeadline},
    {"startdate", &tAssignment::Startdate, &tAssignment::SetStartdate},
    {"assignedby", &tAssignment::Assignedby, &tAssignment::SetAssignedby}};

std::optional<std::int64_t> TryStrToInt64(const QString& aText)
{
    bool lIsNumber = false;
    const std::int64_t lValue = aText.toLongLong(&lIsNumber);
    return lIsNumber ? std::optional(lValue) : std::nullopt;
}

/// The service may send the upper half of the ids as negative numbers.
std::optional<tWorkbookID> TryStrToWorkbookID(const QString& aText)
{
    if (aText.contains('-'))
        return TryStrToInt64(aText);
    bool lIsNumber = false;
    const tWorkbookID lValue = aText.toULongLong(&lIsNumber);
    return lIsNumber ? std::optional(lValue) : std::nullopt;
}

void WarnOfID(const char* aCaller, tXMLMode aXMLMode, const tAssignmentID& aID)
{
    WarnInternal("%s: XMLMode:%s HasAssignmentID:%d IsExtended:%d IsExtendedHashed:%d", aCaller, XmlModeName(aXMLMode),
                 aID.HasAssignmentID, aID.IsExtended, aID.IsExtendedHashed);
}

std::optional<tAssignmentID> ReadID(tXmlNode aElement, tXMLMode aXMLMode)
{
    const QString lText = aElement.Attribute(cID);
    if (const auto lID = TryStrToInt64(lText))
        return tAssignmentID::Create(*lID);
    if (aXMLMode == tXMLMode::xmlLocal && lText == cIDIsExtended) {
        if (const auto lID = TryStrToInt64(aElement.Attribute(cExtendedID)))
            return tAssignmentID::CreateExtendedID(*lID, true);
    }
    WarnOfID("tAssignments.ReadXMLassignmentID", aXMLMode, {});
    return std::nullopt;
}

/// False when the id means nothing to the reader.
bool WriteID(tXmlNode aElement, tXMLMode aXMLMode, const tAssignmentID& aID)
{
    if (aID.HasAssignmentID) {
        aElement.SetAttribute(cID, QString::number(aID.AssignmentID));
        return true;
    }
    if (aID.IsValid() && aXMLMode == tXMLMode::xmlLocal) {
        aElement.SetAttribute(cID, cIDIsExtended);
        aElement.SetAttribute(cExtendedID, QString::number(aID.ExtendedID));
        return true;
    }
    WarnOfID("tAssignments.WriteXMLassignmentID", aXMLMode, aID);
    return false;
}

std::optional<tAssignmentTypeID> ReadAssignee(tXmlNode aElement)
{
    if (aElement.HasAttribute(cUsername))
        return tAssignmentTypeID::AssignmentPersonal(aElement.Attribute(cUsername));
    if (const auto lClassID = TryStrToInt(aElement.Attribute(cClassID)))
        return tAssignmentTypeID::AssignmentClass(*lClassID);
    return std::nullopt;
}

/// What the element lacks stays as it is.
void ReadAttributes(tXmlNode aElement, tAssignment& aAssignment)
{
    if (const auto lAssignee = ReadAssignee(aElement))
        aAssignment.SetAssignmentTypeID(*lAssignee);
    for (const auto& [lName, lGet, lSet] : cTextAttributes)
        (aAssignment.*lSet)(aElement.Attribute(lName, (aAssignment.*lGet)()));
    if (const auto lWorkbookID = TryStrToWorkbookID(aElement.Attribute(cWorkbookID)))
        aAssignment.SetWorkbookID(*lWorkbookID);
    aAssignment.SetOptions(aElement.Attribute(cOptions, aAssignment.Options()));
}

void WriteAttributes(tXmlNode aElement, const tAssignment& aAssignment)
{
    if (aAssignment.AssignmentType() == tAssignmentType::atClass)
        aElement.SetAttribute(cClassID, QString::number(aAssignment.ClassID()));
    else
        aElement.SetAttribute(cUsername, aAssignment.Username());
    for (const tTextAttribute& lAttribute : cTextAttributes)
        aElement.SetAttribute(lAttribute.Name, (aAssignment.*lAttribute.Get)());
    aElement.SetAttribute(cWorkbookID, QString::number(aAssignment.WorkbookID()));
    aElement.SetAttribute(cOptions, aAssignment.Options());
}

void ReadState(tXmlNode aElement, tAssignment& aAssignment)
{
    try {
        aAssignment.CourseSelected().SetSelectedLessonStr(aElement.Attribute(cSelectedLesson));
    } catch (const eError&) {
        // One garbled position must not cost the user the rest of the file.
    }
    if (aElement.HasAttribute(cSelectedIngroup))
        aAssignment.SetSelectedIngroup(true);
}

}  // namespace

tAssignmentPtr tAssignments::FindCloudAssignment(const tAssignmentID& aID) const
{
    const int lIndex = IndexOfAssignment(aID, tAssignmentTypeID::Cloud());
    return lIndex < 0 ? nullptr : GetAssignment(lIndex, tAssignmentTypeID::Cloud());
}

std::vector<tAssignmentPtr> tAssignments::CloudAssignmentsFor(const tAssignmentIsForMeInfo& aInfo) const
{
    auto lAssignments = Matching(tAssignmentTypeID::Cloud());
    std::erase_if(lAssignments, [&](auto& aItem) { return !aItem->AssignmentTypeID().IsForMe(aInfo); });
    return lAssignments;
}

void tAssignments::ReadAssignment(tXmlNode aElement, tXMLMode aXMLMode,
                                  const std::function<bool(const tAssignment&)>& aReread)
{
    const auto lID = ReadID(aElement, aXMLMode);
    if (!lID)
        return;
    auto lAssignment = FindCloudAssignment(*lID);
    if (!lAssignment) {
        // Meant for no class and no user, it would be listed for no one, never found again and never removed: each
        // new list would add it once more
        if (!ReadAssignee(aElement))
            return;
        lAssignment = std::make_shared<tAssignment>(tAssignmentTypeID::Cloud(), tWorkbookID());
        lAssignment->SetAssignmentID(*lID);
    } else if (aReread(*lAssignment)) {
        Remove(*lAssignment);  // its attributes decide its place
    } else {
        return;
    }
    ReadAttributes(aElement, *lAssignment);
    lAssignment->SetValid(true);
    Add(lAssignment);
}

void tAssignments::ReadXMLassignmentsNodes(tXmlNode aParent, tXMLMode aXMLMode, const tAssignmentIsForMeInfo& aInfo,
                                           bool aReplace)
{
    const auto lCloud = tAssignmentTypeID::Cloud();
    if (aReplace)
        SetValid(false, lCloud);
    for (const tXmlNode lElement : aParent.Children(cAssignmentElement)) {
        if (aInfo.IsForAny() || ReadAssignee(lElement).value_or(lCloud).IsForMe(aInfo))
            ReadAssignment(lElement, aXMLMode, [&](const tAssignment& aKnown) { return aReplace && !aKnown.Valid(); });
    }
    if (aReplace)
        ClearInValid(lCloud);
    if (CheckUnSupportedFeatures(lCloud, false))
        fUnSupportedFeaturesFound = true;
}

void tAssignments::WriteXMLassignmentsNodes(tXmlNode aParent, tXMLMode aXMLMode,
                                            const tAssignmentIsForMeInfo& aInfo) const
{
    for (const tAssignmentPtr& lAssignment : CloudAssignmentsFor(aInfo)) {
        const tXmlNode lElement = aParent.AddChild(cAssignmentElement);
        if (WriteID(lElement, aXMLMode, lAssignment->AssignmentID()))
            WriteAttributes(lElement, *lAssignment);
    }
}

void tAssignments::ReadXMLassignmentstatesNodes(tXmlNode aParent, tXMLMode aXMLMode,
                                                const tAssignmentIsForMeInfo& aInfo, bool aReplace)
{
    for (const tXmlNode lElement : aParent.Children(cStateElement)) {
        const auto lID = ReadID(lElement, aXMLMode);
        const auto lAssignment = lID ? FindCloudAssignment(*lID) : nullptr;
        if (lAssignment && lAssignment->AssignmentTypeID().IsForMe(aInfo)
            && (aReplace || !lAssignment->CourseSelected().IsValid()))
            ReadState(lElement, *lAssignment);
    }
}

void tAssignments::WriteXMLassignmentstatesNodes(tXmlNode aParent, tXMLMode aXMLMode,
                                                 const tAssignmentIsForMeInfo& aInfo) const
{
    for (const tAssignmentPtr& lAssignment : CloudAssignmentsFor(aInfo)) {
        const tXmlNode lElement = aParent.AddChild(cStateElement);
        if (!WriteID(lElement, aXMLMode, lAssignment->AssignmentID()))
            continue;
        lElement.SetAttribute(cSelectedLesson, lAssignment->GetCourseStateSaveState());
        if (lAssignment->SelectedIngroup())
            lElement.SetAttribute(cSelectedIngroup, {});
    }
}

QString tAssignments::GetAssignmentstateChangedStr() const
{
    QString lText;
    for (const tAssignmentPtr& lAssignment : Matching(tAssignmentTypeID::Cloud()))
        lText += OSFormat("%s:%s%s;", lAssignment->AssignmentID().PrintStr(), lAssignment->GetCourseStateSaveState(),
                          lAssignment->GetSelectedIngroupStr(false));
    return lText;
}

void tAssignments::ReadXMLassignmentsNodeFromCloud(const QByteArray& aReply, tXMLMode aXMLMode)
{
    Guarded(OSFormat("tAssignments.ReadXMLassignmentsNodeFromCloud: XMLMode:%s", XmlModeName(aXMLMode)), [&] {
        const tXmlDoc lReply = tXmlDoc::Parse(aReply);
        for (const tXmlNode lList : lReply.DocumentElement().Children(cListElement))
            ReadXMLassignmentsNodes(lList, aXMLMode, {}, true);
    });
}

void tAssignments::ReadXMLassignmentNodeFromCloud(const QByteArray& aReply, tXMLMode aXMLMode)
{
    Guarded(OSFormat("tAssignments.ReadXMLassignmentNodeFromCloud: XMLMode:%s", XmlModeName(aXMLMode)), [&] {
        const tXmlDoc lReply = tXmlDoc::Parse(aReply);
        for (const tXmlNode lElement : lReply.DocumentElement().Children(cAssignmentElement))
            ReadAssignment(lElement, aXMLMode, [](const tAssignment&) { return true; });
    });
}

bool tAssignments::AssignmentsFileExists()
{
    return OSFileExists(gPath.AssignmentFile());
}

bool tAssignments::LoadAssignments()
{
    const auto lLoad = [this] {
        const auto lContent = tSharedFiles::OpenForRead(gPath.AssignmentFile());
        const auto lCache = lContent ? tXmlDoc::CreateXMLDoc(*lContent, tXMLEncryption::xeEncryptedAES) : std::nullopt;
        const tXmlNode lRoot = lCache ? lCache->DocumentElement() : tXmlNode();
        if (lRoot.Name() != cCacheElement
            || VersionStrToIndex(lRoot.Attribute(cApiVersion)) == tCloudApiVersion::cavApi11)
            return false;
        for (const tXmlNode lList : lRoot.Children(cListElement))
            ReadXMLassignmentsNodes(lList, tXMLMode::xmlLocal, {}, false);
        return true;
    };
    return Guarded("tAssignments.LoadFromXMLStream:", lLoad).value_or(false);
}

bool tAssignments::SaveAssignments() const
{
    const auto lSave = [this] {
        const tXmlDoc lCache = tXmlDoc::CreateXMLDoc(cCacheElement);
        lCache.DocumentElement().SetAttribute(cApiVersion, CloudApiVersionText(tCloudApiVersion::cavApi12));
        WriteXMLassignmentsNodes(lCache.DocumentElement().AddChild(cListElement), tXMLMode::xmlLocal, {});
        const auto lContent = tSharedFiles::Encrypt(lCache.ToBytes());
        return lContent && tSharedFiles::Save(gPath.AssignmentFile(), ProgStr(str::CannotWriteFile), *lContent);
    };
    return Guarded("tAssignments.SaveToXMLStream", lSave).value_or(false);
}
