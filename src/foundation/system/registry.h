#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QVariant;

/// One key of the settings that belong to this installation, not to one of its users. They are kept in a file that only
/// its owner can read (tKelvoranePath::RegistryFile). An object is cheap: make one where it is needed.
class tOSregAccess {
public:
    /// Without a name, the product's own key; else that subkey, such as "MIDI".
    explicit tOSregAccess(QString aKey = {});

    QString ReadString(const QString& aName, const QString& aDefault = {}) const;
    /// Nothing when the value is missing or is not a whole number.
    std::optional<int> ReadInteger(const QString& aName) const;

    /// Writing stores the value at once, and throws eError when it cannot.
    void WriteString(const QString& aName, const QString& aValue) const;
    void WriteInteger(const QString& aName, int aValue) const;
    /// Names and values, stored together in one replacement of the file; a file that holds them all already is left
    /// alone.
    void WriteStrings(const std::vector<std::pair<QString, QString>>& aValues) const;

private:
    QVariant Read(const QString& aName) const;
    static QString AsText(const QVariant& aValue);
    QString FullName(const QString& aName) const;

    QString fKey;
};
