#pragma once

#include "foundation/basic_defs.h"

#include <QTextBrowser>

#include <optional>

/// Shows rich text on the ground that lies behind it. It loads nothing from disk or network, and follows no link.
class tHtmlPanel : public QTextBrowser {
    Q_OBJECT

public:
    explicit tHtmlPanel(QWidget* aParent = nullptr);

    /// aOnFontSize is told the size, in pixels, of the document's body text.
    void SetHtPanelText(const QString& aHtml, const tIntegerNotifyEvent& aOnFontSize = {});

    /// The height of the panel's text at its present width.
    int GetRenderTextHeight() const;
    static int GetRenderTextHeight(const QString& aHtml, int aWidth);

    /// The address of a link that may be handed to the shell: one to the web or to mail.
    /// A lesson's text comes from outside, and must not be able to start a program.
    static std::optional<QString> ParseUrlElement(const QUrl& aLink);

signals:
    /// A link that ParseUrlElement accepts was clicked.
    void OnUrlClick(const QString& aAddress);

private:
    QString fHtml;
};
