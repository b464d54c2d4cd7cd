#pragma once

#include "foundation/basic_defs.h"
#include "foundation/streams.h"

#include <optional>

// A course stream is a version tag, the 32-bit length of its chunks, the chunks and, from version 7.0 on, a checksum of
// all that. The chunks come in this order: header, assets, custom tones, scores in both their forms, and the lessons.

inline constexpr std::uint32_t cHeaderChunkId = ChunkId("KLTH");
inline constexpr std::uint32_t cLessonChunkId = ChunkId("KLTL");

/// Workbook ids and stored files depend on these two: never change them.
inline constexpr std::uint32_t cSerialSeed = 0x5EED0C0D;
inline constexpr std::uint32_t cChecksumSeed = 0x4B4C5643;

/// None for a version that cannot be written.
std::optional<std::uint32_t> CourseVersionTag(tLessonVersion aVersion);
/// `lvFuture` for the tag of a newer program, `lvNotSet` for anything else that is not known. The user is told of a
/// file that is too old.
tLessonVersion ReadCourseVersionTag(tStreamReader& aStream);

inline bool IsCourseStreamVersion(tLessonVersion aVersion)
{
    return CourseVersionTag(aVersion).has_value();
}

/// Gives a caller who asked for it the version.
inline void ReportVersion(tLessonVersion* aOut, tLessonVersion aVersion)
{
    if (aOut)
        *aOut = aVersion;
}
