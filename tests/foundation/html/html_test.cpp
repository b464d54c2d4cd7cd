#include "foundation/html/html_template.h"
#include "foundation/html/html_text.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(Html, Conversions)
{
    EXPECT_EQ(tHtml::LinebreaksToBR("a\r\nb\n\rc"), "a<br>b<br><br>c");
    EXPECT_EQ(tHtml::RemoveComments("a<!-- x\n-->b<!---->c<!-- open"), "abc<!-- open");
    EXPECT_EQ(tHtml::ToText(R"(<b>a</b><BR>b<br \>c<P>d<\p>1 < 2)"), "a\r\nb\r\nc\r\n\r\nd\r\n\r\n1 < 2");
    EXPECT_EQ(tHtml::FormatMessage("T", "text"), "<h2>T</h2>text");
    EXPECT_TRUE(tHtml::FormatMessage("T", "text", "pre").endsWith(">pre</p><h2>T</h2>text"));
    EXPECT_EQ(tHtml::FontToDiv(R"(<FONT color="#f00" face=Arial>a</font>b)"),
              R"(<div style="color:#f00;font-family:Arial;">a</div>b)");
}

TEST(Html, RichTextUnderstandsTheWrapping)
{
    QTextDocument lDocument;
    lDocument.setHtml(tHtml::GetWrapped("100%1", 12, "#FF0000"));
    QTextCursor lCursor(&lDocument);
    lCursor.movePosition(QTextCursor::End);
    EXPECT_EQ(lDocument.toPlainText(), "100%1");
    EXPECT_EQ(lCursor.charFormat().font().pixelSize(), 12);
    EXPECT_EQ(lCursor.charFormat().foreground().color(), QColor(Qt::red));
}

TEST(HtmlTemplate, IsCutIntoSectionsAndNamesTheMissingOnes)
{
    const QString lFileName = WriteTestFile(
        TestPath("Default.html"), "<!--TEMPLATE_SECTION_BEGIN Head -->\n <h1>é</h1>\n<!--TEMPLATE_SECTION_END-->x"
                                  "<!--TEMPLATE_SECTION_BEGIN Empty--><!--TEMPLATE_SECTION_END Empty-->"
                                  "<!--TEMPLATE_SECTION_BEGIN Open-->never closed");
    tHTMLtemplate lTemplate;
    ASSERT_EQ(lTemplate.LoadFromFile(lFileName, {"Head", "Open", "Empty", "Foot"}), "Open, Foot");
    EXPECT_EQ(lTemplate.GetTemplateSection("Head")->HTMLContent(), "<h1>é</h1>");
    EXPECT_THROW(lTemplate.LoadFromFile(TestPath("missing.html"), {}), eError);
}

TEST(HtmlTemplate, MergingReplacesEachPlaceholderOnce)
{
    QString lHtml = "before ";
    tHTMLtemplateSection("[[Name]] [[[NAME]]] [[Score]] [[Other]]")
        .AddMergedContent(lHtml, {{"name", "<[[Score]]>"}, {"Score", "9"}});
    EXPECT_EQ(lHtml, "before <[[Score]]> [<[[Score]]>] 9 [[Other]]\r\n");
}
