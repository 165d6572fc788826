// The module's context record as the run-time reads it when the module is
// loaded: every field, the name and the checksum made from the module's
// identity (properties/identity.h).
#include "mex/module_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "properties/identity.h"

namespace {

// FNV-1a of a whole text from `seed`.
std::uint32_t fnv1a(const std::string& text, std::uint32_t seed) {
  std::uint32_t hash = seed;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

TEST(ModuleContextTest, HoldsItsLoadValues) {
  EXPECT_TRUE(moduleContext.firstTime);
  EXPECT_FALSE(moduleContext.initialized);
  EXPECT_EQ(moduleContext.versionCode, 0x2014Au);  // R2014a
  EXPECT_EQ(moduleContext.errorFunction, nullptr);
  EXPECT_STREQ(moduleContext.functionName, "compositionList");
  EXPECT_EQ(moduleContext.functionName, kEntryPointName);  // the count errors' very text
  EXPECT_EQ(moduleContext.callStack, nullptr);
  EXPECT_FALSE(moduleContext.debugMode);
  EXPECT_EQ(moduleContext.reservedPointer, nullptr);
}

TEST(ModuleContextTest, ChecksumIsTheBuildIdentitysHashFromFourSeeds) {
  const std::string identity =
      std::string("compositionList ") + kModuleVersion + " for 8.3.0.532 (R2014a)";
  const std::uint32_t seeds[4] = {2166136261u, 0x01000193u, 0x9E3779B9u, 0x85EBCA6Bu};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(moduleContext.buildChecksum[i], fnv1a(identity, seeds[i])) << "word " << i;
  }
}

TEST(ModuleContextTest, VersionIsTheProjectsNumbers) {
  // The bare version the build defines, as text: numbers and dots only.
  const std::string version = kModuleVersion;
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
  EXPECT_EQ(version, COMPOSITIONLIST_EXPECTED_VERSION);
}

}  // namespace
