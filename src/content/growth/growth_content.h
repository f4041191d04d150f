#pragma once

namespace kelmo {

class TextTable;

namespace VimoPlatform {
struct PlatformSettingsMultiplexer;
}

// Each entry of a table such as "tables/products.txt" is a product of the store's edition. Throws AssetError.
VimoPlatform::PlatformSettingsMultiplexer ReadProducts(const TextTable& table);

// Adds the product's configuration and the parental gate to the resources.
void AddGrowthResources();

void BuildWebviewerScene();

}  // namespace kelmo
