#pragma once

#include "assets/DxfReader.h"

#include <cstddef>
#include <string>

// The reading of the game's own model form before group codes were read; see the .cpp.
void LegacyParseDxfModel(const char* text, size_t length, DxfModelData& model);

// Expects the reader to give exactly what the legacy reading gives for the text.
void ExpectLegacyReading(const std::string& text);
