#include "cloud/sync/course_lists.h"

#include "courses/assignments/assignments.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include <algorithm>

constinit std::unique_ptr<tCloudCourseCache> gCloudCourseCache;

namespace {

constexpr char cBOM[] = "\xEF\xBB\xBF";

/// A line break in a title from the service would start a line of its own.
QString CsvField(QString aText)
{
    for (QChar& lChar : aText) {
        if (lChar.category() == QChar::Other_Control)
            lChar = ' ';
    }
    if (!aText.contains(',') && !aText.contains('"'))
        return aText;
    return '"' + aText.replace('"', QLatin1String("\"\"")) + '"';
}

QStringList SplitCsvLine(const QString& aLine)
{
    QStringList lFields;
    QString lField;
    bool lQuoted = false;
    for (qsizetype lIndex = 0; lIndex < aLine.size(); ++lIndex) {
        const QChar lChar = aLine[lIndex];
        if (lQuoted) {
            if (lChar != '"')
                lField += lChar;
            else if (lIndex + 1 < aLine.size() && aLine[lIndex + 1] == '"')
                lField += aLine[++lIndex];
            else
                lQuoted = false;
        } else if (lChar == '"') {
            lQuoted = true;
        } else if (lChar == ',') {
            lFields.append(std::exchange(lField, {}));
        } else {
            lField += lChar;
        }
    }
    lFields.append(lField);
    return lFields;
}

}  // namespace

void tCourseListItem::SetData(const tXMLtutorData& aTutorData)
{
    Filename = aTutorData.Filename;
    Title = aTutorData.Title;
    Author = aTutorData.Author;
    CourseID = aTutorData.TutorID;
    Version = aTutorData.Version;
}

// tCloudCoursesCacheList

QString tCloudCoursesCacheList::FilePath() const
{
    return gPath.CloudCacheFile(fFilename);
}

QByteArray tCloudCoursesCacheList::ToCsv() const
{
    QString lText;
    for (const tCourseListItem& lItem : fItems) {
        lText += CsvField(lItem.Filename) + ',' + CsvField(lItem.Title) + ',' + CsvField(lItem.Author) + ','
                 + QString::number(lItem.CourseID) + ',' + QString::number(lItem.Version) + "\r\n";
    }
    return cBOM + lText.toUtf8();
}

std::vector<tCourseListItem> tCloudCoursesCacheList::FromCsv(const QByteArray& aContent)
{
    QString lText = QString::fromUtf8(aContent.startsWith(cBOM) ? aContent.mid(3) : aContent);
    std::vector<tCourseListItem> lItems;
    for (const QString& lLine : lText.split('\n')) {
        const QStringList lFields = SplitCsvLine(lLine.endsWith('\r') ? lLine.chopped(1) : lLine);
        if (lFields.size() < 4)
            continue;
        bool lIsNumber = false;
        const tWorkbookID lID = lFields[3].trimmed().toULongLong(&lIsNumber);
        if (!lIsNumber)
            continue;
        bool lHasVersion = false;
        const int lVersion = lFields.value(4).trimmed().toInt(&lHasVersion);
        lItems.push_back({lFields[0], lFields[1], lFields[2], lID, lHasVersion ? lVersion : -1});
    }
    return lItems;
}

void tCloudCoursesCacheList::LoadFromCache()
{
    Clear();
    const QString lPath = FilePath();
    if (OSFileExists(lPath)) {
        if (const auto lContent = OSReadFile(lPath))
            fItems = FromCsv(*lContent);
    }
    fHasBeenLoaded = true;
}

bool tCloudCoursesCacheList::SaveToCache()
{
    QString lError;
    const QString lPath = FilePath();
    if (!lPath.isEmpty() && SafeReplaceFile(lPath, ToCsv(), &lError))
        return true;
    OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CannotWriteFile), lPath + "\r\n" + lError);
    return false;
}

void tCloudCoursesCacheList::Clear()
{
    fItems.clear();
    fHasBeenLoaded = false;
    fHasBeenUpdated = false;
}

void tCloudCoursesCacheList::Add(const QString& aFilename, const QString& aTitle, const QString& aAuthor,
                                 tWorkbookID aCourseID, int aVersion)
{
    fItems.push_back({aFilename, aTitle, aAuthor, aCourseID, aVersion});
}

void tCloudCoursesCacheList::AddTutor(const tXMLtutorData& aTutorData)
{
    Add(aTutorData.Filename, aTutorData.Title, aTutorData.Author, aTutorData.TutorID, aTutorData.Version);
}

void tCloudCoursesCacheList::UpdateTutor(const tXMLtutorData& aTutorData)
{
    const auto lFound = std::ranges::find(fItems, aTutorData.TutorID, &tCourseListItem::CourseID);
    if (lFound != fItems.end() && aTutorData.TutorID != 0)
        lFound->SetData(aTutorData);
    else
        AddTutor(aTutorData);
}

const tCourseListItem* tCloudCoursesCacheList::GetCourse(const QString& aFilename) const
{
    if (aFilename.isEmpty())
        return nullptr;
    const auto lFound = std::ranges::find(fItems, aFilename, &tCourseListItem::Filename);
    return lFound == fItems.end() ? nullptr : &*lFound;
}

const tCourseListItem* tCloudCoursesCacheList::GetCourse(tWorkbookID aCourseID) const
{
    if (aCourseID == 0)
        return nullptr;
    const auto lFound = std::ranges::find(fItems, aCourseID, &tCourseListItem::CourseID);
    return lFound == fItems.end() ? nullptr : &*lFound;
}

tWorkbookID tCloudCoursesCacheList::GetCourseID(const QString& aFilename) const
{
    const tCourseListItem* lItem = GetCourse(aFilename);
    return lItem ? lItem->CourseID : 0;
}

QString tCloudCoursesCacheList::GetFileName(tWorkbookID aCourseID) const
{
    const tCourseListItem* lItem = GetCourse(aCourseID);
    return lItem ? lItem->Filename : QString();
}

QString tCloudCoursesCacheList::GetTitle(const QString& aFilename) const
{
    const tCourseListItem* lItem = GetCourse(aFilename);
    return lItem ? lItem->Title : QString();
}

QString tCloudCoursesCacheList::GetTitle(tWorkbookID aCourseID) const
{
    const tCourseListItem* lItem = GetCourse(aCourseID);
    return lItem ? lItem->Title : QString();
}

tCoursePathsByID tCloudCoursesCacheList::GetAsIDFilenameList() const
{
    tCoursePathsByID lPaths;
    for (const tCourseListItem& lItem : fItems)
        lPaths.try_emplace(lItem.CourseID, gPath.AddCloudCoursePathCheck(lItem.Filename, "tCloudCoursesCacheList"));
    return lPaths;
}

void tCloudCoursesCacheList::SortByProperty(tCourseProperty aCourseProperty)
{
    const auto lKey = [aCourseProperty](const tCourseListItem& aItem) -> const QString& {
        switch (aCourseProperty) {
        case tCourseProperty::cpoTitle: return aItem.Title;
        case tCourseProperty::cpoFilename: return aItem.Filename;
        case tCourseProperty::cpoAuthor: break;
        }
        return aItem.Author;
    };
    std::ranges::stable_sort(fItems, [&](const auto& aFirst, const auto& aSecond) {
        return QString::compare(lKey(aFirst), lKey(aSecond), Qt::CaseSensitive) < 0;
    });
}

// tCloudCoursesCacheOnline

bool tCloudCoursesCacheOnline::Save()
{
    const bool lSaved = SaveToCache();
    fHasBeenUpdated = true;
    return lSaved;
}

void tCloudCoursesCacheOnline::IntersectCourseIDs(std::vector<tWorkbookID>& aCourseIdList,
                                                  QStringList& aCourseFilenames) const
{
    std::erase_if(aCourseIdList, [&](tWorkbookID aID) {
        const tCourseListItem* lItem = GetCourse(aID);
        if (lItem)
            aCourseFilenames.append(lItem->Filename);
        return lItem == nullptr;
    });
}

// tCloudCoursesCacheLocal

bool tCloudCoursesCacheLocal::RemoveMissingFiles()
{
    return std::erase_if(
               fItems, [](const tCourseListItem& aItem) { return !OSFileExists(gPath.CloudCacheFile(aItem.Filename)); })
           == 0;
}

void tCloudCoursesCacheLocal::LoadFromCache()
{
    tCloudCoursesCacheList::LoadFromCache();
    if (!RemoveMissingFiles())
        tCloudCoursesCacheList::SaveToCache();
}

bool tCloudCoursesCacheLocal::SaveToCache()
{
    RemoveMissingFiles();
    return tCloudCoursesCacheList::SaveToCache();
}

const tCourseListItem* tCloudCoursesCacheLocal::GetCourse(const QString& aFilename) const
{
    return tCloudCoursesCacheList::GetCourse(gPath.RemoveCloudCoursePathCheck(aFilename, "tCloudCoursesCacheLocal"));
}

void tCloudCoursesCacheLocal::RemoveCoursesInCloudCache(QStringList& aCourseList)
{
    aCourseList.removeIf(
        [](const QString& aName) { return aName.isEmpty() || OSFileExists(gPath.CloudCacheFile(aName)); });
}

// tCloudCourseCache

tCloudCourseCache::tCloudCourseCache()
{
    fLookups = gAssignments.SetCourseLookups(
        [this](const QString& aCoursePath) {
            const tWorkbookID lID = GetCourseID(aCoursePath);
            return lID != 0 ? std::optional(lID) : std::nullopt;
        },
        [this](tWorkbookID aCourseID) {
            QString lPath = GetCoursePath(aCourseID);
            return lPath.isEmpty() ? std::nullopt : std::optional(std::move(lPath));
        });
}

template <class tCourseKey>
const tCourseListItem* tCloudCourseCache::FindCourse(const tCourseKey& aKey, tCourseListType& aListType) const
{
    using enum tCourseListType;
    const tCourseListItem* lItem = aListType != cltLocal ? fOnlineList.GetCourse(aKey) : nullptr;
    if (lItem) {
        aListType = cltOnline;
        return lItem;
    }
    lItem = aListType != cltOnline ? fLocalList.GetCourse(aKey) : nullptr;
    aListType = lItem ? cltLocal : cltNotSet;
    return lItem;
}

const tCourseListItem* tCloudCourseCache::GetCourse(const QString& aCoursePath, tCourseListType& aListType) const
{
    return FindCourse(aCoursePath, aListType);
}

const tCourseListItem* tCloudCourseCache::GetCourse(tWorkbookID aCourseID, tCourseListType& aListType) const
{
    return FindCourse(aCourseID, aListType);
}

tWorkbookID tCloudCourseCache::GetCourseID(const QString& aCoursePath) const
{
    tCourseListType lType = tCourseListType::cltNotSet;
    const tCourseListItem* lItem = GetCourse(aCoursePath, lType);
    return lItem ? lItem->CourseID : 0;
}

QString tCloudCourseCache::GetCoursePath(tWorkbookID aCourseID) const
{
    tCourseListType lType = tCourseListType::cltNotSet;
    const tCourseListItem* lItem = GetCourse(aCourseID, lType);
    return lItem ? lItem->Filename : QString();
}

void tCloudCourseCache::RemoveCoursesNotToDownload(QStringList& aCourseFilenames) const
{
    for (qsizetype lIndex = aCourseFilenames.size() - 1; lIndex >= 0; --lIndex) {
        const tCourseListItem* lOnline = fOnlineList.GetCourse(aCourseFilenames[lIndex]);
        const tCourseListItem* lLocal = fLocalList.GetCourse(aCourseFilenames[lIndex]);
        if (!lOnline || (lLocal && lLocal->CourseID == lOnline->CourseID && lLocal->Version == lOnline->Version))
            aCourseFilenames.removeAt(lIndex);
    }
}
