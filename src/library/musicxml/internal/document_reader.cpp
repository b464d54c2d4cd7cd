#include "library/musicxml/internal/document_reader.h"

#include "foundation/storage/zip_archive.h"
#include "library/musicxml/internal/part_reader.h"
#include "library/musicxml/internal/xml_values.h"

#include <QStringDecoder>

#include <climits>
#include <numeric>
#include <string_view>

namespace {

constexpr qsizetype cLargestInflatedSize = 64 * 1024 * 1024;
constexpr int cNewestMajorVersion = 4;

/// The parser detects UTF-16, and neither fetches a document type nor expands its entities. aIsUtf8 tells whether
/// the document is in UTF-8 as it stands, so that its bytes are taken as they are.
pugi::xml_document Parse(const QByteArray& aXml, bool* aIsUtf8 = nullptr)
{
    pugi::xml_document lDocument;
    const pugi::xml_parse_result lResult = lDocument.load_buffer(aXml.constData(), aXml.size());
    if (!lResult)
        RejectInvalid(lResult.description());
    if (aIsUtf8)
        *aIsUtf8 = lResult.encoding == pugi::encoding_utf8;
    return lDocument;
}

bool IsValidUtf8(const QByteArray& aBytes)
{
    QStringDecoder lDecoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString lText = lDecoder.decode(aBytes);
    return !lDecoder.hasError();
}

QString ScoreMemberName(const tZipReader& aArchive)
{
    const QString lContainerName = "META-INF/container.xml";
    if (aArchive.Contains(lContainerName)) {
        const pugi::xml_document lContainer = Parse(aArchive.Read(lContainerName, cLargestInflatedSize));
        return lContainer.document_element().child("rootfiles").child("rootfile").attribute("full-path").value();
    }
    for (const QString& lName : aArchive.MemberNames())
        if (lName.endsWith(".xml", Qt::CaseInsensitive) || lName.endsWith(".musicxml", Qt::CaseInsensitive))
            return lName;
    RejectInvalid("The archive holds no score");
}

QByteArray Unpack(const QByteArray& aFile)
{
    if (!aFile.startsWith("PK"))
        return aFile;
    try {
        const auto lArchive = tZipReader::FromBytes(aFile);
        return lArchive.Read(ScoreMemberName(lArchive), cLargestInflatedSize);
    } catch (const eZipError& lError) {
        RejectInvalid(lError.what());
    }
}

void CheckRoot(pugi::xml_node aRoot)
{
    const std::string_view lName = aRoot.name();
    if (lName == "score-timewise" || lName == "opus")
        throw eImportRejected(tMusicXMLImportResult::xiRejectNotPartwise, aRoot.name());
    if (lName != "score-partwise")
        RejectInvalid("The file holds no score");
    const QString lVersion = aRoot.attribute("version").as_string("1.0");
    if (lVersion.section('.', 0, 0).toDouble() > cNewestMajorVersion)
        throw eImportRejected(tMusicXMLImportResult::xiRejectMusicXMLVersion, "MusicXML " + lVersion.left(10));
}

QString Credit(pugi::xml_node aRoot, const char* aType)
{
    for (const pugi::xml_node lCredit : aRoot.children("credit"))
        if (ChildText(lCredit, "credit-type") == aType)
            return ChildText(lCredit, "credit-words");
    return {};
}

QString ReadTitle(pugi::xml_node aRoot)
{
    const pugi::xml_node lWork = aRoot.child("work");
    QStringList lParts{ChildText(lWork, "work-title"), ChildText(lWork, "work-number"),
                       ChildText(aRoot, "movement-title")};
    lParts.removeAll(QString());
    lParts.removeDuplicates();
    return lParts.isEmpty() ? Credit(aRoot, "title") : lParts.join(", ");
}

QString ReadComposer(pugi::xml_node aRoot)
{
    const pugi::xml_node lCreator =
        aRoot.child("identification").find_child_by_attribute("creator", "type", "composer");
    return lCreator ? QString(lCreator.text().get()).simplified() : Credit(aRoot, "composer");
}

/// "3+2" over 8 is 5/8, and 2/4 beside 3/8 is 7/8.
tXmlMeter ReadMeter(pugi::xml_node aTime)
{
    constexpr int cLargestNumber = 1024;
    const auto lNumber = [](const QString& aText) {
        const int lValue = aText.toInt();
        if (lValue < 1 || lValue > cLargestNumber)
            RejectInvalid("Invalid <time>");
        return lValue;
    };
    tXmlMeter lMeter;
    for (const pugi::xml_node lBeats : aTime.children("beats")) {
        const int lUnit = lNumber(lBeats.next_sibling("beat-type").text().get());
        const int lCommonUnit = std::lcm(lUnit, std::max(lMeter.BeatUnit, 1));
        lMeter.Beats *= lCommonUnit / std::max(lMeter.BeatUnit, 1);
        lMeter.BeatUnit = lCommonUnit;
        for (const QString& lTerm : QString(lBeats.text().get()).split('+')) {
            lMeter.Beats += lNumber(lTerm) * (lCommonUnit / lUnit);
            if (lCommonUnit > cLargestNumber || lMeter.Beats > cLargestNumber)
                RejectInvalid("Invalid <time>");
        }
    }
    return lMeter;
}

tXmlMeter FirstMeter(pugi::xml_node aRoot)
{
    for (const pugi::xml_node lPart : aRoot.children("part"))
        for (const pugi::xml_node lAttributes : lPart.child("measure").children("attributes"))
            if (const pugi::xml_node lTime = lAttributes.child("time"))
                return ReadMeter(lTime);
    return {};
}

bool LeavesMeter(pugi::xml_node aMeasure, tXmlMeter aMeter)
{
    for (const pugi::xml_node lAttributes : aMeasure.children("attributes"))
        for (const pugi::xml_node lTime : lAttributes.children("time"))
            if (ReadMeter(lTime) != aMeter)
                return true;
    return false;
}

/// The index of the first measure in which any part has another meter.
std::optional<int> FindMeterChange(pugi::xml_node aRoot, tXmlMeter aMeter)
{
    std::optional<int> lChange;
    for (const pugi::xml_node lPart : aRoot.children("part")) {
        int lIndex = 0;
        for (const pugi::xml_node lMeasure : lPart.children("measure")) {
            if (lIndex == lChange || LeavesMeter(lMeasure, aMeter)) {
                lChange = lIndex;
                break;
            }
            ++lIndex;
        }
    }
    return lChange;
}

}  // namespace

tXmlScore ReadMusicXml(const QByteArray& aFile)
{
    const QByteArray lXml = Unpack(aFile);
    bool lIsUtf8 = false;
    const pugi::xml_document lDocument = Parse(lXml, &lIsUtf8);
    const pugi::xml_node lRoot = lDocument.document_element();
    CheckRoot(lRoot);

    tXmlScore lScore{.Title = ReadTitle(lRoot), .Composer = ReadComposer(lRoot), .Meter = FirstMeter(lRoot)};
    // Such bytes show as replacement characters in the title and the composer
    if (lIsUtf8 && !IsValidUtf8(lXml))
        lScore.LeaveOut("Text that is not valid UTF-8");
    if (lScore.Meter.Beats == 0)
        lScore.LeaveOut("A time signature (the score has none)");
    const auto lMeterChange = FindMeterChange(lRoot, lScore.Meter);
    if (lMeterChange == 0)
        RejectUnsupported("Several time signatures at once");
    if (lMeterChange) {
        lScore.EndsAtMeterChange = true;
        lScore.LeaveOut("Time signature changes");
    }
    for (const pugi::xml_node lPart : lRoot.children("part"))
        lScore.Parts.push_back(tXmlPartReader(lScore).Read(lPart, lMeterChange.value_or(INT_MAX)));
    return lScore;
}
