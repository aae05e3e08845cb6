#pragma once
// ORV::testing::Unexpected: whether a fake takes a call the test did not
// expect in its stride (records it) or fails the test there, with the text
// it was given.
namespace ORV::testing {

enum class Unexpected { Allowed, Fails };

}  // namespace ORV::testing
