#pragma once

// The users whom the seeds of the user index hold, and whom its target signs in: a local one, and one of a cloud
// account who has signed in here before.
inline constexpr char cSeedLocalUser[] = "seed";
inline constexpr char cSeedCloudAccount[] = "school";
inline constexpr char cSeedCloudUser[] = "pupil";
inline constexpr char cSeedCloudPassword[] = "pupil-password";
