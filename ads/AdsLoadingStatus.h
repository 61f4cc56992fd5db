#pragma once
// Where an ad kind stands with its current unit.
namespace sp {

enum class AdsLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

const char* ToString(AdsLoadingStatus s);

}  // namespace sp
