#include "support/foundation/test_environment.h"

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
    PrepareTestProcess();
    const tTestApplication lApplication(aCount, aArguments);
    InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
