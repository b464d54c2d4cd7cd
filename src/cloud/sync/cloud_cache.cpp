#include "cloud/sync/cloud_cache.h"

constinit std::unique_ptr<tCloudCache> gCloudCache;
