// A job on one case, run1, that converges in pass 3 after two solver
// runs, and the files of a job on it that ran through, to compare a
// stopped and resumed job with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {

class OneCaseJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SubmitFolder ref;
    ref.write("wigley.deck", deck().text());
    const Job j = ref.run({"wigley.deck"});
    ASSERT_EQ(j.status, 0) << j.output;
    reference_ = std::make_unique<Reference>(Reference{ref.read("cases/run1.fm"), case_files(ref)});
  }
  static void TearDownTestSuite() { reference_.reset(); }

  static Deck deck() {
    Deck d = wigley_deck();
    add_case(d, "run1", "2.0");
    return d;
  }

  // Every file of the case folder with its contents.
  static std::map<std::string, std::string> case_files(const SubmitFolder& f) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(f.path("cases")))
      if (e.path().filename().string()[0] != '.')
        files[e.path().filename().string()] = shared::testing::read_file(e.path());
    return files;
  }

  void SetUp() override {
    ASSERT_NE(reference_, nullptr);
    f.write("wigley.deck", deck().text());
  }

  // The forces-and-moments file and the case files of the job that ran
  // through.
  static const std::string& reference_fm() { return reference_->fm; }
  static const std::map<std::string, std::string>& reference_cases() { return reference_->cases; }

  SubmitFolder f;

 private:
  struct Reference {
    std::string fm;
    std::map<std::string, std::string> cases;
  };
  static inline std::unique_ptr<Reference> reference_;
};

}  // namespace queue::test
