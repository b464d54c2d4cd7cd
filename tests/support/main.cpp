#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#ifdef KELVORANE_TEST_WIDGETS
#include "controls/look/program_look.h"

#include <QApplication>
using tTestApplication = QApplication;

/// The off-screen platform remarks on every popup and dialog.
static void SilencePlatformRemarks()
{
    static const QtMessageHandler cNext =
        qInstallMessageHandler([](QtMsgType aType, const QMessageLogContext& aContext, const QString& aText) {
            if (!aText.startsWith("This plugin does not support"))
                cNext(aType, aContext, aText);
        });
}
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
#ifdef KELVORANE_TEST_WIDGETS
    SilencePlatformRemarks();
    ApplyProgramLook();
#endif
    return RUN_ALL_TESTS();
}
