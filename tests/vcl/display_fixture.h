// Tests on the real display that test.sh provides: skipped where there is none.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl.h"

class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (!Application->HasDisplay()) Application->Initialize(true);
  }
};
