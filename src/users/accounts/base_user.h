#pragma once

#include "courses/states/course_mode.h"
#include "foundation/datetime.h"
#include "music/file_vocabulary.h"
#include "users/accounts/user_defs.h"
#include "users/settings/user_preferences.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// A password as it is held in memory: not secret, but not to be found by a glance at a memory dump either.
class tScrambledText {
public:
    QString Plain() const;
    void SetPlain(const QString& aText);

private:
    QByteArray fBytes;
};

struct tXmlNameValuePair {
    QString Name;
    QString Value;
};
using tXmlNameValuePairList = std::vector<tXmlNameValuePair>;

/// Who a user is, and what the user has chosen.
class tBaseUser {
public:
    Q_DISABLE_COPY_MOVE(tBaseUser)
    virtual ~tBaseUser() = default;

    /// Only the options and the voice.
    void ResetToDefault();

    int UserID() const { return fUserID; }
    void SetUserID(int aUserID) { fUserID = aUserID; }
    tUserAccess LocalAccess() const { return fLocalAccess; }
    void SetLocalAccess(tUserAccess aAccess) { SetIndexed(fLocalAccess, aAccess); }
    /// In lower case. Empty for a cloud user.
    const QString& LocalUsername() const { return fLocalUsername; }
    void SetLocalUsername(const QString& aName) { SetIndexed(fLocalUsername, aName.toLower()); }
    QString Password() const { return fPassword.Plain(); }
    void SetPassword(const QString& aPassword) { fPassword.SetPlain(aPassword); }

    const QString& Firstname() const { return fFirstname; }
    void SetFirstname(const QString& aName) { SetIndexed(fFirstname, aName); }
    const QString& Lastname() const { return fLastname; }
    void SetLastname(const QString& aName) { SetIndexed(fLastname, aName); }
    /// The blank is there even when a name is not.
    QString FirstLastName() const { return fFirstname + ' ' + fLastname; }
    /// Splits at the first blank.
    void SetFirstLastName(const QString& aName);
    /// "Berg, Anna"; the comma only between two names.
    QString LastFirstName() const;
    const QString& Email() const { return fEmail; }
    void SetEmail(const QString& aEmail) { fEmail = aEmail; }

    bool HasOption(tUserOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tUserOption aOption, bool aValue) { fOptions.Set(aOption, aValue); }

    tToneRangeOption VoiceRange() const { return fVoiceRange; }
    void SetVoiceRange(tToneRangeOption aRange) { fVoiceRange = aRange; }
    tToneRange CustomRange() const { return fCustomRange; }
    void SetCustomRange(tToneRange aRange) { fCustomRange = aRange; }
    int CustomRangeLo() const { return fCustomRange.Lo; }
    void SetCustomRangeLo(int aTone) { fCustomRange = {aTone, fCustomRange.Hi}; }
    int CustomRangeHi() const { return fCustomRange.Hi; }
    void SetCustomRangeHi(int aTone) { fCustomRange = {fCustomRange.Lo, aTone}; }
    tCleffSettingV6 CustomClef() const { return fCustomClef; }
    void SetCustomClef(tCleffSettingV6 aClef) { fCustomClef = aClef; }

    tCourseMode& CourseMode() { return fCourseMode; }
    const tCourseMode& CourseMode() const { return fCourseMode; }
    tUserPreferences& Preferences() { return fPreferences; }
    const tUserPreferences& Preferences() const { return fPreferences; }

    // The update that was last offered for an edition. Without one: -1, `cNeverHappened` and `lnuoNone`.
    int LastNotifiedUpdateBuild(const QString& aBuildID) const;
    void SetLastNotifiedUpdateBuild(const QString& aBuildID, int aBuild);
    tDateTime LastNotifiedUpdateTime(const QString& aBuildID) const;
    void SetLastNotifiedUpdateTime(const QString& aBuildID, tDateTime aTime);
    tLastNotifiedUpdateOption LastNotifiedUpdateOption(const QString& aBuildID) const;
    void SetLastNotifiedUpdateOption(const QString& aBuildID, tLastNotifiedUpdateOption aOption);

    /// Whether the user was last saved by an older version, or never.
    bool FirstRunAfterUpgrade() const { return fFirstRunAfterUpgrade; }
    void SetLastRunVersion(const QString& aVersion);
    /// The standard courses that existed in the user's language when that was last looked at.
    const QString& LastAvailableLangCourses() const { return fLastAvailableLangCourses; }

    /// Stands for a user made by this version, whose presets follow the tone library as it is at her first login.
    static constexpr char cToneRenumberingOfNewUser[] = "new";
    /// The renumbering of the tone library that the user's presets follow. Empty for a user of a version that kept no
    /// such thing: her presets may still hold the ids of before the last renumbering.
    const QString& ToneRenumbering() const { return fToneRenumbering; }
    void SetToneRenumbering(const QString& aID) { fToneRenumbering = aID; }

    /// The entries of the user-data section. Without `aAsXmlState` a course's state is just its selected lesson.
    tXmlNameValuePairList GetUserPrefsList(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode,
                                           bool aAsXmlState) const;

protected:
    tBaseUser() { ResetToDefault(); }

    /// For a value that the user index holds too. Answers whether it changed.
    template <class T>
    bool SetIndexed(T& aField, const T& aValue)
    {
        if (aField == aValue)
            return false;
        aField = aValue;
        fIndexDataChanged = true;
        return true;
    }

    /// The user file has no names for the instruments' ranges, and keeps them as custom ranges.
    void RecognizeInstrumentRange();

    tUserOptions fOptions;
    QString fCustomExSetupBase64;  ///< the setups of a version that had no presets
    // Each is "key=value;key=value".
    QString fLastNotifiedUpdateBuilds;
    QString fLastNotifiedUpdateTimes;
    QString fLastNotifiedUpdateOptions;
    QString fLastAvailableLangCourses;
    QString fToneRenumbering = cToneRenumberingOfNewUser;  ///< kept only in the user file on this machine
    bool fIndexDataChanged = false;

private:
    int fUserID = cNoUserID;
    tUserAccess fLocalAccess = tUserAccess::xsStudent;
    QString fLocalUsername;
    tScrambledText fPassword;
    QString fFirstname;
    QString fLastname;
    QString fEmail;
    tCourseMode fCourseMode;
    tToneRangeOption fVoiceRange{};
    tToneRange fCustomRange;
    tCleffSettingV6 fCustomClef{};
    tUserPreferences fPreferences;
    bool fFirstRunAfterUpgrade = true;
};
