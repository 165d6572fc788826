// The texts of the host-call log (log.h): each kind of argument written
// once, e.g. Sizes{2, {1, 6}} as "1x6", the site kColon284_1 as
// "colon 284:1", a double 1 as "1".
#include "hosts/standin/log.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace standin {

std::string numberText(double value) {
  char buffer[64];
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.3e18) {
    // Negative zero also takes this branch and loses its sign in the cast, giving "0".
    std::snprintf(buffer, sizeof buffer, "%" PRId64, static_cast<std::int64_t>(value));
  } else {
    // Infinities and NaN end up here with the fractions; 17 digits are enough to read the same
    // double back, so 0.1 becomes "0.10000000000000001".
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
  }
  return buffer;
}

std::string argumentText(const MessageArgument& argument) {
  return argument.isText ? std::string(argument.characters) : std::to_string(argument.integer);
}

std::string positionText(std::string_view functionName, std::int32_t line, std::int32_t column) {
  std::string text(functionName);
  text += " " + std::to_string(line) + ":" + std::to_string(column);
  return text;
}

std::string chainText(std::span<const SiteRecord* const> chain) {
  std::string text;
  for (const SiteRecord* site : chain) {
    // Each site adds at least a space and a line number, so the text is empty only before the
    // first one.
    if (!text.empty()) text += " > ";
    text += site->functionName;
    text += " " + std::to_string(site->line);
  }
  return text;
}

void LogLine::add(std::string_view word) {
  text_ += ' ';
  text_ += word;
}

void LogLine::add(const ErrorSiteRecord* site) {
  if (site == nullptr) return add("null");
  add(std::string_view(positionText(site->functionName, site->line, site->column)));
}

void LogLine::add(Sizes sizes) {
  std::string text;
  // A count of 0 leaves the text empty, but the add below still appends its space.
  for (std::int32_t i = 0; i < sizes.count; i++) {
    if (i > 0) text += 'x';
    text += std::to_string(sizes.dims[i]);
  }
  add(std::string_view(text));
}

void LogLine::add(Quoted text) {
  text_ += " \"";
  text_ += text.characters;
  text_ += '"';
}

void LogLine::add(Handles handles) {
  // The const void* overload asks the back end for the name and writes the space.
  for (std::int32_t i = 0; i < handles.count; i++) add(static_cast<const void*>(handles.arrays[i]));
}

void LogLine::add(std::span<const MessageArgument> arguments) {
  // The Quoted only views the temporary string, which lives until this add has copied it; a Quoted
  // kept in a variable would dangle.
  for (const MessageArgument& argument : arguments) add(Quoted{argumentText(argument)});
}

}  // namespace standin
