#include "foundation/storage/zip_archive.h"

#include <QFile>
#include <QScopeGuard>

#include <zip.h>

#include <array>
#include <ctime>

namespace {

using tZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

[[noreturn]] void Fail(const QString& aSubject, const char* aReason)
{
    throw eZipError(aSubject + ": " + aReason);
}

/// Opens an archive on a source that the caller keeps a share in.
zip_t* OpenArchive(const tZipSource& aSource, int aFlags, const QString& aSubject)
{
    zip_error_t lError;
    zip_error_init(&lError);
    const auto lCleanUp = qScopeGuard([&] { zip_error_fini(&lError); });
    zip_t* lArchive = zip_open_from_source(aSource.get(), aFlags, &lError);
    if (!lArchive)
        Fail(aSubject, zip_error_strerror(&lError));
    zip_source_keep(aSource.get());
    return lArchive;
}

/// Collects what aRead gives until it answers 0. The sizes that an archive states are never trusted.
template <class tRead, class tErrorText>
QByteArray ReadToEnd(const QString& aSubject, qsizetype aMaxSize, tRead aRead, tErrorText aErrorText)
{
    QByteArray lBytes;
    std::array<char, 16 * 1024> lBuffer;
    while (const zip_int64_t lCount = aRead(lBuffer.data(), lBuffer.size())) {
        if (lCount < 0)
            Fail(aSubject, aErrorText());
        if (lCount > aMaxSize - lBytes.size())
            Fail(aSubject, "Too large");
        lBytes.append(lBuffer.data(), lCount);
    }
    return lBytes;
}

/// Noon of 1 January 2000 in local time, which is what an archive stores.
std::time_t FixedMemberTime()
{
    std::tm lTime{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&lTime);
}

void AddMember(zip_t* aArchive, const QString& aName, const QByteArray& aContent)
{
    zip_source_t* lSource = zip_source_buffer(aArchive, aContent.constData(), aContent.size(), 0);
    const zip_int64_t lIndex = zip_file_add(aArchive, aName.toUtf8().constData(), lSource, ZIP_FL_ENC_UTF_8);
    if (lIndex < 0)
        zip_source_free(lSource);
    if (lIndex < 0 || zip_set_file_compression(aArchive, lIndex, ZIP_CM_DEFLATE, 0) < 0
        || zip_file_set_mtime(aArchive, lIndex, FixedMemberTime(), 0) < 0)
        Fail(aName, zip_strerror(aArchive));
}

constexpr char cArchiveSubject[] = "ZIP archive";

}  // namespace

tZipReader::tZipReader(zip* aArchive, QByteArray aBytes) : fBytes(std::move(aBytes)), fArchive(aArchive, zip_discard) {}

tZipReader tZipReader::FromBytes(const QByteArray& aArchive)
{
    if (aArchive.isEmpty())  // libzip would take it for a new archive
        Fail(cArchiveSubject, "Not a zip archive");
    const tZipSource lSource(zip_source_buffer_create(aArchive.constData(), aArchive.size(), 0, nullptr),
                             zip_source_free);
    return {OpenArchive(lSource, ZIP_RDONLY, cArchiveSubject), aArchive};
}

tZipReader tZipReader::FromFile(const QString& aFileName)
{
    const tZipSource lSource(zip_source_file_create(QFile::encodeName(aFileName).constData(), 0, -1, nullptr),
                             zip_source_free);
    return {OpenArchive(lSource, ZIP_RDONLY, aFileName), {}};
}

bool tZipReader::IsValid(const QString& aFileName)
{
    try {
        FromFile(aFileName);
        return true;
    } catch (const eZipError&) {
        return false;
    }
}

QStringList tZipReader::MemberNames() const
{
    QStringList lNames;
    const zip_int64_t lCount = zip_get_num_entries(fArchive.get(), 0);
    for (zip_int64_t lIndex = 0; lIndex < lCount; ++lIndex)
        lNames << QString::fromUtf8(zip_get_name(fArchive.get(), lIndex, 0));
    return lNames;
}

bool tZipReader::Contains(const QString& aName) const
{
    return zip_name_locate(fArchive.get(), aName.toUtf8().constData(), 0) >= 0;
}

QByteArray tZipReader::Read(const QString& aName, qsizetype aMaxSize) const
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> lMember(
        zip_fopen(fArchive.get(), aName.toUtf8().constData(), 0), zip_fclose);
    if (!lMember)
        Fail(aName, zip_strerror(fArchive.get()));
    return ReadToEnd(
        aName, aMaxSize, [&](char* aBuffer, size_t aSize) { return zip_fread(lMember.get(), aBuffer, aSize); },
        [&] { return zip_file_strerror(lMember.get()); });
}

void tZipWriter::Add(const QString& aName, const QByteArray& aContent)
{
    fMembers.emplace_back(aName, aContent);
}

QByteArray tZipWriter::ToBytes() const
{
    if (fMembers.empty())  // libzip writes nothing at all; an empty archive is its end record alone
        return QByteArray("PK\x05\x06").leftJustified(22, '\0');

    const tZipSource lOutput(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> lArchive(OpenArchive(lOutput, ZIP_TRUNCATE, cArchiveSubject),
                                                            zip_discard);
    for (const auto& [lName, lContent] : fMembers)
        AddMember(lArchive.get(), lName, lContent);
    if (zip_close(lArchive.get()) < 0)
        Fail(cArchiveSubject, zip_strerror(lArchive.get()));
    std::ignore = lArchive.release();  // closing has freed it

    const auto lErrorText = [&] { return zip_error_strerror(zip_source_error(lOutput.get())); };
    if (zip_source_open(lOutput.get()) < 0)
        Fail(cArchiveSubject, lErrorText());
    return ReadToEnd(
        cArchiveSubject, std::numeric_limits<qsizetype>::max(),
        [&](char* aBuffer, size_t aSize) { return zip_source_read(lOutput.get(), aBuffer, aSize); }, lErrorText);
}
