#pragma once

namespace testsupport {

// A loopback port with nothing listening on it, for requests that must be refused.
int closedLoopbackPort();

}  // namespace testsupport
