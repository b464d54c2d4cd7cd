#include "fuzz_support.h"

#include "courses/files/course_format.h"
#include "courses/text/course_text.h"

// The plain text that translators edit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const auto lText = tCourseText::ImportFromStringList(tCourseFormat::DecodeText(FuzzBytes(aData, aSize)));
    if (const auto* lRead = std::get_if<tCourseText>(&lText))
        (void)lRead->ExportToStringList();
    return 0;
}
