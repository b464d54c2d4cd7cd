#include "foundation/system/shell.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "foundation/system/contact.h"
#include "foundation/system/version.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr const char* cSoundSettingsCommands[] = {"pavucontrol",
                                                  "pavucontrol-qt",
                                                  "gnome-control-center sound",
                                                  "systemsettings kcm_pulseaudio",
                                                  "cinnamon-settings sound",
                                                  "mate-volume-control"};

std::function<bool(const QUrl&)>& OpenDocumentHandler()
{
    static std::function<bool(const QUrl&)> gHandler;
    return gHandler;
}

/// The build tools have no desktop.
bool HasDesktop()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool OpenUrl(const QUrl& aUrl)
{
    if (OpenDocumentHandler())
        return OpenDocumentHandler()(aUrl);
    return HasDesktop() && QDesktopServices::openUrl(aUrl);
}

}  // namespace

bool OSOpenDocument(const QString& aPathOrUrl)
{
    const bool lIsFile = QDir::isAbsolutePath(aPathOrUrl);
    const QUrl lUrl = lIsFile ? QUrl::fromLocalFile(aPathOrUrl) : QUrl(aPathOrUrl);
    const bool lOpened = lUrl.isValid() && !lUrl.isRelative() && OpenUrl(lUrl);
    // The file is there all the same, and the user may open it by hand
    if (!lOpened && lIsFile)
        OSShowMessageStr(tOSMessageType::omtGeneral,
                         ProgStr(str::NoProgramToOpen) + "\r\n" + QDir::toNativeSeparators(aPathOrUrl));
    return lOpened;
}

bool OSOpenWebLink(const QString& aAddress)
{
    if (aAddress.isEmpty())
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::AddressNotSetUp));
    const QUrl lUrl(aAddress);
    return lUrl.isValid() && QStringList{"http", "https", "mailto"}.contains(lUrl.scheme()) && OpenUrl(lUrl);
}

bool OSSendFeedbackMail()
{
    const QString lAddress = gContactInfo.FeedbackAddress(tContactKind::Feedback);
    if (lAddress.isEmpty() || lAddress.contains("://"))
        return OSOpenWebLink(lAddress);

    const QString lBody = "\r\n\r\n" + OSGetProgramVersion().ProductString();
    return OSOpenWebLink("mailto:" + lAddress + "?subject=" + QUrl::toPercentEncoding(ProgStr(str::FeedbackMailSubject))
                         + "&body=" + QUrl::toPercentEncoding(lBody));
}

bool OSOpenSoundControlPanel()
{
    for (const char* lCommand : cSoundSettingsCommands) {
        QStringList lWords = QProcess::splitCommand(QString(lCommand));
        const QString lProgram = QStandardPaths::findExecutable(lWords.takeFirst());
        if (!lProgram.isEmpty() && QProcess::startDetached(lProgram, lWords))
            return true;
    }
    OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::NoSoundSettings));
    return false;
}

QString OSGetClipboardText()
{
    return HasDesktop() ? QGuiApplication::clipboard()->text() : QString();
}

void OSSetClipboardText(const QString& aText)
{
    if (HasDesktop())
        QGuiApplication::clipboard()->setText(aText);
}

void SetOpenDocumentHandler(std::function<bool(const QUrl&)> aHandler)
{
    OpenDocumentHandler() = std::move(aHandler);
}
