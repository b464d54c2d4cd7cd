#include "courses/files/course_format.h"
#include "courses/files/stream_layout.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"
#include "foundation/storage/os_files.h"

namespace {

void WriteCountWord(tStreamWriter& aStream, std::size_t aCount)
{
    if (aCount > UINT16_MAX)
        throw eStreamError("tCourseHeader.WriteHeaderChunk: Too many modules or lessons");
    aStream.WriteWord(static_cast<std::uint16_t>(aCount));
}

/// The stream stands after its version tag.
std::shared_ptr<tCourseHeader> ReadHeaderAndAssets(tStreamReader& aStream, tLessonVersion aVersion)
{
    aStream.ReadCardinal();  // the length of all chunks
    const auto lChunk = aStream.TryReadChunkHeader();
    if (!lChunk || lChunk->Id != cHeaderChunkId)
        return nullptr;
    auto lHeader = std::make_shared<tCourseHeader>();
    tStreamReader lBody = aStream.ReadBlock(lChunk->Length);
    lHeader->ReadHeaderChunk(lBody, aVersion);

    tStreamReader lAhead = aStream;
    if (const auto lNext = lAhead.TryReadChunkHeader(); lNext && lNext->Id == tCourseAssets::cChunkId)
        lHeader->Assets = tCourseAssets::LoadCreateFromStream(aStream);
    return lHeader;
}

}  // namespace

void tCourseHeader::WriteHeaderChunk(tStreamWriter& aStream, tLessonVersion aVersion) const
{
    std::vector<tModuleHeader> lModules;
    for (const auto& lTable : ModuleHeaders)
        lModules.insert(lModules.end(), lTable.begin(), lTable.end());

    aStream.WriteChunk(cHeaderChunkId, [&] {
        aStream.WriteWord(Ord(OrganizeType));
        aStream.WriteDouble(Created);
        aStream.WriteCardinal(Serial);
        if (aVersion >= tLessonVersion::lv70)
            aStream.WriteUInt64(OpaqueWord);
        WriteCountWord(aStream, lModules.size());
        for (const tModuleHeader& lModule : lModules) {
            WriteCountWord(aStream, lModule.ModuleID);
            WriteCountWord(aStream, lModule.LessonCount);
            aStream.WriteEnum(lModule.ExerciseID);
            aStream.WriteString(lModule.Title);
            aStream.WriteString({});
        }
        aStream.WriteString(Title);
        aStream.WriteString(Description);
        aStream.WriteString(Author);
    });
}

void tCourseHeader::ReadHeaderChunk(tStreamReader& aBody, tLessonVersion aVersion)
{
    LessonVersion = aVersion;
    OrganizeType = aBody.ReadEnum<tCourseOrganizeType>();
    aBody.Skip(1);  // the upper half of that word
    Created = aBody.ReadDouble();
    Serial = aBody.ReadCardinal();
    OpaqueWord = aVersion >= tLessonVersion::lv70 ? aBody.ReadUInt64() : 0;

    ModuleHeaders = {};
    for (int lLeft = aBody.ReadWord(); lLeft > 0; --lLeft) {
        const int lModuleID = aBody.ReadWord();
        const int lLessonCount = aBody.ReadWord();
        const auto lExercise = EnumFromInt<tExerciseID>(aBody.ReadByte());
        const QString lTitle = aBody.ReadString();
        aBody.ReadString();
        if (lExercise)
            ModuleHeaders[*lExercise].push_back({lLessonCount, lModuleID, *lExercise, lTitle});
    }
    Title = aBody.ReadString();
    Description = aBody.ReadString();
    Author = aBody.ReadString();
}

std::shared_ptr<tCourseHeader> tCourseHeader::LoadCreateHeaderFromStream(const QByteArray& aStream,
                                                                         tLessonVersion* aVersion)
{
    tStreamReader lStream(aStream);
    const tLessonVersion lVersion = ReadCourseVersionTag(lStream);
    ReportVersion(aVersion, lVersion);
    if (!IsCourseStreamVersion(lVersion))
        return nullptr;
    return GuardedInternal("tCourseHeader.LoadCreateHeaderFromStream",
                           [&] { return ReadHeaderAndAssets(lStream, lVersion); })
        .value_or(nullptr);
}

std::shared_ptr<tCourseHeader> tCourseHeader::LoadCreateHeaderFromFile(const QString& aCoursePath,
                                                                       tLessonVersion* aVersion)
{
    ReportVersion(aVersion, tLessonVersion::lvNotSet);
    if (tCourseFormat::IsContainerPath(aCoursePath)) {
        WarnInternal("tCourseHeader.LoadCreateHeaderFromFile: not supporting StandardCourse aCoursePath:%s",
                     aCoursePath);
        return nullptr;
    }
    if (!OSFileExists(aCoursePath))
        return nullptr;
    auto lHeader = LoadCreateHeaderFromStream(OSReadFile(aCoursePath).value_or(QByteArray()), aVersion);
    if (lHeader)
        lHeader->CoursePath = aCoursePath;
    else
        WarnInternal("tCourseHeader.LoadCreateHeaderFromFile: result not assigned");
    return lHeader;
}

tWorkbookID tCourseHeader::GetWorkbookIDFromFile(const QString& aCoursePath)
{
    const auto lHeader = LoadCreateHeaderFromFile(aCoursePath);
    return lHeader ? lHeader->GetWorkbookID() : 0;
}
