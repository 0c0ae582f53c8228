// A fresh folder under /tmp for each test, removed with everything in it
// at the end.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace boats::test {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/boats-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

}  // namespace boats::test
