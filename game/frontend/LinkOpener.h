// Opening a web address in the system's browser. Only http and https addresses are opened, and
// the opener (xdg-open) is started directly with the address as its one argument, never through
// a shell, so no text can become a command. Anything else is refused with a log line.
#pragma once

#include <string>
#include <string_view>

namespace crease {

// An http or https address with a host, without blanks or control characters.
bool IsWebAddress(std::string_view address);

// Starts the opener for the address; false (and a log line) when refused or when the opener
// could not be started. Does not wait for the browser.
bool OpenLink(std::string_view address);

// The program started for links; tests point it at a recorder. Empty restores "xdg-open".
void SetLinkOpener(std::string program);

}  // namespace crease
