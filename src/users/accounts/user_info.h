#pragma once

#include "users/accounts/xml_user.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_texts.h"

#include <memory>

class tResultFileList;
class tUserFileList;
struct tUserIndexRecord;

/// A user as the user lists hold it, with its file and its organized results.
class tUserInfo : public tXMLuser {
public:
    explicit tUserInfo(bool aFullyLoaded = false) : tXMLuser(aFullyLoaded) {}

    /// False for a name with a character that a user name must not have. An empty name passes.
    static bool ValidateUsernameChars(const QString& aUserName);

    /// Copies whatever the user file holds.
    void Assign(tUserInfo& aUser);
    // These two cover what the preferences screen edits.
    void AssignSettings(const tUserInfo& aUser);
    bool IsSettingsChanged(const tUserInfo& aUser) const;

    // These go through the list that the user belongs to.
    /// False also for a user who has no file yet, and who is fully loaded afterwards.
    bool ReLoadFromFile();
    bool SaveToFile() override;
    /// A copy of the login user's file, without the passwords.
    bool ExportToFile(const QString& aFilepath);
    tDateTime CloudLastSyncLocaltime() override;

    /// Whether the user index is out of date.
    bool IndexDataChanged() const { return fIndexDataChanged || Classes().Changed(); }
    void ClearIndexDataChanged();
    /// For a user whose record the index does not have yet.
    void SetIndexDataChanged() { fIndexDataChanged = true; }
    tUserIndexRecord AsIndexRecord() const;
    /// Throws when that would overwrite changes that have not been saved.
    void LoadFromIndexRecord(const tUserIndexRecord& aRecord);

    /// The same object for as long as the user lives. Building gives it its roots, but no results yet.
    tOrganizedResults& GetOrganizedResults(bool aForceRebuild = false);
    /// Also drops the selection.
    void ClearOrganizedResults();
    tDateTime LastBuildOrganizedResults() const { return fLastBuildOrganizedResults; }
    /// The list of the user's results, read from the user's file when this makes it; reload it to see what other
    /// running copies have appended since. A user who has no id yet has no file, and gets an empty list.
    virtual std::shared_ptr<tResultFileList> GetResultList();
    /// May be none.
    virtual tResultNodePtr GetSelectedResult() const { return fSelectedRootItem; }
    void GetSelectedResultValues(tUserTextValues& aTexts, tUserPercentValues& aPercents) const;

protected:
    /// Adds the roots to an empty tree.
    virtual void BuildOrganizedResults(tOrganizedResults& /*aResults*/) {}
    virtual void ClearResultSelection() { fSelectedRootItem.reset(); }

    tResultNodePtr fSelectedRootItem;
    std::shared_ptr<tResultFileList> fResultList;

private:
    friend class tUserFileList;

    /// Null, with a warning, when the user belongs to none.
    tUserFileList* OwnerList(const char* aCaller) const;
    bool CheckFullyLoaded() const;

    std::weak_ptr<tUserFileList*> fOwnerList;
    bool fFileWasUnreadable = false;  ///< and so must not be replaced, whatever has been read since
    std::optional<tOrganizedResults> fOrganizedResults;
    tDateTime fLastBuildOrganizedResults = cNeverHappened;
};

using tUserPtr = std::shared_ptr<tUserInfo>;

/// The order of users by `FirstLastName`, in the user's locale and without regard to case.
bool PrecedesByName(const tUserInfo& aFirst, const tUserInfo& aSecond);
