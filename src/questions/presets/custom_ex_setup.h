#pragma once

#include "foundation/basic_defs.h"

#include <QString>

#include <memory>

class tExSetupBase;
class tScoreLibraryBase;
class tStreamReader;
class tStreamWriter;
class tToneLibraryRemap;

/// One setup for each exercise: how users' setups were kept before there were presets. What the program reads of them
/// becomes changes of the default presets.
class tCustomExSetup {
public:
    /// The library, when there is one, must outlive this object.
    explicit tCustomExSetup(tScoreLibraryBase* aScoreLibrary);
    Q_DISABLE_COPY_MOVE(tCustomExSetup)

    /// None for `excNone`.
    const std::shared_ptr<tExSetupBase>& Exercise(tExerciseID aExerciseID) const { return fExercise[aExerciseID]; }
    void Assign(const tCustomExSetup& aSource);
    void SetDefaultValues();
    void RemapCustomIndexes(const tToneLibraryRemap& aRemap);
    /// False when a setup lost tones that the library no longer has.
    bool VerifySelectedChords();

    /// A failure leaves the setups as far as they were read.
    bool LoadFromStream(tStreamReader& aStream);
    /// Throws for a version before 6.3.
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Unless aSilent, tells the user why a file that exists could not be read.
    bool LoadFromFile(const QString& aFileName, bool aSilent);
    bool SaveToFile(const QString& aFileName, tLessonVersion aVersion) const;
    /// The stream of the newest version.
    QString AsBase64String() const;
    bool SetAsBase64String(const QString& aText);

private:
    void ReadSetups(tStreamReader& aStream, tLessonVersion aVersion);
    void UpgradeProgressionIDs();

    tScoreLibraryBase* fScoreLibrary;
    tEnumArray<tExerciseID, std::shared_ptr<tExSetupBase>> fExercise;
};
