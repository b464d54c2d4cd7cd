#include "foundation/storage/xml_doc.h"

#include "foundation/storage/container.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace {

// Texts come back exactly as they were written, also those that are only blanks and those with CR LF in them.
constexpr unsigned cParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

bool IsText(pugi::xml_node aNode)
{
    return aNode.type() == pugi::node_pcdata || aNode.type() == pugi::node_cdata;
}

pugi::xml_attribute FindAttribute(pugi::xml_node_struct* aNode, const QString& aName)
{
    return pugi::xml_node(aNode).attribute(qUtf8Printable(aName));
}

}  // namespace

QString tXmlNode::Name() const
{
    return QString::fromUtf8(pugi::xml_node(fNode).name());
}

QString tXmlNode::Text() const
{
    QString lText;
    for (const pugi::xml_node lChild : pugi::xml_node(fNode).children()) {
        if (IsText(lChild))
            lText += QString::fromUtf8(lChild.value());
    }
    return lText;
}

void tXmlNode::SetText(const QString& aText) const
{
    pugi::xml_node lNode(fNode);
    while (lNode.remove_child(lNode.find_child(IsText))) {
    }
    if (!aText.isEmpty())
        lNode.text().set(qUtf8Printable(aText));
}

bool tXmlNode::HasAttribute(const QString& aName) const
{
    return !FindAttribute(fNode, aName).empty();
}

QString tXmlNode::Attribute(const QString& aName, const QString& aDefault) const
{
    const pugi::xml_attribute lAttribute = FindAttribute(fNode, aName);
    return lAttribute ? QString::fromUtf8(lAttribute.value()) : aDefault;
}

QStringList tXmlNode::AttributeNames() const
{
    QStringList lNames;
    for (const pugi::xml_attribute lAttribute : pugi::xml_node(fNode).attributes())
        lNames << QString::fromUtf8(lAttribute.name());
    return lNames;
}

void tXmlNode::SetAttribute(const QString& aName, const QString& aValue) const
{
    pugi::xml_attribute lAttribute = FindAttribute(fNode, aName);
    if (!lAttribute)
        lAttribute = pugi::xml_node(fNode).append_attribute(qUtf8Printable(aName));
    lAttribute.set_value(qUtf8Printable(aValue));
}

std::vector<tXmlNode> tXmlNode::Children(const QString& aName) const
{
    const QByteArray lName = aName.toUtf8();
    std::vector<tXmlNode> lChildren;
    for (const pugi::xml_node lChild : pugi::xml_node(fNode).children()) {
        if (lChild.type() == pugi::node_element && (lName.isEmpty() || lName == lChild.name()))
            lChildren.emplace_back(lChild.internal_object());
    }
    return lChildren;
}

tXmlNode tXmlNode::FindChild(const QString& aName) const
{
    return tXmlNode(pugi::xml_node(fNode).child(qUtf8Printable(aName)).internal_object());
}

tXmlNode tXmlNode::AddChild(const QString& aName, const QString& aText) const
{
    const tXmlNode lChild(pugi::xml_node(fNode).append_child(qUtf8Printable(aName)).internal_object());
    lChild.SetText(aText);
    return lChild;
}

tXmlDoc::tXmlDoc() : fDocument(std::make_unique<pugi::xml_document>()) {}
tXmlDoc::tXmlDoc(tXmlDoc&&) noexcept = default;
tXmlDoc& tXmlDoc::operator=(tXmlDoc&&) noexcept = default;
tXmlDoc::~tXmlDoc() = default;

tXmlDoc tXmlDoc::CreateXMLDoc(const QString& aDocumentElement)
{
    tXmlDoc lDoc;
    lDoc.fDocument->append_child(qUtf8Printable(aDocumentElement));
    return lDoc;
}

std::optional<tXmlDoc> tXmlDoc::CreateXMLDoc(const QByteArray& aBytes, tXMLEncryption aEncryption)
{
    const bool lMayBeEncrypted = aEncryption == tXMLEncryption::xeEncryptedAES;
    const QByteArray lXml = lMayBeEncrypted ? DecryptContainer(aBytes).value_or(aBytes) : aBytes;
    if (IsEncryptedContainer(lXml)) {
        WarnInternal("tXmlDoc.CreateXMLDoc: The stream could not be decrypted");
        return std::nullopt;
    }
    return Guarded("tXmlDoc.CreateXMLDoc", [&] { return Parse(lXml); });
}

tXmlDoc tXmlDoc::Parse(const QByteArray& aBytes)
{
    tXmlDoc lDoc;
    const pugi::xml_parse_result lResult =
        lDoc.fDocument->load_buffer(aBytes.constData(), aBytes.size(), cParseOptions);
    if (!lResult)
        throw eXmlError(OSFormat("Invalid XML at position %d: %s", lResult.offset, lResult.description()));
    return lDoc;
}

tXmlNode tXmlDoc::DocumentElement() const
{
    return tXmlNode(fDocument->document_element().internal_object());
}

QByteArray tXmlDoc::ToBytes() const
{
    std::ostringstream lStream;
    fDocument->save(lStream, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray::fromStdString(lStream.str());
}

bool tXmlDoc::IsValidXMLtext(const QString& aText)
{
    return std::ranges::none_of(aText, [](QChar aChar) { return aChar.isSurrogate(); });
}
