#include "support/questions/old_custom_setups.h"

#include "foundation/streams.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/setups/ex_setup_base.h"

QByteArray OldCustomSetupStream(const tCustomExSetup& aSetups, tLessonVersion aVersion)
{
    const QByteArray lHeader = aVersion == tLessonVersion::lv71   ? "Kelvorane71Custm"
                               : aVersion == tLessonVersion::lv70 ? "Kelvorane70Custm"
                                                                  : QByteArray("\rKelvorane 6.3\0\0", 16);
    tStreamWriter lStream;
    lStream.WriteBytes(lHeader);
    for (const tExerciseID lExercise : cAllExercises)
        aSetups.Exercise(lExercise)->SaveToStream(lStream, aVersion);
    for (const tExerciseID lExercise : cAllExercises)
        lStream.WriteWord(static_cast<std::uint16_t>(aSetups.Exercise(lExercise)->QuestionCount()));
    return lStream.Data();
}
