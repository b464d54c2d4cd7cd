#include "users/results/tree/encoded_ids.h"

#include "foundation/diagnostics.h"

void tEncodedIDsHelper::SetActivity(tExerciseID aActivity)
{
    const auto lCode = static_cast<std::uint32_t>(aActivity);
    if (lCode > cActivityMask)
        WarnInternal("tEncodedIDsHelper.SetActivity: aActivity:%s cModuleLessonMask:%d", EnumName(aActivity), lCode);
    fBits = (fBits & cModuleLessonBits) | (lCode & cActivityMask) << cActivityShift;
}

void tEncodedIDsHelper::SetModule(int aModule)
{
    SetIndex(cModuleShift, aModule, "tEncodedIDsHelper.SetModule: aModule:%d cModuleLessonMask:%d");
}

void tEncodedIDsHelper::SetLesson(int aLesson)
{
    SetIndex(0, aLesson, "tEncodedIDsHelper.SetLesson: aLesson:%d cModuleLessonMask:%d");
}

void tEncodedIDsHelper::SetIDs(tExerciseID aActivity, int aModule, int aLesson)
{
    SetActivity(aActivity);
    SetModule(aModule);
    SetLesson(aLesson);
}

void tEncodedIDsHelper::SetIndex(int aShift, int aIndex, const char* aWarning)
{
    const std::uint32_t lField = aIndex < 0 ? cModuleLessonMask : static_cast<std::uint32_t>(aIndex);
    if (lField > cModuleLessonMask)
        WarnInternal(aWarning, aIndex, cModuleLessonMask);
    fBits = (fBits & ~(cModuleLessonMask << aShift)) | (lField & cModuleLessonMask) << aShift;
}
