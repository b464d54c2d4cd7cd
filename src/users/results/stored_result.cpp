#include "users/results/stored_result.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/storage/hashes.h"
#include "foundation/streams.h"
#include "foundation/text.h"

#include <QtEndian>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype cHeadSize = tFileResultHeadV6::cSize;
constexpr qsizetype cExerciseOffset = 2;
constexpr qsizetype cItemCountOffset = 360;
constexpr qsizetype cCheckValueOffset = 362;

template <std::size_t Size>
std::array<char, Size> ToTextField(const QString& aText)
{
    std::array<char, Size> lField{};
    std::ranges::copy(UTF8TruncateToBytes(aText, Size), lField.begin());
    return lField;
}

template <std::size_t Size>
QByteArrayView BytesOf(const std::array<char, Size>& aField)
{
    return {aField.data(), qsizetype{Size}};
}

/// The order in which the head's fields are stored.
void ForEachField(auto& aHead, const auto& aVisit)
{
    aVisit(aHead.UserIDlow, aHead.ExerciseID, aHead.UserIDhi, aHead.Datetime, aHead.Duration, aHead.Answertime,
           aHead.UniqueCourseID, aHead.Tutorname, aHead.Levelname, aHead.LessonNumber, aHead.GroupID,
           aHead.QuestionsInLesson, aHead.Upgrade, aHead.Downgrade, aHead.Tempo, aHead.Flags, aHead.Correct,
           aHead.QuestionsAnswered);
    for (auto& lSlot : aHead.Results)
        aVisit(lSlot.Correct, lSlot.Total);
    aVisit(aHead.UserDefinedItems, aHead.CRC32);
}

template <class T>
void ReadField(tStreamReader& aStream, T& aField)
{
    if constexpr (tStreamField<T>)
        aField = aStream.Read<T>();
    else if constexpr (std::is_same_v<T, tResultOptions>)
        aField = tResultOptions::FromBits(aStream.ReadWord());
    else
        std::ranges::copy(aStream.ReadBytes(std::ssize(aField)), aField.begin());
}

template <class T>
void WriteField(tStreamWriter& aStream, const T& aField)
{
    if constexpr (tStreamField<T>)
        aStream.Write(aField);
    else if constexpr (std::is_same_v<T, tResultOptions>)
        aStream.WriteWord(static_cast<std::uint16_t>(aField.Bits()));
    else
        aStream.WriteBytes(BytesOf(aField));
}

/// The items go on from the finished check value of the head, with no inversion. Files and the cloud service rely on
/// it.
std::uint32_t CheckValueOf(QByteArrayView aRecord)
{
    return Crc32Update(Crc32(aRecord.first(cCheckValueOffset)), aRecord.sliced(cHeadSize));
}

/// As many bytes as the head at their start claims; none when there are fewer.
std::optional<QByteArrayView> ClaimedRecord(QByteArrayView aBytes)
{
    if (aBytes.size() < cHeadSize)
        return std::nullopt;
    const int lItemCount = qFromLittleEndian<std::uint16_t>(aBytes.data() + cItemCountOffset);
    const qsizetype lSize = cHeadSize + lItemCount * tChordResultNameItemV6::cSize;
    return lSize <= aBytes.size() ? std::optional(aBytes.first(lSize)) : std::nullopt;
}

/// Of one of the exercises, and with the check value that aCheckValue computes, which it asks for only then.
bool IsValidRecord(QByteArrayView aRecord, const std::function<std::uint32_t()>& aCheckValue)
{
    return InRange<int>(aRecord[cExerciseOffset], 1, cExerciseCount)
           && aCheckValue() == qFromLittleEndian<std::uint32_t>(aRecord.data() + cCheckValueOffset);
}

tStoredResult ReadValidRecord(QByteArrayView aRecord)
{
    tStreamReader lStream(QByteArray::fromRawData(aRecord.data(), aRecord.size()));
    const auto lRead = [&](auto&... aFields) { (ReadField(lStream, aFields), ...); };
    tStoredResult lRecord;
    ForEachField(lRecord.Head, lRead);
    lRecord.Items.resize(lRecord.Head.UserDefinedItems);
    for (tChordResultNameItemV6& lItem : lRecord.Items)
        lRead(lItem.Correct, lItem.Total, lItem.Name);
    return lRecord;
}

/// The check values of records that may begin anywhere in a stretch of bytes, each at a cost that does not grow with
/// the items that its head claims: after damage, the search for the next record tries every offset, and a damaged
/// head may claim up to 65535 items, so that reading each claim anew would take time that grows with the square of
/// the damage.
class tCheckValues {
public:
    explicit tCheckValues(QByteArrayView aBytes) : fBytes(aBytes)
    {
        std::uint32_t lRegister = 0;
        fMarks.reserve(aBytes.size() / cMarkSpacing + 1);
        fMarks.push_back(lRegister);
        for (qsizetype lEnd = cMarkSpacing; lEnd <= aBytes.size(); lEnd += cMarkSpacing) {
            lRegister = Crc32Update(lRegister, aBytes.sliced(lEnd - cMarkSpacing, cMarkSpacing));
            fMarks.push_back(lRegister);
        }
    }

    /// `CheckValueOf` the record of that size at that offset. Running the head's value through the items is, the
    /// step being linear, moving it past them and adding what they do to a register of zero, which is what lies
    /// between the registers at their two ends.
    std::uint32_t Of(qsizetype aOffset, qsizetype aSize) const
    {
        const std::uint32_t lHead = Crc32(fBytes.sliced(aOffset, cCheckValueOffset));
        const qsizetype lItems = aOffset + cHeadSize;
        const qsizetype lEnd = aOffset + aSize;
        if (lEnd == lItems)
            return lHead;
        return Crc32Combine(lHead ^ RegisterAt(lItems), RegisterAt(lEnd), lEnd - lItems);
    }

private:
    static constexpr qsizetype cMarkSpacing = 64;

    /// The register after the bytes before that position, run from zero.
    std::uint32_t RegisterAt(qsizetype aPosition) const
    {
        const qsizetype lMark = aPosition / cMarkSpacing;
        return Crc32Update(fMarks[lMark], fBytes.sliced(lMark * cMarkSpacing, aPosition % cMarkSpacing));
    }

    QByteArrayView fBytes;
    std::vector<std::uint32_t> fMarks;  ///< the register at each multiple of the spacing
};

}  // namespace

void tFileResultHeadV6::SetUserID(int aValue)
{
    if (!InRange(aValue, 0, cMaxUserID)) {
        WarnInternal("tFileResultHeadV6.SetUserID: out of range aValue:%d", aValue);
        return;
    }
    UserIDlow = static_cast<std::uint16_t>(aValue);
    UserIDhi = static_cast<std::uint8_t>(aValue >> 16);
}

QString tFileResultHeadV6::GetTutorname() const
{
    return AnsiBufferToString(BytesOf(Tutorname));
}

void tFileResultHeadV6::SetTutorname(const QString& aTitle)
{
    Tutorname = ToTextField<sizeof(Tutorname)>(aTitle);
}

QString tFileResultHeadV6::GetLevelname() const
{
    return AnsiBufferToString(BytesOf(Levelname));
}

void tFileResultHeadV6::SetLevelname(const QString& aTitle)
{
    Levelname = ToTextField<sizeof(Levelname)>(aTitle);
}

bool tFileResultHeadV6::IsSameResult(const tFileResultHeadV6& aOther) const
{
    return Datetime == aOther.Datetime && Duration == aOther.Duration && Answertime == aOther.Answertime
           && UniqueCourseID == aOther.UniqueCourseID && LessonNumber == aOther.LessonNumber
           && GroupID == aOther.GroupID && Correct == aOther.Correct && QuestionsAnswered == aOther.QuestionsAnswered;
}

QString tChordResultNameItemV6::GetName() const
{
    return AnsiBufferToString(BytesOf(Name));
}

void tChordResultNameItemV6::SetName(const QString& aName)
{
    Name = ToTextField<sizeof(Name)>(aName.size() < std::ssize(Name) ? aName : QString(aName).remove(' '));
}

std::optional<tStoredResult> tStoredResult::FromBytes(QByteArrayView aBytes)
{
    const auto lBytes = ClaimedRecord(aBytes);
    if (!lBytes || !IsValidRecord(*lBytes, [&] { return CheckValueOf(*lBytes); }))
        return std::nullopt;
    return ReadValidRecord(*lBytes);
}

QByteArray tStoredResult::ToBytes() const
{
    tStreamWriter lStream;
    const auto lWrite = [&](const auto&... aFields) { (WriteField(lStream, aFields), ...); };
    ForEachField(Head, lWrite);
    for (const tChordResultNameItemV6& lItem : Items)
        lWrite(lItem.Correct, lItem.Total, lItem.Name);
    return lStream.Data();
}

qsizetype tStoredResult::Size() const
{
    return cHeadSize + std::ssize(Items) * tChordResultNameItemV6::cSize;
}

std::uint32_t tStoredResult::GetResultCRC32() const
{
    return CheckValueOf(ToBytes());
}

tResultFileDamage ForEachStoredResult(QByteArrayView aBytes,
                                      const std::function<void(const tStoredResult&, qsizetype)>& aVisit)
{
    tResultFileDamage lDamage;
    const tCheckValues lCheckValues(aBytes);
    qsizetype lValidEnd = 0;
    for (qsizetype lOffset = 0; lOffset < aBytes.size();) {
        const auto lClaimed = ClaimedRecord(aBytes.sliced(lOffset));
        if (!lClaimed || !IsValidRecord(*lClaimed, [&] { return lCheckValues.Of(lOffset, lClaimed->size()); })) {
            ++lOffset;
            continue;
        }
        if (lOffset > lValidEnd)
            ++lDamage.BadStretches;
        const tStoredResult lRecord = ReadValidRecord(*lClaimed);
        aVisit(lRecord, lOffset);
        lOffset = lValidEnd = lOffset + lRecord.Size();
    }

    const QByteArrayView lRest = aBytes.sliced(lValidEnd);
    if (ClaimedRecord(lRest))
        ++lDamage.BadStretches;
    else
        lDamage.TornTail = lRest.size();
    return lDamage;
}
