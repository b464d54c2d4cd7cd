#pragma once

#include "foundation/basic_defs.h"

#include <QString>

#include <memory>

class tExSetupBase;
class tScoreLibraryBase;
class tStreamReader;

/// One setup for each exercise: how users' setups were kept before there were presets. They are only read, to become
/// changes of the default presets.
class tCustomExSetup {
public:
    /// The library, when there is one, must outlive this object.
    explicit tCustomExSetup(tScoreLibraryBase* aScoreLibrary);
    Q_DISABLE_COPY_MOVE(tCustomExSetup)

    /// None for `excNone`.
    const std::shared_ptr<tExSetupBase>& Exercise(tExerciseID aExerciseID) const { return fExercise[aExerciseID]; }

    /// A failure leaves the setups as far as they were read.
    bool LoadFromStream(tStreamReader& aStream);
    bool SetAsBase64String(const QString& aText);

private:
    void ReadSetups(tStreamReader& aStream, tLessonVersion aVersion);
    void UpgradeProgressionIDs();

    tScoreLibraryBase* fScoreLibrary;
    tEnumArray<tExerciseID, std::shared_ptr<tExSetupBase>> fExercise;
};
