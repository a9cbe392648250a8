#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <string>
#include <utility>

// A GoogleTest global environment that starts a private X server (Xvfb, 1024 x 768 x 24 unless
// told another screen, no network, no reset between clients, no window manager) on a free
// display, points DISPLAY at it, asks for software GL and for the desktop layer's X11 driver,
// and stops the server when the tests end.
// A machine without Xvfb fails the tests instead of skipping them.
// Register it in a test file with
//   const auto* xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);
class XvfbEnvironment final : public testing::Environment {
public:
    // screen: Xvfb's "WIDTHxHEIGHTxDEPTH".
    explicit XvfbEnvironment(std::string screen = "1024x768x24") : screen_(std::move(screen)) {}
    void SetUp() override;
    void TearDown() override;

private:
    std::string screen_;
    pid_t pid_ = -1;
};
