// Reading case lists and writing the answers (case_list.h).  The literals
// are read with std::from_chars, so that every host's driver reads the same
// bits from the same text.
#include "tests/cases/case_list.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <system_error>

namespace cases {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether `text` is digits [. digits] with at least one digit, then an
// optional exponent letter (e, or p for hexadecimal) with [+-] digits; the
// exponent is required where `exponentLetter` is 'p'.
bool isLiteral(std::string_view text, bool (*digit)(char), char exponentLetter) {
  std::size_t at = 0;
  bool digits = false;
  while (at < text.size() && digit(text[at])) at++, digits = true;
  if (at < text.size() && text[at] == '.') {
    at++;
    while (at < text.size() && digit(text[at])) at++, digits = true;
  }
  if (!digits) return false;
  if (at == text.size()) return exponentLetter != 'p';
  if (text[at] != exponentLetter && text[at] != exponentLetter - 'a' + 'A') return false;
  std::size_t exponent = at + 1;
  if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) exponent++;
  if (exponent == text.size()) return false;
  for (std::size_t i = exponent; i < text.size(); i++)
    if (!isDigit(text[i])) return false;
  return true;
}

// The words of a line before its comment.
std::vector<std::string_view> words(std::string_view line) {
  const std::size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::strchr(" \t\r\v\f", line[at]) != nullptr) at++;
    std::size_t end = at;
    while (end < line.size() && std::strchr(" \t\r\v\f", line[end]) == nullptr) end++;
    if (end > at) result.push_back(line.substr(at, end - at));
    at = end;
  }
  return result;
}

}  // namespace

bool parseNumber(std::string_view text, double& value) {
  if (text == "nan") {
    value = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
    return true;
  }
  if (text == "inf" || text == "-inf") {
    value = std::bit_cast<double>(std::uint64_t{0x7FF0000000000000});
    if (text[0] == '-') value = -value;
    return true;
  }
  // [+-] 0x hexdigits [. hexdigits] p [+-] digits, or [+-] digits [. digits]
  // [e [+-] digits], at least one digit before the exponent.
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) text.remove_prefix(2);
  if (!(hex ? isLiteral(text, isHexDigit, 'p') : isLiteral(text, isDigit, 'e'))) return false;

  // The nearest double, as from_chars rounds; beyond the doubles is an error.
  const char* first = text.data();
  const char* last = text.data() + text.size();
  double magnitude = 0;
  const std::from_chars_result read = std::from_chars(
      first, last, magnitude, hex ? std::chars_format::hex : std::chars_format::general);
  if (read.ec != std::errc() || read.ptr != last) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

bool readCases(std::istream& in, std::vector<Case>& cases, std::string& problem) {
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    const std::vector<std::string_view> parts = words(line);
    if (parts.empty()) continue;
    Case c{0, 0, number};
    if (parts.size() != 2 || !parseNumber(parts[0], c.n) || !parseNumber(parts[1], c.L1)) {
      problem = "line " + std::to_string(number) + ": not two inputs (decimal or hexadecimal " +
                "literals, nan, inf or -inf): " + line;
      return false;
    }
    cases.push_back(c);
  }
  return true;
}

std::string bitsText(double value) {
  static const char kDigits[] = "0123456789abcdef";
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  std::string text(16, '0');
  for (int i = 0; i < 16; i++)
    text[static_cast<std::size_t>(15 - i)] = kDigits[(bits >> (4 * i)) & 15];
  return text;
}

std::string valueLine(bool warned, std::int32_t rows, std::int32_t columns, const double* data) {
  std::string line = warned ? "warn value " : "nowarn value ";
  line += std::to_string(rows) + " " + std::to_string(columns);
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  line.reserve(line.size() + 17 * count);
  for (std::size_t i = 0; i < count; i++) {
    line += ' ';
    line += bitsText(data[i]);
  }
  return line;
}

std::string errorLine(bool warned, const std::string& identifier) {
  return (warned ? "warn error " : "nowarn error ") + identifier;
}

}  // namespace cases
