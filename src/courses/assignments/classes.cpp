#include "courses/assignments/classes.h"

#include "courses/assignments/assignments.h"
#include "courses/strings.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/fixed_records.h"
#include "foundation/storage/shared_files.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

#include <algorithm>

constinit std::unique_ptr<tClasses> gClasses;

namespace {

constexpr int cNameSlot = 40;
constexpr int cAccountSlot = 128;
constexpr int cUnusedBeforeID = 132;
constexpr int cUnusedAfterID = 4;

bool IsBeforeByName(const tClassInfo& aFirst, const tClassInfo& aSecond)
{
    return aFirst.Name.compare(aSecond.Name, Qt::CaseInsensitive) < 0;
}

tAssignmentPtr FirstAssignmentOf(int aClassID)
{
    const auto lAssignments = gAssignments.Matching(tAssignmentTypeID::AssignmentClass(aClassID));
    return lAssignments.empty() ? nullptr : lAssignments.front();
}

}  // namespace

bool tClassInfo::IsEqual(const tClassInfo& aOther) const
{
    return Name == aOther.Name && CloudAccountname == aOther.CloudAccountname;
}

void tClassInfo::Assign(const tClassInfo& aSource)
{
    Name = aSource.Name;
    CloudAccountname = aSource.CloudAccountname;
}

QByteArray tClassInfo::AsFileV6() const
{
    tStreamWriter lStream;
    lStream.WriteTextSlot(Name, cNameSlot);
    lStream.WriteTextSlot(CloudAccountname, cAccountSlot);
    lStream.WriteZeros(cUnusedBeforeID);
    lStream.WriteInteger(ClassID);
    lStream.WriteZeros(cUnusedAfterID);
    return lStream.Data();
}

tClassInfo tClassInfo::FromFileV6(const QByteArray& aRecord)
{
    tStreamReader lStream(aRecord);
    tClassInfo lClass;
    lClass.Name = lStream.ReadTextSlot(cNameSlot);
    lClass.CloudAccountname = lStream.ReadTextSlot(cAccountSlot);
    lStream.Skip(cUnusedBeforeID);
    lClass.ClassID = lStream.ReadInteger();
    return lClass;
}

const tClassInfo* tClassMemoryList::GetClass(int aClassID) const
{
    const auto lFound = std::ranges::find(fItems, aClassID, &tClassInfo::ClassID);
    return lFound == fItems.end() ? nullptr : &*lFound;
}

QString tClassMemoryList::GetClassName(int aClassID) const
{
    const tClassInfo* lClass = GetClass(aClassID);
    return lClass ? lClass->Name : QString();
}

QString tClassMemoryList::GetClassTitles(const tArrayOfClassID& aClassIDs) const
{
    QStringList lNames;
    for (const int lClassID : aClassIDs)
        lNames << GetClassName(lClassID);
    return lNames.isEmpty() ? "-" : lNames.join(", ");
}

tClassMemoryList tClassMemoryList::GetFilteredClassList(const tArrayOfClassID& aClassIDs) const
{
    tClassMemoryList lFiltered;
    lFiltered.fSorted = true;
    for (const int lClassID : aClassIDs) {
        if (const tClassInfo* lClass = GetClass(lClassID); lClass && !lFiltered.GetClass(lClassID))
            lFiltered.AddClass(*lClass);
    }
    return lFiltered;
}

void tClassMemoryList::AddClass(tClassInfo aClass)
{
    const auto lPlace = fSorted ? std::ranges::upper_bound(fItems, aClass, IsBeforeByName) : fItems.end();
    fItems.insert(lPlace, std::move(aClass));
}

tArrayOfClassID tClassMemoryList::ClassIDs() const
{
    tArrayOfClassID lClassIDs;
    for (const tClassInfo& lClass : fItems)
        lClassIDs.push_back(lClass.ClassID);
    return lClassIDs;
}

void tClassMemoryList::GetListOfCourses(const tArrayOfClassID& aClassIDs, QStringList& aCourseList) const
{
    for (const int lClassID : aClassIDs) {
        if (GetClass(lClassID))
            gAssignments.GetAssignedCourses(tAssignmentTypeID::AssignmentClass(lClassID), aCourseList);
    }
}

QString tClassMemoryList::GetClassCoursePath(int aClassID) const
{
    const auto lAssignment = GetClass(aClassID) ? FirstAssignmentOf(aClassID) : nullptr;
    return lAssignment ? lAssignment->CoursePath() : QString();
}

tArrayOfClassID tClassMemoryList::GetClassesWithAssignedCourse(const QString& aCoursePath) const
{
    tArrayOfClassID lClassIDs = ClassIDs();
    std::erase_if(lClassIDs, [&](int aClassID) {
        const auto lAssignment = FirstAssignmentOf(aClassID);
        return !lAssignment || !lAssignment->IsCoursePathEqual(aCoursePath);
    });
    return lClassIDs;
}

void tClasses::Clear()
{
    if (fSelectedClassID >= 0)
        fSelectedClassID = cNoneSelected;
    fLastChange = cNeverLoaded;
    fItems.clear();
}

bool tClasses::LoadClasses()
{
    return LoadClassFile(gPath.ClassFile(), false);
}

bool tClasses::LoadClassFile(const QString& aFileName, bool aLoadAll)
{
    const auto lContent = tSharedFiles::OpenForRead(aFileName, true);
    if (!lContent)
        return false;
    Guarded("tClasses.LoadClassFile", [&] {
        const int lSelected = fSelectedClassID;
        Clear();
        fLastChange = Now();
        fSorted = true;
        const tFixedRecords lRecords(*lContent, tClassInfo::cRecordSize);
        for (int lIndex = 0; lIndex < lRecords.Count(); ++lIndex) {
            if (const auto lClass = tClassInfo::FromFileV6(lRecords.Record(lIndex)); lClass.ClassID > 0 || aLoadAll)
                AddClass(lClass);
        }
        Assert(lRecords.Bytes().size() == lContent->size(),
               "_ERR_tClasses.LoadClassFile: Error in file, lBytesRead > 0 at end of file");
        SetSelectedClassID(lSelected);
    });
    return true;
}

bool tClasses::SaveClass(const tClassInfo& aClass)
{
    const auto lFile = tSharedFiles::OpenForWrite(gPath.ClassFile(), ProgStr(str::CannotWriteFile));
    if (!lFile)
        return false;
    tFixedRecords lRecords(lFile->Content(), tClassInfo::cRecordSize);
    const auto lIndex = lRecords.Find(
        [&](const QByteArray& aRecord) { return tClassInfo::FromFileV6(aRecord).ClassID == aClass.ClassID; });
    lRecords.Store(lIndex, aClass.AsFileV6());
    return lFile->Replace(lRecords.Bytes());
}

bool tClasses::SaveClasses() const
{
    QByteArray lContent;
    for (const tClassInfo& lClass : fItems)
        lContent += lClass.AsFileV6();
    return tSharedFiles::Save(gPath.ClassFile(), "Error saving classes", lContent);
}

void tClasses::CheckAddClass(const tClassInfo& aClass)
{
    const auto lKnown = std::ranges::find(fItems, aClass.ClassID, &tClassInfo::ClassID);
    if (lKnown == fItems.end()) {
        AddClass(aClass);
    } else if (lKnown->IsEqual(aClass)) {
        return;
    } else {
        lKnown->Assign(aClass);
        if (fSorted)
            std::ranges::stable_sort(fItems, IsBeforeByName);
    }
    SaveClass(aClass);
}

void tClasses::SetSelectedClassID(int aClassID)
{
    fSelectedClassID = aClassID < 0 || GetClass(aClassID) ? aClassID : cNoneSelected;
}

tClassMemoryList tClasses::GetVisibleClassList(const tArrayOfClassID& aClassIDs) const
{
    return aClassIDs.empty() ? tClassMemoryList(*this) : GetFilteredClassList(aClassIDs);
}

QString tClasses::GetStudentsNotInClassStr()
{
    return OSFormat("<%s>", ProgStr(str::StudentsInNoClass));
}

QString tClasses::PrintClassIdStr() const
{
    QStringList lClassIDs;
    for (const tClassInfo& lClass : fItems)
        lClassIDs << QString::number(lClass.ClassID);
    return '{' + JoinComma(lClassIDs) + '}';
}
