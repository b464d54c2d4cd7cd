#include "courses/files/stream_layout.h"
#include "courses/model/course_lesson.h"
#include "questions/setups/ex_setup_base.h"

using enum tLessonVersion;

bool tCourseLesson::StoresOpaqueWord(tLessonVersion aVersion) const
{
    return aVersion >= lv70 && IsOptionSet(tLessonOption::loHasOpaqueWord);
}

void tCourseLesson::SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const
{
    aStream.WriteChunk(cLessonChunkId, [&] {
        aStream.WriteEnum(GetExerciseID());
        aStream.Write(fData.ModuleIndex);
        aStream.WriteString(fData.Title);
        aStream.WriteByte(fData.Reserved);
        aStream.WriteByte(fData.UpgradeScore);
        aStream.WriteByte(fData.DowngradeScore);
        aStream.WriteWord(fData.QuestionsInLesson);
        aStream.WriteWord(fData.SupplementalQuestions);
        aStream.WriteWord(fData.Options);
        aStream.Write(fData.PriorLesson);
        aStream.WriteString(fData.Description);
        if (StoresOpaqueWord(aVersion))
            aStream.WriteUInt64(fData.OpaqueWord);
        if (fExSetup)
            fExSetup->SaveToStream(aStream, aVersion);
    });
}

void tCourseLesson::LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion)
{
    Assert(aVersion != lvNotSet && aVersion != lvFuture, "tCourseLesson.LoadFromStream: Unsupported lesson version");
    fData.ModuleIndex = aStream.Read<std::int16_t>();
    fData.Title = aStream.ReadString();
    fData.Reserved = aStream.ReadByte();
    fData.UpgradeScore = aStream.ReadByte();
    fData.DowngradeScore = aStream.ReadByte();
    fData.QuestionsInLesson = aStream.ReadWord();
    fData.SupplementalQuestions = aStream.ReadWord();
    fData.Options = aStream.ReadWord();
    fData.PriorLesson = aStream.Read<std::int16_t>();
    fData.Description = aStream.ReadString();
    if (aVersion < lv70)
        SetOption(tLessonOption::loNotUsed, false);
    fData.OpaqueWord = StoresOpaqueWord(aVersion) ? aStream.ReadUInt64() : 0;

    if (fExSetup)
        fExSetup->LoadFromStream(aStream, aVersion);
    else
        SetOption(tLessonOption::loInstructionLesson, true);
    SetQuestionsInLesson(fData.QuestionsInLesson);
}
