// The stand-in run-time's message catalogue: the sentence a user reads for
// each identifier the module can raise, with {1}, {2}, ... standing for the
// message arguments in order.  For example
//   messageText("EMLRT:runTime:TooManyOutputArguments", {"compositionList"})
//   == "Too many output arguments were requested from compositionList."
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The catalogue's sentence for the identifier with the arguments filled in;
// an identifier the catalogue lacks gets a generic sentence naming it.
std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments);

}  // namespace standin
