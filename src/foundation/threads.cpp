#include "foundation/threads.h"

#include <mutex>

namespace {

constinit std::mutex gProgramHandlerMutex;
constinit tOSMessageHandler* gProgramHandler = nullptr;

}  // namespace

tOSMessageHandler::tOSMessageHandler(tReceiver aReceiver) : fReceiver(std::move(aReceiver))
{
    const std::scoped_lock lLock(gProgramHandlerMutex);
    gProgramHandler = this;
}

tOSMessageHandler::~tOSMessageHandler()
{
    const std::scoped_lock lLock(gProgramHandlerMutex);
    if (gProgramHandler == this)
        gProgramHandler = nullptr;
}

void tOSMessageHandler::PostMessage(int aMessageID, int aData1, int aData2)
{
    if (!fEnabled)
        return;
    fPosted.Post([=, this] {
        if (fEnabled)
            fReceiver(aMessageID, aData1, aData2);
    });
}

void tOSMessageHandler::PostToProgram(int aMessageID, int aData1, int aData2)
{
    const std::scoped_lock lLock(gProgramHandlerMutex);
    if (gProgramHandler)
        gProgramHandler->PostMessage(aMessageID, aData1, aData2);
}
