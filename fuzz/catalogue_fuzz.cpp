// The two catalogues read from the input.

#include <cstdint>

#include "fuzz_support.h"
#include "game/core/catalogues.h"

// Both parsers get the same bytes, so each also meets input shaped for the other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pwhfuzz::QuietLog();
  (void)ParseLeafItemList(pwhfuzz::Text(data, size), "fuzz").LeafItemList.size();
  (void)ParseCharacterSelectList(pwhfuzz::Text(data, size), "fuzz").CharacterSelectList.size();
  return 0;
}
