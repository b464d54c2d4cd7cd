#include "support/questions/old_custom_setups.h"

#include "foundation/streams.h"
#include "questions/presets/custom_ex_setup.h"

QByteArray OldCustomSetupStream(const tCustomExSetup& aSetups, tLessonVersion aVersion)
{
    tStreamWriter lStream;
    aSetups.SaveToStream(lStream, aVersion);
    return lStream.Data();
}
