#pragma once

namespace platform {

// Wires the stand-in of every ad, consent, attribution and social SDK.
void WireLocalSdks();

}  // namespace platform
