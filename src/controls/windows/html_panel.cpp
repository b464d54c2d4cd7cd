#include "controls/windows/html_panel.h"

#include "foundation/events.h"
#include "foundation/guarded_connect.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

namespace {

class tSealedDocument : public QTextDocument {
public:
    explicit tSealedDocument(QObject* aParent = nullptr) : QTextDocument(aParent) { setDocumentMargin(0); }

    void SetImageSource(tHtmlPanel::tImageSource aSource) { fImageSource = std::move(aSource); }

    int HeightAt(const QString& aHtml, int aWidth)
    {
        setHtml(aHtml);
        setTextWidth(aWidth);
        return qCeil(size().height());
    }

protected:
    /// Never answers "no picture": Qt would then look for a file of that name itself.
    QVariant loadResource(int aType, const QUrl& aName) override
    {
        if (aType != ImageResource)
            return QString();
        QImage lPicture;
        if (aName.scheme() == "data")
            lPicture.loadFromData(QByteArray::fromBase64(aName.path().section(',', 1).toLatin1()));
        else if (fImageSource && IsPlainID(aName))
            lPicture.loadFromData(fImageSource(aName.path()));
        if (lPicture.isNull()) {
            lPicture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            lPicture.fill(Qt::transparent);
        }
        addResource(aType, aName, lPicture);
        return lPicture;
    }

private:
    /// A name without scheme, folder or host: "/etc/a.png" or "//server/a.png" never reach the source.
    static bool IsPlainID(const QUrl& aName)
    {
        return aName.scheme().isEmpty() && aName.host().isEmpty() && !aName.path().isEmpty()
               && !aName.path().contains('/') && !aName.path().contains('\\');
    }

    tHtmlPanel::tImageSource fImageSource;
};

}  // namespace

tHtmlPanel::tHtmlPanel(QWidget* aParent) : QTextBrowser(aParent)
{
    setDocument(new tSealedDocument(this));
    setFrameShape(NoFrame);
    setOpenLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    ConnectGuarded(this, &QTextBrowser::anchorClicked, this, "tHtmlPanel.UrlClick", [this](const QUrl& aLink) {
        if (const auto lAddress = ParseUrlElement(aLink))
            emit OnUrlClick(*lAddress);
    });
}

void tHtmlPanel::SetImageSource(tImageSource aSource)
{
    static_cast<tSealedDocument*>(document())->SetImageSource(std::move(aSource));
}

void tHtmlPanel::SetHtPanelText(const QString& aHtml, const tIntegerNotifyEvent& aOnFontSize)
{
    fHtml = aHtml;
    document()->setDefaultFont(font());
    setHtml(aHtml);
    const QFont lBodyFont = document()->lastBlock().charFormat().font().resolve(font());
    CallIfSet(aOnFontSize, QFontInfo(lBodyFont).pixelSize());
}

int tHtmlPanel::GetRenderTextHeight() const
{
    // Measured apart, because a hidden panel has not laid out its own document.
    tSealedDocument lDocument;
    lDocument.setDefaultFont(font());
    return lDocument.HeightAt(fHtml, isVisible() ? viewport()->width() : contentsRect().width());
}

int tHtmlPanel::GetRenderTextHeight(const QString& aHtml, int aWidth)
{
    return tSealedDocument().HeightAt(aHtml, aWidth);
}

std::optional<QString> tHtmlPanel::ParseUrlElement(const QUrl& aLink)
{
    const QString lScheme = aLink.scheme();
    const bool lIsMail = lScheme == "mailto";
    if (!aLink.isValid() || !(lScheme == "http" || lScheme == "https" || lIsMail))
        return std::nullopt;
    if (lIsMail ? aLink.path().isEmpty() : aLink.host().isEmpty())
        return QString();
    return aLink.toString(QUrl::FullyEncoded);
}
