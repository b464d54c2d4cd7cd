#include "fuzz_support.h"

#include "courses/catalog/course_config.h"
#include "courses/catalog/standard_courses.h"
#include "foundation/storage/shared_files.h"

// The configuration of a standard course, as the program's start reads it from each installed course: stored, or as a
// document that is put under the cipher here, so that damaged bytes reach the document. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    const QByteArray lBytes =
        lInput->Form % 2 == 0 ? lInput->Bytes : tSharedFiles::Encrypt(lInput->Bytes).value_or(QByteArray());

    tCourseConfig::Clear();
    tCourseConfigRec lRecord;
    if (!tCourseConfig::LoadCourseConfig(lBytes, lRecord))
        return 0;
    // What the home screen and the course lists ask of the catalogue.
    tCourseConfig::Add(lRecord);
    const tCourseType lType = tStandardCourses::ItemsType(0);
    (void)tStandardCourses::GetFilePrefix(lType);
    (void)tStandardCourses::GetVisibility(lType);
    if (tStandardCourses::VisibleIndex(lType) >= 0)
        (void)tStandardCourses::GetXMLid(lType);
    (void)tStandardCourses::GetCourseTypefromXMLid(lRecord.XmlID);
    (void)tStandardCourses::GetCourseTypefromXML(lRecord.XmlStateID());
    (void)lRecord.XmlStateID_MigrateFrom();
    (void)lRecord.PrintStr();
    return 0;
}
