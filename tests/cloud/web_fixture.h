#pragma once

#include "cloud/http/http_pool.h"
#include "foundation/system/contact.h"
#include "foundation/system/registry.h"
#include "support/cloud/loopback_server.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

/// The program's pool, with the server as the web site and the analytics host.
class tWebFixture : public testing::Test {
protected:
    tWebFixture()
    {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        UseServerAs("WebSite");
        UseServerAs("Analytics");
    }
    ~tWebFixture() override { gAsyncHTTPManager.reset(); }

    void UseServerAs(const QString& aAddress) const
    {
        tOSregAccess(cAddressesKey).WriteString(aAddress, Server.Address());
    }
    static void ForgetAddress(const QString& aAddress) { tOSregAccess(cAddressesKey).WriteString(aAddress, {}); }

    /// Runs the requests to their end, and frees their slots.
    static void Settle()
    {
        AwaitAnswers();
        TestClock().Advance(tAsyncHTTPManager::cLingerMs);
    }
    /// The same, without moving the clock.
    static void AwaitAnswers()
    {
        ASSERT_TRUE(TestClock().AwaitThreads([] { return gAsyncHTTPManager->RequestCountPending() == 0; }));
    }

    tLoopbackServer Server;
};
