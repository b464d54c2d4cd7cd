#pragma once

#include "foundation/enums.h"
#include "foundation/geometry.h"

#include <cstdint>

enum class tWindowIDs : std::uint8_t {
    wniMain,
    wni_NotUsed_Preferences,
    wniResults,
    wni_NOTUSED_UserList,
    wniCourseEditor,
    wniToneLibrary,
    wni_NOTUSED_Report,
    wni_NOTUSED_PrintPreview,
    wni_ScoreEditor,
    wni_NOTUSED_ScoreDatabase
};

enum class tWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };

/// Where a window was left. To restore it, make the window normal, give it the bounds and then the state.
struct tWindowPosition {
    tRect BoundsRect;  ///< of the window in its normal state
    tWindowState WindowState = tWindowState::wsNormal;

    /// Shrinks and moves the bounds until they lie on a screen of that size.
    void KeepWithin(int aScreenWidth, int aScreenHeight);
    /// Takes the bounds only from a window in its normal state.
    void GetFromForm(tWindowState aState, const tRect& aBounds);

    bool operator==(const tWindowPosition&) const = default;
};
using tWindowPositions = tEnumArray<tWindowIDs, tWindowPosition>;

/// Each window sized for the work area and centred in it. Without a work area they have fixed, small sizes.
tWindowPositions DefaultWindowPositions(const QRectF& aWorkArea = {});
