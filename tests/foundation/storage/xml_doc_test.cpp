#include "foundation/storage/container.h"
#include "foundation/storage/xml_doc.h"

#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tXMLEncryption;

TEST(XmlDoc, IsSavedIndentedWithoutDeclarationAndKeepsAttributeOrder)
{
    const auto lDoc = tXmlDoc::CreateXMLDoc("user");
    lDoc.DocumentElement().SetAttribute("z", "0");
    lDoc.DocumentElement().SetAttribute("a", "\"&");
    lDoc.DocumentElement().SetAttribute("z", "1");
    lDoc.DocumentElement().AddChild("name", "Åse <3");
    EXPECT_EQ(lDoc.ToBytes(), "<user z=\"1\" a=\"&quot;&amp;\">\n  <name>Åse &lt;3</name>\n</user>\n");
}

TEST(XmlDoc, TextsComeBackExactlyFromPlainAndEncryptedFiles)
{
    for (const QString lText : {"", " ", " a ", "one\r\ntwo\n\t", "]]>&<\"'", "𝄞"}) {
        const auto lDoc = tXmlDoc::CreateXMLDoc("user");
        lDoc.DocumentElement().AddChild("password", lText).SetAttribute("hint", lText);
        for (const QByteArray& lBytes : {lDoc.ToBytes(), EncryptContainer(lDoc.ToBytes()).value()}) {
            const auto lLoaded = tXmlDoc::CreateXMLDoc(lBytes, xeEncryptedAES);
            const tXmlNode lPassword = lLoaded.value().DocumentElement().FindChild("password");
            EXPECT_EQ(lPassword.Text(), lText);
            EXPECT_EQ(lPassword.Attribute("hint", "missing"), lText);
        }
    }
}

TEST(XmlDoc, FindsElementsOnlyAndToleratesMissingOnes)
{
    const auto lDoc =
        tXmlDoc::Parse("\xEF\xBB\xBF<?xml version='1.0'?><r>t<a>x<![CDATA[<y>]]></a><!--c--><b/><a/></r>");
    const tXmlNode lRoot = lDoc.DocumentElement();
    EXPECT_EQ(lRoot.Children().size(), 3u);
    EXPECT_EQ(lRoot.Children("a").size(), 2u);
    EXPECT_EQ(lRoot.ChildText("a"), "x<y>");
    EXPECT_FALSE(lRoot.FindChild("A").FindChild("deeper"));
    EXPECT_EQ(lRoot.FindChild("A").Attribute("n", "default"), "default");
}

TEST(XmlDoc, UnsoundInputIsReportedAndGivesNoDocument)
{
    const QByteArray lContainer = EncryptContainer("<a/>").value();
    AllowReport("tXmlDoc.CreateXMLDoc");
    const std::pair<QByteArray, tXMLEncryption> cCases[] = {{"", xeEncryptedAES},
                                                            {"<a><b/>", xeEncryptedAES},
                                                            {lContainer.chopped(1), xeEncryptedAES},
                                                            {EncryptContainer(lContainer).value(), xeEncryptedAES},
                                                            {lContainer, xePlainText}};
    for (const auto& [lBytes, lEncryption] : cCases)
        EXPECT_FALSE(tXmlDoc::CreateXMLDoc(lBytes, lEncryption)) << lBytes.toHex().toStdString();
    EXPECT_EQ(ReportCount("tXmlDoc.CreateXMLDoc"), std::ssize(cCases));
}

TEST(XmlDoc, ValidTextStaysInTheBasicPlane)
{
    EXPECT_TRUE(tXmlDoc::IsValidXMLtext("中文 ♭"));
    EXPECT_FALSE(tXmlDoc::IsValidXMLtext("𝄞"));
}
