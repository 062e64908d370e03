// The main of every test program: the program runs in a sealed home of its own (HOME and the
// XDG folders in a temporary folder, see HeftProcess.h), so that nothing it does in-process,
// such as an engine without a data folder or a GL driver's shader cache, reaches the files of
// whoever runs the tests; a program that made a profile in the default folder fails.

#include "tests/support/HeftProcess.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class SealedHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<heft::test::SealedHome>();
        home_->Enter();
    }
    void TearDown() override {
        heft::test::ExpectNoDefaultProfile(*home_, {"(in this test program)"});
        home_.reset();
    }

private:
    std::unique_ptr<heft::test::SealedHome> home_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SealedHomeEnvironment);
    return RUN_ALL_TESTS();
}
