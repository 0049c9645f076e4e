/*
 * Feeds chunks of terminal input to one scanner per case and checks the summed count of finished
 * device attributes answers, the sequences that open with ESC [ ? and end in c.
 */
#include "host/terminal/reply_drain.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ScanCase {
  const char* name;
  std::vector<std::string> reads;
  int answers;
  friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }
};

class DeviceAttributesScan : public testing::TestWithParam<ScanCase> {};

TEST_P(DeviceAttributesScan, CountsTheAnswersThatEnd) {
  host::DeviceAttributesScanner scanner;
  int answers = 0;
  // The scanner lives across the reads of a case, so an answer split over four of them still adds
  // up to one.
  for (const std::string& read : GetParam().reads) answers += scanner.Count(read);
  EXPECT_EQ(answers, GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, DeviceAttributesScan,
    testing::Values(ScanCase{"OneAnswer", {"\x1b[?62;22c"}, 1},
                    ScanCase{"AfterOtherAnswersAndKeys", {"\x1b[?69;2$yq\x1b[?1u\x1b[?6c"}, 1},
                    ScanCase{"SplitAcrossReads", {"\x1b", "[?", "64;1;2", "c"}, 1},
                    ScanCase{"TwoInARow", {"\x1b[?1;2c\x1b[?62c"}, 2},
                    ScanCase{"AKeyIsNoAnswer", {"\x1b[c", "c", "\x1b[?1u"}, 0},
                    ScanCase{"AnEscapeStartsAfresh", {"\x1b[?6\x1b[?62c"}, 1},
                    ScanCase{"OtherFinalByte", {"\x1b[?69;2$y"}, 0}),
    [](const testing::TestParamInfo<ScanCase>& param_info) {
      // GoogleTest takes letters, digits and underscores here, and names must be unique within the
      // suite.
      return std::string(param_info.param.name);
    });

}  // namespace
