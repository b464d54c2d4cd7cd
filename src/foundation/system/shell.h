#pragma once

/// What the program asks of the desktop. Main thread only.

#include <QString>

#include <functional>

class QUrl;

/// Opens a file, given by its absolute path, or an address in the user's program for it. False when that fails, and for
/// an empty text; a file that no program opens is named to the user.
bool OSOpenDocument(const QString& aPathOrUrl);

/// Opens a link that the user clicked. Links come from courses and from the network, so only http, https and mailto
/// count. An empty address is one that was never set up, and the user is told so.
bool OSOpenWebLink(const QString& aAddress);

/// Opens a new mail to the feedback address, with the program's version filled in.
bool OSSendFeedbackMail();

/// Starts the desktop's sound settings. False, and the user is told, when none of the usual programs starts.
bool OSOpenSoundControlPanel();

QString OSGetClipboardText();
void OSSetClipboardText(const QString& aText);

/// Takes the desktop's place in opening documents and links; an empty handler gives it back.
void SetOpenDocumentHandler(std::function<bool(const QUrl&)> aHandler);
