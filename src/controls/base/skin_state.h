#pragma once

#include "controls/base/colors.h"

/// What a control looks like at the moment.
enum class tSkinState { bsNormal, bsDown, bsDisabled, bsHover };

/// One value for each state, written in the order normal, down, disabled, hover.
template <typename T>
struct tPerSkinState {
    T Normal, Down, Disabled, Hover;

    static constexpr tPerSkinState All(const T& aValue) { return {aValue, aValue, aValue, aValue}; }

    constexpr const T& operator[](tSkinState aState) const
    {
        switch (aState) {
        case tSkinState::bsDown: return Down;
        case tSkinState::bsDisabled: return Disabled;
        case tSkinState::bsHover: return Hover;
        default: return Normal;
        }
    }
};

using tSkinStateColorArray = tPerSkinState<tAlphaColor>;
