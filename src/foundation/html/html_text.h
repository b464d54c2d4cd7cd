#pragma once

#include <QString>

/// Conversions between plain text and the HTML that Qt's rich text understands. None of them escapes its arguments:
/// pass names and titles through QString::toHtmlEscaped first.
class tHtml {
public:
    /// Every CR LF, and every remaining CR and LF, replaced by "<br>".
    static QString LinebreaksToBR(QString aText);
    /// The text without its "<!--" ... "-->" parts. A comment that is never closed stays.
    static QString RemoveComments(const QString& aText);
    /// Plain text: a "br" tag becomes CR LF, a "p" tag two of them, and every other tag is removed.
    static QString ToText(QString aHtml);
    /// The title as a heading and the text, below a paragraph of aPreText when that is not empty.
    static QString FormatMessage(const QString& aTitle, const QString& aText, const QString& aPreText = {});
    /// The HTML with its "font" tags turned into "div" elements of the same colour and typeface.
    static QString FontToDiv(const QString& aHtml);
    /// A complete document. aFontSize is in pixels; aExtraStyle is further rules for its style sheet.
    static QString GetWrapped(const QString& aBody, int aFontSize, const QString& aColor,
                              const QString& aExtraStyle = {});
};
