#include "foundation/threads.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constinit std::mutex gProgramHandlerMutex;
constinit tOSMessageHandler* gProgramHandler = nullptr;

}  // namespace

tProcThread::tProcThread(std::function<void(std::stop_token)> aProc)
    : fThread([lProc = std::move(aProc)](std::stop_token aStop) {
          GuardedInternal("tProcThread.Execute", [&] { lProc(aStop); });
      })
{
}

bool tProcThread::SleepUntil(const std::stop_token& aStop, std::chrono::microseconds aMoment)
{
    std::mutex lMutex;
    std::condition_variable_any lRang;
    bool lIsDue = false;
    // Last, so that it dies first and waits for a ring that is under way.
    const std::unique_ptr<iAlarm> lAlarm = Clock().CreateAlarm([&] {
        {
            const std::scoped_lock lLock(lMutex);
            lIsDue = true;
        }
        lRang.notify_all();
    });
    lAlarm->RingAt(aMoment);
    std::unique_lock lLock(lMutex);
    return lRang.wait(lLock, aStop, [&] { return lIsDue; });
}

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
