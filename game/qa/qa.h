#pragma once

namespace pondero {

// Fills the SDK layer's QA seams and takes up the stored flag. Call it before the SDKs start.
void StartQaLog();
// Gives the debug console its pages.
void AddDebugPages();

}  // namespace pondero
