#include <gtest/gtest.h>

#ifdef KELVORANE_TEST_WIDGETS
#include <QApplication>
using tTestApplication = QApplication;
#else
#include <QGuiApplication>
using tTestApplication = QGuiApplication;
#endif

int main(int aCount, char** aArguments)
{
    testing::InitGoogleTest(&aCount, aArguments);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const tTestApplication lApplication(aCount, aArguments);
    return RUN_ALL_TESTS();
}
