/*
 * Stops the context manager while a caller still holds a provider, and checks that the registered
 * provider is dropped but the default one survives.
 */
#include "foundation/MfContextManager.h"
#include "foundation/MfAutoRefPtr.h"

#include <gtest/gtest.h>

TEST(ContextManager, StoppingReleasesTheRegisteredProvidersButNotTheDefaultOne)
{
    const McIdentifier id(MrFourCC("ruk "));
    McAutoRefPtr<McContextProvider> kept = McContextManager::GetContextProvider(id, true);
    McContextProvider* standard = McContextManager::GetContextProvider(kDefaultContextProvider, false);
    EXPECT_EQ(kept->mRefCount, 2);
    MrInitContextManager(true);
    // The manager's reference is gone; the one in kept holds the object alive.
    EXPECT_EQ(kept->mRefCount, 1);
    EXPECT_EQ(McContextManager::GetContextProvider(id, false), nullptr);
    EXPECT_EQ(McContextManager::GetContextProvider(kDefaultContextProvider, true), standard);
}
