#pragma once

namespace platform {

// Wires the stand-in of every ad, consent, attribution, social and games SDK.
void WireLocalSdks();

}  // namespace platform
