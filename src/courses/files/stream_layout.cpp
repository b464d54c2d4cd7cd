#include "courses/files/stream_layout.h"

namespace {

using enum tLessonVersion;

constexpr std::pair<tLessonVersion, std::uint32_t> cVersionTags[] = {
    {lv60, ChunkId("KLTF")}, {lv61, ChunkId("KC61")}, {lv70, ChunkId("KC70")}, {lv71, ChunkId("KC71")}};

constexpr auto cVersionTagStart = static_cast<std::uint16_t>(ChunkId("KC00"));

/// How the workbooks of earlier releases begin.
constexpr std::pair<std::uint16_t, int> cRetiredFormats[] = {{0x5EA5, 4}, {0x5EAA, 5}};

}  // namespace

std::optional<std::uint32_t> CourseVersionTag(tLessonVersion aVersion)
{
    for (const auto& [lVersion, lTag] : cVersionTags) {
        if (lVersion == aVersion)
            return lTag;
    }
    return std::nullopt;
}

tLessonVersion ReadCourseVersionTag(tStreamReader& aStream)
{
    const std::uint32_t lStored = aStream.TryRead<std::uint32_t>().value_or(0);
    for (const auto& [lVersion, lTag] : cVersionTags) {
        if (lTag == lStored)
            return lVersion;
    }
    const auto lStart = static_cast<std::uint16_t>(lStored);
    for (const auto& [lMagic, lRelease] : cRetiredFormats) {
        if (lMagic == lStart) {
            OSShowMessageStr(tOSMessageType::omtAlert,
                             OSFormat("tCourseHeader.GetLessonVersion: Workbook from Kelvorane %d cannot be opened by "
                                      "this version of Kelvorane",
                                      lRelease));
        }
    }
    return lStart == cVersionTagStart ? lvFuture : lvNotSet;
}
