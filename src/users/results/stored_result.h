#pragma once

#include "foundation/basic_defs.h"
#include "foundation/datetime.h"
#include "foundation/enums.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A result as it lies in a results file and travels to the cloud service. A file has no header: it is one record after
// the other, each a head and the items that the head counts.

/// The ordinal is the stored bit. The other bits are reserved, and are kept as they are.
enum class tResultOption : std::uint8_t {
    roUploadable,       ///< may go to the cloud
    roTeacherAssigned,  ///< practised in a course that a teacher or a class assigned
    roDoUpload,         ///< not uploaded yet
    // Reserved: nothing sets them, but a record keeps them as it was stored.
    roX3,
    roX4,
    roX5,
    roX6,
    roX7,
    roX8,
    roX9,
    roX10,
    roX11,
    roX12
};
using tResultOptions = tEnumSet<tResultOption>;

struct tFileResultHeadV6 {
    static constexpr int cSize = 366;
    static constexpr int cSlotCount = 37;
    static constexpr int cMaxUserID = 0xFFFFFF;

    /// UTF-8, padded with zeros but not terminated when it is full.
    using tTitle = std::array<char, 80>;
    /// The detail of the built-in definition whose id is the slot's number. Unused while `Total` is 0.
    struct tSlot {
        std::uint16_t Correct = 0;
        std::uint16_t Total = 0;

        bool operator==(const tSlot&) const = default;
    };

    std::uint16_t UserIDlow = 0;
    tExerciseID ExerciseID = tExerciseID::excNone;
    std::uint8_t UserIDhi = 0;
    tDateTime Datetime = 0;
    tDateTime Duration = 0;
    tDateTime Answertime = 0;
    std::uint64_t UniqueCourseID = 0;
    tTitle Tutorname{};  ///< the course
    tTitle Levelname{};  ///< the lesson
    std::int16_t LessonNumber = 0;
    std::int16_t GroupID = 0;  ///< the module
    std::int16_t QuestionsInLesson = 0;
    std::int8_t Upgrade = 0;
    std::int8_t Downgrade = 0;
    std::int16_t Tempo = 0;
    tResultOptions Flags;
    std::int16_t Correct = 0;
    std::int16_t QuestionsAnswered = 0;
    std::array<tSlot, cSlotCount> Results{};
    std::uint16_t UserDefinedItems = 0;
    std::uint32_t CRC32 = 0;

    int GetUserID() const { return UserIDhi << 16 | UserIDlow; }
    /// An id that does not fit is reported and changes nothing.
    void SetUserID(int aValue);
    QString GetTutorname() const;
    void SetTutorname(const QString& aTitle);
    QString GetLevelname() const;
    void SetLevelname(const QString& aTitle);

    /// Compares the times, the lesson and the answers; not the user, the titles or the flags.
    bool IsSameResult(const tFileResultHeadV6& aOther) const;
    bool operator==(const tFileResultHeadV6&) const = default;
};

/// The detail of a custom definition or a progression, which is known by its name.
struct tChordResultNameItemV6 {
    static constexpr int cSize = 56;

    std::uint16_t Correct = 0;
    std::uint16_t Total = 0;
    std::array<char, 52> Name{};

    QString GetName() const;
    /// A long name loses its blanks before it is cut.
    void SetName(const QString& aName);
    bool operator==(const tChordResultNameItemV6&) const = default;
};
using tFileResultExtV6 = std::vector<tChordResultNameItemV6>;

/// A whole record. Reading and writing it keeps every byte.
struct tStoredResult {
    tFileResultHeadV6 Head;
    tFileResultExtV6 Items;

    /// The record that the bytes begin with; none when it is cut short, names no exercise or fails its check value.
    static std::optional<tStoredResult> FromBytes(QByteArrayView aBytes);
    /// With the check value that the head holds, right or wrong.
    QByteArray ToBytes() const;
    qsizetype Size() const;
    /// The check value that the head should hold.
    std::uint32_t GetResultCRC32() const;

    bool operator==(const tStoredResult&) const = default;
};

/// What a walk through a results file could not read.
struct tResultFileDamage {
    /// Stretches without a valid record, each counted once whatever its length.
    int BadStretches = 0;
    /// The size of a last record that is merely cut short, which is not counted above.
    qsizetype TornTail = 0;
};

/// Visits every valid record in order, with its offset. After damage it searches byte by byte for the next one, so
/// that a torn append or a wrong item count costs no more than the record that it hit.
tResultFileDamage
ForEachStoredResult(QByteArrayView aBytes,
                    const std::function<void(const tStoredResult& aRecord, qsizetype aOffset)>& aVisit);
