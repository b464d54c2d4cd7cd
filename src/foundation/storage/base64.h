#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Standard Base64 in one line.
QString StreamToBase64(const QByteArray& aBytes);

/// The same for the text's UTF-8 bytes.
QString StrToBase64(const QString& aText);

/// Standard Base64 with CR LF after every 76 characters when more follow.
QString Base64EncodeToStr(const QByteArray& aBytes);

/// Decodes either form. White space is skipped; any other foreign character gives nothing.
std::optional<QByteArray> Base64ToBytes(const QString& aText);
