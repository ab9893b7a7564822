#include "engine/prefs/journal_format.h"

#include <gtest/gtest.h>

namespace {

// The published check value of CRC-32C: a wrong table or byte order fails here.
TEST(JournalFormat, Crc32cMatchesTheStandardCheckValue) {
    const char text[] = "123456789";
    EXPECT_EQ(engine::prefs_journal::crc32c(0, text, 9), 0xE3069283u);
    // Split calls continue the same checksum.
    const std::uint32_t head = engine::prefs_journal::crc32c(0, text, 4);
    EXPECT_EQ(engine::prefs_journal::crc32c(head, text + 4, 5), 0xE3069283u);
}

}  // namespace
