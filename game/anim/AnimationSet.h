/*
 * Holds ten animations for one body half and gives each slot a display name. The pose type selects
 * the half at compile time, so both halves share one template while staying distinct types. An
 * animation number is the index into both the set and that half's name table, so numbers, names
 * and stored animations have to keep the same order.
 */
#pragma once

#include <array>
#include <type_traits>

#include "game/anim/Animation.h"

// Lower-body animation numbers.
constexpr int kLowerStanding = 0;
constexpr int kLowerRunning = 1;
constexpr int kLowerCrouched = 2;
constexpr int kLowerFlying = 3;
constexpr int kLowerEndgame = 4;
constexpr int kLowerCrouchMove = 5;
constexpr int kLowerJetting = 6;

// Upper-body animation numbers.
constexpr int kUpperNormal = 0;
constexpr int kUpperKick = 1;
constexpr int kUpperReloadPlatinum = 2;
constexpr int kUpperWinner = 3;
constexpr int kUpperLoser = 4;
constexpr int kUpperUse = 5;

// Slots 7 to 9 have no number above and share the name "Unused".
inline constexpr std::array<const char*, 10> kLowerAnimationNames{
    "Standing",    "Running", "Crouched", "Flying", "Endgame",
    "Crouch Move", "Jetting", "Unused",   "Unused", "Unused"};
inline constexpr std::array<const char*, 10> kUpperAnimationNames{
    "Normal", "Kick", "Reload Platinum", "Winner", "Loser", "Use", "Unused", "Unused", "Unused", "Unused"};

// The ten animations of one body half, indexed 0..9.
template <class Pose>
struct AnimationSet {
    static constexpr int kSize = 10;

    std::array<Animation<Pose>, kSize> animations;

    // The index is not checked here, unlike in name(); it has to be within 0..9.
    Animation<Pose>& operator[](int index) { return animations[std::size_t(index)]; }
    const Animation<Pose>& operator[](int index) const { return animations[std::size_t(index)]; }

    // The name of animation index of this half, as the animator shows it; "" outside 0..9.
    static const char* name(int index) {
        if (index < 0 || index >= kSize) return "";
        if constexpr (std::is_same_v<Pose, LowerPose>)
            return kLowerAnimationNames[std::size_t(index)];
        else
            return kUpperAnimationNames[std::size_t(index)];
    }
};

using LowerAnimationSet = AnimationSet<LowerPose>;
using UpperAnimationSet = AnimationSet<UpperPose>;
