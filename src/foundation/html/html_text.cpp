#include "foundation/html/html_text.h"

#include <QRegularExpression>

namespace {

QRegularExpression Pattern(const QString& aPattern)
{
    return QRegularExpression(aPattern, QRegularExpression::CaseInsensitiveOption);
}

/// The text without everything from each aOpen to the next aClose.
QString RemoveEnclosed(const QString& aText, QStringView aOpen, QStringView aClose)
{
    QString lResult;
    qsizetype lPosition = 0;
    for (qsizetype lOpen; (lOpen = aText.indexOf(aOpen, lPosition)) >= 0;) {
        const qsizetype lClose = aText.indexOf(aClose, lOpen + aOpen.size());
        if (lClose < 0)
            break;
        lResult += QStringView(aText).sliced(lPosition, lOpen - lPosition);
        lPosition = lClose + aClose.size();
    }
    return lResult + aText.mid(lPosition);
}

/// The style declarations that stand for the attributes of a "font" tag.
QString FontStyle(const QString& aAttributes)
{
    QString lStyle;
    const auto lAttribute = Pattern(R"re(\b(color|face)\s*=\s*(?|"([^"]*)"|'([^'"]*)'|([^\s"']+)))re");
    for (const QRegularExpressionMatch& lMatch : lAttribute.globalMatch(aAttributes)) {
        const bool lIsColor = lMatch.captured(1).toLower() == "color";
        lStyle += (lIsColor ? "color:" : "font-family:") + lMatch.captured(2) + ';';
    }
    return lStyle;
}

}  // namespace

QString tHtml::LinebreaksToBR(QString aText)
{
    return aText.replace("\r\n", "<br>").replace('\r', "<br>").replace('\n', "<br>");
}

QString tHtml::RemoveComments(const QString& aText)
{
    return RemoveEnclosed(aText, u"<!--", u"-->");
}

QString tHtml::ToText(QString aHtml)
{
    aHtml.replace(Pattern(R"(<br\s*[/\\]?>)"), "\r\n");
    aHtml.replace(Pattern(R"(<\\?p>)"), "\r\n\r\n");
    return RemoveEnclosed(aHtml, u"<", u">");
}

QString tHtml::FormatMessage(const QString& aTitle, const QString& aText, const QString& aPreText)
{
    const QString lPreText = aPreText.isEmpty() ? QString() : R"(<p style="margin-top:10px">)" + aPreText + "</p>";
    return lPreText + "<h2>" + aTitle + "</h2>" + aText;
}

QString tHtml::FontToDiv(const QString& aHtml)
{
    QString lResult;
    qsizetype lPosition = 0;
    for (const QRegularExpressionMatch& lTag : Pattern(R"(<(/?)font\b([^>]*)>)").globalMatch(aHtml)) {
        lResult += aHtml.mid(lPosition, lTag.capturedStart() - lPosition);
        lResult += lTag.capturedLength(1) > 0 ? "</div>" : "<div style=\"" + FontStyle(lTag.captured(2)) + "\">";
        lPosition = lTag.capturedEnd();
    }
    return lResult + aHtml.mid(lPosition);
}

QString tHtml::GetWrapped(const QString& aBody, int aFontSize, const QString& aColor, const QString& aExtraStyle)
{
    return QString("<html><head><style>body { font-size: %1px; color: %2; } a { color: %2; } %3</style></head>"
                   "<body>%4</body></html>")
        .arg(QString::number(aFontSize), aColor, aExtraStyle, aBody);
}
