#pragma once

#include "foundation/basic_defs.h"
#include "library/scores/lib_score.h"

#include <QString>

#include <memory>
#include <vector>

class tExSetupBase;
class tScoreLibraryBase;
class tStreamScoreLib;
class tToneDefinitionList;
class tToneLibraryRemap;
class tXmlNode;

/// The factory id of each exercise's default preset. The other factory presets have "fi" and a number.
inline constexpr char cDefaultFactoryID[] = "default";

/// A named setup for free practice. Edits go into a modified copy, until they are saved or dropped.
/// A preset carries copies of the scores that it uses, and is stored with its custom tones.
class tExSetupPreset {
public:
    /// With the exercise's default setup. A user's preset has no factory id.
    tExSetupPreset(tExerciseID aExerciseID, QString aFactoryID, QString aTitle);
    ~tExSetupPreset();
    Q_DISABLE_COPY_MOVE(tExSetupPreset)

    /// Copies title, setups, scores and custom tones from a preset of the same exercise.
    void Assign(const tExSetupPreset& aSource);

    tExerciseID ExerciseID() const;
    const QString& FactoryID() const { return fFactoryID; }
    bool IsFactory() const { return !fFactoryID.isEmpty(); }
    bool IsFactoryDefault() const { return fFactoryID == cDefaultFactoryID; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    /// The title, marked when the preset is modified.
    QString TitleCheckModified() const;
    /// What results call the preset: "user*:Title".
    QString GetPresetName() const;

    const std::shared_ptr<tExSetupBase>& ExSetup() const { return fExSetup; }
    /// None while the preset is not modified.
    const std::shared_ptr<tExSetupBase>& ExSetupModified() const { return fExSetupModified; }
    const std::shared_ptr<tExSetupBase>& ExSetupGetActive() const { return IsModified() ? fExSetupModified : fExSetup; }
    bool IsModified() const { return fExSetupModified != nullptr; }
    void ClearModified() { fExSetupModified.reset(); }
    void SaveModified();
    /// Drops a modified copy that equals the saved setup, and answers whether it did.
    bool CheckModified();
    /// Takes an edited setup as the modification, unless it equals the saved one. True when `IsModified` changed.
    bool CheckSetModified(tExSetupBase& aExSetup);
    /// Unchecks, in both setups, the tones that the library no longer has. False when there were any.
    bool VerifySelectedChords();

    /// Answers the preset's own copy.
    std::shared_ptr<tLibScore> AddCopyOfScore(const tLibScore& aScore);
    /// Takes copies of another preset's scores, and points its own references at them.
    void CopyScoreLibrary(const tExSetupPreset& aSource);
    /// A setup that takes its music from an empty score list generates it instead, as it would once read back.
    void GenerateIfNoScores();
    /// Resolves the score references after reading. A preset that came without scores takes them from the library.
    void PostProcessLoad(const tScoreLibraryBase* aScoreLibrary);
    /// Merges the custom tones that were read into the tone library, and follows them to their ids there.
    void MapCustomToneDefs();
    /// Follows the tone library's new ids, in the saved setup and in the edits.
    void RemapCustomIndexes(const tToneLibraryRemap& aRemap);

    /// False when the element holds no setup that can be read. Never throws.
    bool ReadFromXMLnode(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload);
    /// Appends a "preset" element and answers it.
    tXmlNode WriteToXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion, bool aIsSelected);

private:
    /// Those of the saved setup and the modified copy that are of this class.
    template <class tSetup>
    std::vector<tSetup*> Setups() const;
    bool HasScores() const;
    tStreamScoreLib& InternalScoreLib();
    tScoreIDSet UsedScoreIDs() const;
    bool ReadElement(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload);

    void ReadModified(const QString& aBase64, tLessonVersion aVersion);
    void SetScoreLibFromBase64(const QString& aBase64);
    QString GetScoreLibAsBase64();
    void SetCustomTonesFromBase64(const QString& aBase64, tLessonVersion aVersion);
    /// Empty when the setups use none.
    QString GetCustomTonesAsBase64(tLessonVersion aVersion) const;

    const QString fFactoryID;
    QString fTitle;
    const std::shared_ptr<tExSetupBase> fExSetup;
    std::shared_ptr<tExSetupBase> fExSetupModified;
    std::unique_ptr<tStreamScoreLib> fInternalScoreLib;
    std::shared_ptr<const tToneDefinitionList> fLoadedToneDefList;  ///< from reading until `MapCustomToneDefs`
};
