#pragma once

#include "foundation/basic_defs.h"
#include "foundation/diagnostics.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

class eXmlError : public eError {
public:
    using eError::eError;
};

/// A handle to an element, valid while its document lives. A search that finds nothing gives a null handle, which reads
/// as empty and ignores changes, so that searches can be chained. Names are case-sensitive.
class tXmlNode {
public:
    tXmlNode() = default;
    explicit tXmlNode(pugi::xml_node_struct* aNode) : fNode(aNode) {}

    explicit operator bool() const { return fNode != nullptr; }
    bool operator==(const tXmlNode&) const = default;

    QString Name() const;
    /// The element's own text and CDATA sections, joined.
    QString Text() const;
    void SetText(const QString& aText) const;

    bool HasAttribute(const QString& aName) const;
    QString Attribute(const QString& aName, const QString& aDefault = {}) const;
    /// In the order of the document.
    QStringList AttributeNames() const;
    /// Attributes are written in the order in which they were first set.
    void SetAttribute(const QString& aName, const QString& aValue) const;

    /// The child elements; with a name, only those so named.
    std::vector<tXmlNode> Children(const QString& aName = {}) const;
    /// The first child element of that name.
    tXmlNode FindChild(const QString& aName) const;
    QString ChildText(const QString& aName) const { return FindChild(aName).Text(); }
    /// Appends an element and answers it.
    tXmlNode AddChild(const QString& aName, const QString& aText = {}) const;

private:
    pugi::xml_node_struct* fNode = nullptr;
};

/// An XML document. No external entity or DTD is ever loaded.
class tXmlDoc {
public:
    tXmlDoc(tXmlDoc&&) noexcept;
    tXmlDoc& operator=(tXmlDoc&&) noexcept;
    ~tXmlDoc();

    /// A new document with that document element.
    static tXmlDoc CreateXMLDoc(const QString& aDocumentElement);
    /// Reads a stored document; with xeEncryptedAES it may lie in an encrypted container. Empty, truncated and
    /// undecryptable input is reported and gives no document.
    static std::optional<tXmlDoc> CreateXMLDoc(const QByteArray& aBytes, tXMLEncryption aEncryption);
    /// Reads plain XML in UTF-8, UTF-16 or Latin-1, for callers that report failures themselves. Throws eXmlError.
    static tXmlDoc Parse(const QByteArray& aBytes);

    tXmlNode DocumentElement() const;
    /// Indented UTF-8, without byte-order mark and without declaration.
    QByteArray ToBytes() const;

    /// False when the text holds a character outside the Basic Multilingual Plane.
    static bool IsValidXMLtext(const QString& aText);

private:
    tXmlDoc();

    std::unique_ptr<pugi::xml_document> fDocument;
};
