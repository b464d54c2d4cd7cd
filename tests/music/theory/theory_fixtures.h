#pragma once

#include "music/theory/key.h"
#include "music/theory/tones_naming.h"
#include "support/foundation/test_environment.h"

#include <QStringList>

inline tKey MakeKey(int aSignature, tScaleMode aMode = tScaleMode::roMajor)
{
    tKey lKey;
    lKey.SetSignature(aSignature);
    lKey.SetScale(aMode);
    return lKey;
}

/// The texts for the numbers from 0 to below the count, separated by blanks.
template <class F>
QString JoinedNames(int aCount, F aName)
{
    QStringList lNames;
    for (int lIndex = 0; lIndex < aCount; ++lIndex)
        lNames << aName(lIndex);
    return lNames.join(' ');
}
