#pragma once

#include "foundation/deferred.h"
#include "foundation/events.h"
#include "questions/presets/ex_setup_preset.h"

#include <functional>

class QByteArray;
class tToneLibraryRemap;

using tPresetPtr = std::shared_ptr<tExSetupPreset>;
using tPresetEventProc = std::function<void(const tPresetPtr& aPreset)>;

/// A user's presets for all exercises, in display order: the default and factory presets, and the user's own.
class tCustomExSetupPresets {
public:
    /// The modified state, or the content, of a preset changed.
    tEvent<const tPresetPtr&> OnSelectedModifiedChanged;
    /// The list should be saved: whether at once, the preset concerned, and the operation for the log.
    tEvent<bool, const tPresetPtr&, const QString&> OnPresetsModified;

    /// With a default preset for each exercise, selected.
    tCustomExSetupPresets();

    /// The user's library, which must outlive this list or be taken away again.
    void SetScoreLib(tScoreLibraryBase* aScoreLibrary) { fScoreLibrary = aScoreLibrary; }
    tScoreLibraryBase* ScoreLibrary() const { return fScoreLibrary; }
    /// Takes another user's presets in the place of this one's.
    void Assign(const tCustomExSetupPresets& aSource);
    /// True when there is nothing of the user's own: no preset and no modification.
    bool IsEmpty() const;

    const std::vector<tPresetPtr>& Presets() const { return fPresets; }
    std::vector<tPresetPtr> PresetsOf(tExerciseID aExerciseID) const;
    const tPresetPtr& GetDefault(tExerciseID aExerciseID) const { return fDefaultPreset[aExerciseID]; }
    /// These two answer none when there is no such preset.
    tPresetPtr GetFactory(tExerciseID aExerciseID, const QString& aFactoryID) const;
    tPresetPtr GetPresetByName(tExerciseID aExerciseID, const QString& aTitle) const;
    QString GetSuggestedPresetName(tExerciseID aExerciseID) const;

    /// None only for `excNone`.
    tPresetPtr GetSelected(tExerciseID aExerciseID) const { return fSelectedPreset[aExerciseID]; }
    /// Drops the edits of the preset selected so far, even when it is selected again.
    void SetSelected(tExerciseID aExerciseID, const tPresetPtr& aPreset);
    /// The one working copy, brought up to date with the selected preset. None for `excNone`.
    std::shared_ptr<tExSetupBase> GetSelectedExSetup(tExerciseID aExerciseID);
    /// Records an edited setup as the modification of its exercise's selected preset.
    void DoSelectedExSetupChanged(tExSetupBase& aExSetup);

    tPresetPtr NewPreset(tExerciseID aExerciseID);
    /// A copy of the saved setup, right after the original.
    tPresetPtr ClonePreset(const tPresetPtr& aPreset);
    void SavePreset(const tPresetPtr& aPreset);
    /// Moves the edits, if any, into a new preset.
    tPresetPtr SavePresetAs(const tPresetPtr& aPreset);
    void RenamePreset(const tPresetPtr& aPreset, const QString& aTitle);
    /// Default presets stay.
    void RemovePreset(tPresetPtr aPreset);
    /// These two ask for a name without blocking. Nothing happens when the preset is gone by the time it is given.
    void SavePresetAsQuery(const tPresetPtr& aPreset, tPresetEventProc aSuccessProc);
    void RenamePresetQuery(const tPresetPtr& aPreset, tProc aSuccessProc);

    /// Reads a document "presets". The readers never throw: they report, and keep what they could read.
    void LoadFromXMLStream(const QByteArray& aDocument, bool aIsFactoryPreload);
    /// Replaces the user's presets by the "preset" children.
    void ReadFromXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion, bool aIsFactoryPreload);
    /// Leaves out the factory presets that are neither modified nor selected.
    void WriteToXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion);
    /// Connects what was read to the score and tone libraries.
    void PostProcessPresetLoad();
    /// After the tone library gave its custom definitions new ids: the saved setups and the edits follow.
    void RemapCustomIndexes(const tToneLibraryRemap& aRemap);
    /// After the tone library changed. False when a preset lost tones; the screen of that exercise is told.
    bool VerifySelectedChords(tExerciseID aExerciseID);

    /// Gives the factory presets their titles in the loaded language.
    void LoadFactoryTitlesLanguage();
    /// The same titles as lines of a language file, for translators.
    void CopyFactoryPresetTitlesToClipboard() const;

private:
    void Remove(const tPresetPtr& aPreset);
    void RemoveUserPresets();
    /// A user preset with a copy of one of the source's setups, and of its scores.
    static tPresetPtr CopyOf(const tExSetupPreset& aSource, tExSetupBase& aExSetup, const QString& aTitle);
    void NotifyEdited(const tPresetPtr& aPreset, bool aSaveNow, const QString& aCaller) const;
    /// Appends when the other preset is not in the list, and then answers false.
    bool InsertAfter(const tPresetPtr& aOther, const tPresetPtr& aPreset);
    void ReadPreset(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload);
    void QueryName(const tPresetPtr& aPreset, int aCaptionLine, int aPromptLine, const QString& aDefault,
                   std::function<void(const tPresetPtr&, const QString&)> aOnName);

    std::vector<tPresetPtr> fPresets;
    tEnumArray<tExerciseID, tPresetPtr> fSelectedPreset;
    tEnumArray<tExerciseID, tPresetPtr> fDefaultPreset;
    std::shared_ptr<tExSetupBase> fExSetupForExercise;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tDeferredCalls fQueries;
};
