// Reading a report back through the recording host: a readable dump of an
// array tree (for comparing two reports), the handles of a tree, and the
// records of a resolved-functions table as plain rows.
//   describe(report) starts "struct 1x1 {Version: char 1x18 \"8.3.0.532 (R2014a)\", ..."
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "tests/support/support.h"

using PropertiesTest = support::HostTest;

// Class, sizes and contents of an array and, for a struct, of every
// element's fields in field order; an unset field is "unset".
std::string describe(const mxArray* array);

// The array and every value under it.
std::set<const mxArray*> handlesOf(const mxArray* array);

// The value of a field; a test failure (and null) when the struct has no
// such field or the field is unset.
const mxArray* fieldOf(const mxArray* structArray, std::int32_t index, const std::string& name);

// One record of the table, read back through the host.
struct Row {
  std::string context;
  std::string name;
  std::string dominantType;
  std::string resolved;
  std::uint32_t fileTimeLo;
  std::uint32_t fileTimeHi;
  std::uint32_t mFileTimeLo;
  std::uint32_t mFileTimeHi;
};

// The records of a struct array of resolved functions, in index order.
std::vector<Row> rowsOf(const mxArray* table);
