#pragma once

#include "foundation/basic_defs.h"

#include <QTextBrowser>

#include <functional>
#include <optional>

/// Shows rich text on the ground that lies behind it. It loads nothing from disk or network, and follows no link.
class tHtmlPanel : public QTextBrowser {
    Q_OBJECT

public:
    /// The bytes of a picture that a text names by a plain id, such as `<img src="keyboard">`; empty for none.
    using tImageSource = std::function<QByteArray(const QString& aID)>;

    explicit tHtmlPanel(QWidget* aParent = nullptr);

    /// Pictures then come from there, and still never from a file or the network. Set it before the text.
    void SetImageSource(tImageSource aSource);

    /// aOnFontSize is told the size, in pixels, of the document's body text.
    void SetHtPanelText(const QString& aHtml, const tIntegerNotifyEvent& aOnFontSize = {});

    /// The height of the panel's text at its present width.
    int GetRenderTextHeight() const;
    static int GetRenderTextHeight(const QString& aHtml, int aWidth);

    /// The address of a link that may be handed to the shell: one to the web or to mail. An empty text for such a
    /// link that has no address yet, as a contact address that ships empty, so that the user can be told.
    /// A lesson's text comes from outside, and must not be able to start a program.
    static std::optional<QString> ParseUrlElement(const QUrl& aLink);

signals:
    /// A link that ParseUrlElement accepts was clicked.
    void OnUrlClick(const QString& aAddress);

private:
    QString fHtml;
};
