#pragma once

#include "users/accounts/cloud_user.h"

#include <optional>

class tCustomExSetupPresets;
class tXmlNode;

enum class tUserProfileState : std::uint8_t { upsActive, upsInactive };

/// What a "user" element says of itself.
struct tUserState {
    tUserProfileState State = tUserProfileState::upsActive;
    QString Username;
    std::int64_t LastModified = tCloudUser::cUnknownServertime;
};

/// A user as XML: in local mode the user file, in cloud mode the user's part of the service's messages.
class tXMLuser : public tCloudUser {
public:
    /// Whether the user file has been read, or found missing. Nobody else may be saved.
    bool FullyLoaded() const { return fFullyLoaded; }
    void SetFullyLoaded(bool aValue) { fFullyLoaded = aValue; }

    /// Only a `tLoginUser` reads and writes its assignments, courses, preferences and presets.
    virtual bool IsLoginUser() const { return false; }

    /// None after a failure, which is reported. In cloud mode `uxTimestamp` puts an element before the user's.
    std::optional<QByteArray> SaveToXMLStream(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections,
                                              bool aAllowOverride, tXMLMode aXMLMode, tXMLEncryption aEncrypted);
    /// The encrypted content of a user file. What leaves this machine goes without the passwords.
    std::optional<QByteArray> AsUserFile(bool aWithPasswords);

    /// False, with an alert and no change, for a document that is damaged; the user then counts as fully loaded.
    /// Also false for a reply without a user. An entry that cannot be read is skipped.
    bool LoadFromXMLStream(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const QByteArray& aStream,
                           tXMLEncryption aEncrypted);
    /// Reads the content of a user file. False, with no alert and no change, when it is damaged.
    bool TryLoadUserFile(const QByteArray& aContent);
    /// An inactive user is not read.
    void ReadXMLUserNodes(tCloudApiVersion aCloudApiVersion, const tXmlNode& aUserNode, tXMLMode aXMLMode);

    static tUserState GetUserState(const tXmlNode& aUserNode);

protected:
    explicit tXMLuser(bool aFullyLoaded) : fFullyLoaded(aFullyLoaded) {}

    /// Null unless it is a login user.
    virtual tCustomExSetupPresets* StoredPresets() { return nullptr; }
    /// Whether reading may change `gAssignments`, which also holds the courses that are not standard ones.
    virtual bool SharesAssignments() const { return true; }
    virtual void AfterUserPrefsRead();

private:
    friend class tUserXMLReader;
    friend class tUserXMLWriter;

    bool ReadDocument(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const tXmlNode& aRoot);

    bool fFullyLoaded;
    /// The entries of other versions, which are written back as they came.
    tXmlNameValuePairList fUnknownUserPrefs;
};
