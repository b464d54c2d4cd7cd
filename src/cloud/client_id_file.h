#pragma once

#include <QString>

/// The file whose third line is the GUID that identifies this installation to the cloud service and to analytics.
class tClientIdFile {
public:
    tClientIdFile() = delete;

    static QString Filename();
    /// A new GUID, with braces.
    static QString NewClientId();
    /// Empty when there is none.
    static QString LoadClientId();
    /// An id that the file has already is kept, and that counts as success. The other lines stay as they are.
    static bool SaveClientId(const QString& aClientId);
};
