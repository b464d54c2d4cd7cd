#include "courses/catalog/course_config.h"

#include "courses/files/course_format.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/text.h"

#include <algorithm>

namespace {

constinit std::vector<tCourseConfigRec> gCatalogue;

constexpr char cRootElement[] = "courseconfig";
constexpr char cContainerElement[] = "coursecontainer";
constexpr tCourseConfigVersion cWrittenVersion = tCourseConfigVersion::ccv01;

QString VersionName(tCourseConfigVersion aVersion)
{
    constexpr tEnumArray<tCourseConfigVersion, const char*> cNames{{"NotSet", "0.1", "1.0"}};
    return cNames[aVersion];
}

template <tEnumeration E>
E LookUpName(const char* aLookup, QString (*aNameOf)(E), const QString& aStr, E aDefault)
{
    const auto lMember = std::ranges::find(cEnumMembers<E>, aStr, aNameOf);
    if (lMember != cEnumMembers<E>.end())
        return *lMember;
    WarnInternal("tCourseConfig.%s: not found: aStr:%s aDefault:%s", aLookup, aStr, aNameOf(aDefault));
    return aDefault;
}

tCourseConfigRec RecordAt(int aIndex, const char* aOperation)
{
    if (aIndex >= 0 && aIndex < tCourseConfig::Count())
        return gCatalogue[aIndex];
    WarnInternal("tCourseConfig.%s: Index:%d Count:%d", aOperation, aIndex, tCourseConfig::Count());
    return {};
}

template <class T>
int FindRecord(T tCourseConfigRec::*aField, const T& aValue, const QString& aSought)
{
    const auto lRecord = std::ranges::find(gCatalogue, aValue, aField);
    if (lRecord != gCatalogue.end())
        return static_cast<int>(lRecord - gCatalogue.begin());
    WarnInternal("tCourseConfig.GetIndex: not found: %s Count:%d", aSought, tCourseConfig::Count());
    return -1;
}

QString StateID(const QString& aCourseID)
{
    return aCourseID.isEmpty() ? QString() : "courseState" + aCourseID;
}

/// A "config" element.
struct tConfigField {
    const char* Name;
    QString (*Get)(const tCourseConfigRec&);
    void (*Set)(tCourseConfigRec&, const QString&);
};

template <QString tCourseConfigRec::*Member>
constexpr tConfigField TextField(const char* aName)
{
    return {aName, [](const tCourseConfigRec& aRecord) { return aRecord.*Member; },
            [](tCourseConfigRec& aRecord, const QString& aText) { aRecord.*Member = aText; }};
}

/// A field whose values have names. An unknown name gives what the empty record holds.
template <auto Member, auto NameOf, auto ValueOf>
constexpr tConfigField NamedField(const char* aName)
{
    return {aName, [](const tCourseConfigRec& aRecord) { return NameOf(aRecord.*Member); },
            [](tCourseConfigRec& aRecord, const QString& aText) {
                aRecord.*Member = ValueOf(aText, tCourseConfigRec().*Member);
            }};
}

constexpr tConfigField cConfigFields[] = {
    NamedField<&tCourseConfigRec::Valid, tCourseConfig::GetBooleanStr, tCourseConfig::GetBooleanValue>("Valid"),
    NamedField<&tCourseConfigRec::CourseType, CourseTypeName, tCourseConfig::GetCourseType>("CourseType"),
    NamedField<&tCourseConfigRec::CourseCategory, CourseCategoryName, tCourseConfig::GetCourseCategory>(
        "CourseCategory"),
    NamedField<&tCourseConfigRec::CourseContainerType, CourseContainerTypeName, tCourseConfig::GetCourseContainerType>(
        "CourseContainerType"),
    TextField<&tCourseConfigRec::CoursePrefix>("CoursePrefix"),
    TextField<&tCourseConfigRec::XmlID>("XmlID"),
    TextField<&tCourseConfigRec::XmlCourseID>("XmlCourseID"),
    TextField<&tCourseConfigRec::XmlCourseID_MigrateFrom>("XmlCourseID_MigrateFrom"),
    NamedField<&tCourseConfigRec::DefaultVisibility, DefaultVisibilityName, tCourseConfig::GetDefaultVisibility>(
        "DefaultVisibility"),
};

bool ReadConfigs(tXmlNode aConfigs, tCourseConfigRec& aRecord)
{
    aRecord = {};
    bool lSound = true;
    for (const tXmlNode lNode : aConfigs.Children("config")) {
        const QString lKey = lNode.Attribute("name");
        const auto* lField =
            std::ranges::find(cConfigFields, lKey, [](const auto& aField) { return QString(aField.Name); });
        if (lField != std::end(cConfigFields)) {
            lField->Set(aRecord, lNode.Text());
        } else {
            WarnInternal("tCourseConfig.ReadXMLConfigNode: Unsupported NodeName:%s Key:%s Value:%s", lNode.Name(), lKey,
                         lNode.Text());
            lSound = false;
        }
    }
    if (!lSound || !aRecord.Valid) {
        WarnInternal("tCourseConfig.ReadXMLConfigsNodes: result:%d aCourseConfigRec.Valid:%d aParent.NodeName:%s "
                     "lNode.NodeName:%s",
                     lSound, aRecord.Valid, aConfigs.Name(), "config");
    }
    return lSound && aRecord.Valid;
}

bool ReadAssets(tXmlNode aAssets, tCourseConfigRec& aRecord)
{
    aRecord.AssetList.clear();
    for (const tXmlNode lNode : aAssets.Children("asset")) {
        const tAssetDefinition lAsset{lNode.Attribute("name"), lNode.Text()};
        if (!lAsset.IsValid()) {
            WarnInternal("tCourseConfig.ReadXMLAssetNode: Unsupported NodeName:%s Key:%s Value:%s", lNode.Name(),
                         lAsset.DataID, lAsset.FilePath);
            return false;
        }
        aRecord.AssetList.push_back(lAsset);
    }
    return true;
}

bool ReadCourse(tXmlNode aCourse, tCourseConfigRec& aRecord)
{
    bool lSound = true;
    for (const tXmlNode lNode : aCourse.Children()) {
        if (lNode.Name() == "configs")
            lSound &= ReadConfigs(lNode, aRecord);
        else if (lNode.Name() == "assets")
            lSound &= ReadAssets(lNode, aRecord);
        else
            WarnInternal("tCourseConfig.ReadXMLCourseNodes: aParent.NodeName:%s lNode.NodeName:%s", aCourse.Name(),
                         lNode.Name());
    }
    return lSound && aRecord.Valid;
}

bool ReadCourses(tXmlNode aCourses)
{
    gCatalogue.clear();
    bool lSound = true;
    for (const tXmlNode lNode : aCourses.Children("course")) {
        if (lNode.Attribute("type") != "install") {
            WarnInternal("tCourseConfig.ReadXMLCoursesNodes: aParent.NodeName:%s lNode.NodeName:%s Attributes:%s",
                         aCourses.Name(), lNode.Name(), lNode.Attribute("type"));
            continue;
        }
        tCourseConfigRec lRecord;
        lSound &= ReadCourse(lNode, lRecord);
        if (lSound)
            gCatalogue.push_back(lRecord);
    }
    return lSound;
}

/// Hands the root's child of that name to the reader, whose answer it gives.
bool ReadDocument(const QByteArray& aStream, bool aEncrypted, const QString& aContent,
                  const std::function<bool(tXmlNode)>& aReader)
{
    bool lRead = false;
    Guarded("tCourseConfig.LoadCourseInfoFromXMLStream:", [&] {
        using enum tCourseConfigVersion;
        const auto lDocument =
            tXmlDoc::CreateXMLDoc(aStream, aEncrypted ? tXMLEncryption::xeEncryptedAES : tXMLEncryption::xePlainText);
        const tXmlNode lRoot = lDocument ? lDocument->DocumentElement() : tXmlNode();
        if (lRoot.Name() != cRootElement
            || tCourseConfig::GetCourseConfigVersionID(lRoot.Attribute("version"), ccvNotSet) == ccvNotSet)
            return;
        for (const tXmlNode lChild : lRoot.Children()) {
            if (lChild.Name() == aContent)
                lRead = aReader(lChild);
            else if (lChild.Name() != cContainerElement)
                WarnInternal("tCourseConfig.LoadFromXMLStream: lChild.NodeName:%s", lChild.Name());
        }
    });
    return lRead;
}

QByteArray WriteDocument(const tCourseConfigRec& aRecord)
{
    const tXmlDoc lDocument = tXmlDoc::CreateXMLDoc(cRootElement);
    const tXmlNode lRoot = lDocument.DocumentElement();
    lRoot.SetAttribute("version", VersionName(cWrittenVersion));
    lRoot.AddChild(cContainerElement).SetAttribute("version", VersionName(cWrittenVersion));
    const tXmlNode lConfigs = lRoot.AddChild("course").AddChild("configs");
    for (const tConfigField& lField : cConfigFields) {
        if (const QString lText = lField.Get(aRecord); !lText.isEmpty())
            lConfigs.AddChild("config", lText).SetAttribute("name", lField.Name);
    }
    return lDocument.ToBytes();
}

}  // namespace

QString tCourseConfigRec::FilePrefix() const
{
    return CoursePrefix + cStdCourseFileId;
}

QString tCourseConfigRec::XmlStateID() const
{
    return StateID(XmlCourseID);
}

QString tCourseConfigRec::XmlStateID_MigrateFrom() const
{
    return StateID(XmlCourseID_MigrateFrom);
}

QString tCourseConfigRec::PrintStr() const
{
    return OSFormat("Valid:%d CourseType:%-12s CourseCategory:%-16s CourseContainerType:%-20s CoursePrefix:%-12s "
                    "XmlID:%-12s XmlCourseID:%-12s XmlCourseID_MigrateFrom:%-12s DefaultVisibility:%s ",
                    Valid, CourseTypeName(CourseType), CourseCategoryName(CourseCategory),
                    CourseContainerTypeName(CourseContainerType), CoursePrefix, XmlID, XmlCourseID,
                    XmlCourseID_MigrateFrom, DefaultVisibilityName(DefaultVisibility));
}

const std::vector<tCourseConfigRec>& tCourseConfig::Catalogue()
{
    return gCatalogue;
}

void tCourseConfig::Clear()
{
    gCatalogue.clear();
}

int tCourseConfig::Count()
{
    return static_cast<int>(gCatalogue.size());
}

void tCourseConfig::Add(const tCourseConfigRec& aCourse)
{
    gCatalogue.push_back(aCourse);
}

tCourseConfigRec tCourseConfig::CourseConfigRec(int aIndex)
{
    return RecordAt(aIndex, "CourseConfigRec");
}

tCourseType tCourseConfig::CourseType(int aIndex)
{
    return RecordAt(aIndex, "CourseType").CourseType;
}

tCourseCategory tCourseConfig::CourseCategory(int aIndex)
{
    return RecordAt(aIndex, "CourseCategory").CourseCategory;
}

tCourseContainerType tCourseConfig::CourseContainerType(int aIndex)
{
    return RecordAt(aIndex, "CourseContainerType").CourseContainerType;
}

int tCourseConfig::GetIndex(tCourseType aCourseType)
{
    return FindRecord(&tCourseConfigRec::CourseType, aCourseType, "aCourseType:" + CourseTypeName(aCourseType));
}

int tCourseConfig::GetIndex(const QString& aCoursePrefix)
{
    return FindRecord(&tCourseConfigRec::CoursePrefix, aCoursePrefix, "aCoursePrefix:" + aCoursePrefix);
}

tCourseConfigVersion tCourseConfig::GetCourseConfigVersionID(const QString& aStr, tCourseConfigVersion aDefault)
{
    return LookUpName("GetCourseConfigVersionID", VersionName, aStr, aDefault);
}

tCourseType tCourseConfig::GetCourseType(const QString& aStr, tCourseType aDefault)
{
    return LookUpName("GetCourseType", CourseTypeName, aStr, aDefault);
}

tCourseCategory tCourseConfig::GetCourseCategory(const QString& aStr, tCourseCategory aDefault)
{
    return LookUpName("GetCourseCategory", CourseCategoryName, aStr, aDefault);
}

tCourseContainerType tCourseConfig::GetCourseContainerType(const QString& aStr, tCourseContainerType aDefault)
{
    return LookUpName("GetCourseContainerType", CourseContainerTypeName, aStr, aDefault);
}

tDefaultVisibility tCourseConfig::GetDefaultVisibility(const QString& aStr, tDefaultVisibility aDefault)
{
    return LookUpName("GetDefaultVisibility", DefaultVisibilityName, aStr, aDefault);
}

bool tCourseConfig::GetBooleanValue(const QString& aStr, bool aDefault)
{
    for (const bool lValue : {true, false}) {
        if (SameText(aStr, GetBooleanStr(lValue)))
            return lValue;
    }
    WarnInternal("tCourseConfig.GetBooleanValue: not found: aStr:%s aDefault:%s", aStr, GetBooleanStr(aDefault));
    return aDefault;
}

bool tCourseConfig::LoadFromXMLStream(const QByteArray& aStream, bool aEncrypted, tCourseConfigRec& aCourseConfigRec)
{
    return ReadDocument(aStream, aEncrypted, "course",
                        [&](tXmlNode aNode) { return ReadCourse(aNode, aCourseConfigRec); });
}

std::optional<QByteArray> tCourseConfig::SaveToXMLStream(bool aEncrypted, const tCourseConfigRec& aCourseConfigRec)
{
    const auto lPlain = Guarded("tCourseConfig.SaveToXMLStream", [&] { return WriteDocument(aCourseConfigRec); });
    return lPlain && aEncrypted ? tSharedFiles::Encrypt(*lPlain) : lPlain;
}

bool tCourseConfig::LoadCoursesConfig(const QString& aPath)
{
    if (!OSFileExists(aPath)) {
        WarnInternal("tCourseConfig.LoadCourseConfig: not found: aPath:%s", aPath);
        return false;
    }
    const auto lContent = tSharedFiles::OpenForRead(aPath);
    return lContent && ReadDocument(*lContent, false, "courses", ReadCourses);
}

bool tCourseConfig::LoadCourseConfig(const QByteArray& aStream, tCourseConfigRec& aCourseConfigRec)
{
    return LoadFromXMLStream(aStream, true, aCourseConfigRec);
}

bool tCourseConfig::SaveCourseConfig(const QString& aPath, const tCourseConfigRec& aCourseConfigRec)
{
    const auto lContent = SaveToXMLStream(true, aCourseConfigRec);
    return lContent && tSharedFiles::Save(aPath, ProgStr(str::CannotWriteFile), *lContent);
}
